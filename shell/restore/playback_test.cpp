// The recorders and replayers: presses as tags on the messages, the replay of
// presses due at a step, the input block and its tail, the saved logs'
// loading, and the packet replay's states and markers.
#include "shell/restore/playback.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/account/account.h"
#include "shell/ui/button_table.h"
#include "shell/kits/game_server.h"
#include "shell/restore/playback_test_support.h"
#include "shell/record/record_file.h"
#include "shell/record/record_file_test_support.h"

namespace {

using playback_test::EntriesOf;
using playback_test::Packet;
using playback_test::Press;
using playback_test::Tags;
using playback_test::TestChannel;
using playback_test::U32;
using record_file_test::Bytes;
using record_file_test::RecordFileBytes;
using record_file_test::TempWorkDir;

// Tests the recorders and replayers from both ends: messages go through hooked test channels,
// presses go through a small button table, and saved rounds are written as record files and
// loaded. Most expected results are whole lists, either of tags sent or of entries left over, so a
// wrong order fails as well as a wrong value. The objects under test are globals, hence the reset
// around each test and, in loops that need it, around each case. The packet replay tests step
// frame by frame and check the state after the steps that matter.
std::vector<std::string> BoxTexts() {
  std::vector<std::string> texts;
  for (const auto& box : platform::RecordedBoxes()) texts.push_back(box.text);
  return texts;
}

// Resets the global recorders before and after each test, so that neither an earlier test nor a
// failed one leaves entries or flags behind. Boxes are cleared as well, because some tests expect
// none or an exact list.
class PlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    playback_test::ResetPlaybackObjects();
    platform::ClearRecordedBoxes();
  }
  void TearDown() override { playback_test::ResetPlaybackObjects(); }
  TempWorkDir folder;
};

// ---------------------------------------------------------------------------
// Presses as tags
// ---------------------------------------------------------------------------

TEST_F(PlaybackTest, ClientMessageEndsWithTheLoggedPressesInOrder) {
  TestChannel client;
  InstallClientPlaybackHooks(&client.comm);
  // Add logs the value 0, which goes out as "0.000000".
  btnLogClient.Add(7, 3);
  btnLogClient.Add(12, 3);
  // The form without a step logs kLoggedValueStep, seen below as STE 1000000.
  btnLogClient.AddValue(10003, 2.5f);
  ASSERT_EQ(client.SendTags({{"command", "ROLL"}}), 1);
  EXPECT_EQ(client.LastSent(), (Tags{{"command", "ROLL"},
                                     // clang-format off
                                     {"BTN", "7"}, {"STE", "3"}, {"VAL", "0.000000"},
                                     {"BTN", "12"}, {"STE", "3"}, {"VAL", "0.000000"},
                                     {"BTN", "10003"}, {"STE", "1000000"}, {"VAL", "2.500000"}}));
  // clang-format on
  EXPECT_TRUE(btnLogClient.IsEmpty());
  // The next message carries only what was pressed since.
  btnLogClient.Add(1, 4);
  ASSERT_EQ(client.SendTags({{"command", "BET"}}), 1);
  EXPECT_EQ(client.LastSent(),
            (Tags{{"command", "BET"}, {"BTN", "1"}, {"STE", "4"}, {"VAL", "0.000000"}}));
}

TEST_F(PlaybackTest, ServerReadsTriplesUntilOneFails) {
  // Each row gives the tags of one message and the entries expected from it. The "x" row shows
  // that a good third triple is not reached once the second fails. In the row of trailing text,
  // "4x" gives 4, " 1" gives 1 and "2e0z" gives 2. The step 99999999999 lies above the i32 limit
  // of 2147483647, and an empty value has no digit to convert.
  const struct {
    const char* what;
    Tags tags;
    std::vector<btnLog> read;
  } cases[] = {
      // clang-format off
      {"two triples", {{"command", "BET"}, {"BTN", "4"}, {"STE", "1"}, {"VAL", "0.000000"},
                       {"BTN", "-5"}, {"STE", "2"}, {"VAL", "1.5"}},
       {{4, 1, 0}, {-5, 2, 1.5f}}},
      {"a button that is no number ends the reading",
       {{"BTN", "4"}, {"STE", "1"}, {"VAL", "0"}, {"BTN", "x"}, {"STE", "2"}, {"VAL", "0"},
        {"BTN", "5"}, {"STE", "2"}, {"VAL", "0"}},
       {{4, 1, 0}}},
      {"an incomplete triple", {{"BTN", "4"}, {"STE", "1"}}, {}},
      {"a step out of range", {{"BTN", "4"}, {"STE", "99999999999"}, {"VAL", "0"}}, {}},
      {"an empty value", {{"BTN", "4"}, {"STE", "1"}, {"VAL", ""}}, {}},
      {"what follows the number is left", {{"BTN", "4x"}, {"STE", " 1"}, {"VAL", "2e0z"}},
       {{4, 1, 2}}},
      {"no triples", {{"command", "CLIENTINIT"}}, {}},
      // clang-format on
  };
  for (const auto& c : cases) {
    // The hook appends to the global list, so entries of the case before would otherwise count
    // here.
    btnLogServer.DeleteAll();
    TestChannel server;
    InstallServerPlaybackHooks(&server.comm);
    ASSERT_EQ(server.Deliver(c.tags), 1) << c.what;
    EXPECT_EQ(EntriesOf(btnLogServer), c.read) << c.what;
    // The protocol reads the message from its first tag afterwards.
    EXPECT_EQ(server.comm.FindTag(c.tags.front().first.c_str()), 1) << c.what;
  }
}

TEST_F(PlaybackTest, ClientTakesPressesAndMarkersByTheirExactNames) {
  // Both markers set ending, but only PLAYBACK sets playing. The lower-case row stays at 0, 0
  // because marker names are compared exactly.
  const struct {
    const char* what;
    Tags tags;
    int playing, ending;
  } cases[] = {
      {"plain message", {{"command", "CLIENTINITANSWER"}}, 0, 0},
      {"more to come", {{"command", "CLIENTINITANSWER"}, {"PLAYBACK", ""}}, 1, 1},
      {"the last one", {{"command", "ROLLANSWER"}, {"PLAYBACKDONE", ""}}, 0, 1},
      {"other case", {{"command", "ROLLANSWER"}, {"playback", ""}}, 0, 0},
  };
  for (const auto& c : cases) {
    // A plain message does not clear ending, so without this reset the flags of one row would
    // carry into the next.
    playback_test::ResetPlaybackObjects();
    TestChannel client;
    InstallClientPlaybackHooks(&client.comm);
    ASSERT_EQ(client.Deliver(c.tags), 1);
    EXPECT_EQ(btnPlaybackClient.received, 1) << c.what;
    EXPECT_EQ(btnPlaybackClient.playing, c.playing) << c.what;
    EXPECT_EQ(btnPlaybackClient.ending, c.ending) << c.what;
    // Finding the command again shows that the hook put the cursor back after it had read to the
    // end for presses and markers.
    EXPECT_EQ(client.comm.IsCommand(c.tags.front().second.c_str()), 1) << c.what;
  }
  // The presses of the first replayed message go into the replay list.
  playback_test::ResetPlaybackObjects();
  TestChannel client;
  InstallClientPlaybackHooks(&client.comm);
  // The marker stands before the presses, the order in which the server builds its first replayed
  // message.
  client.Deliver({{"command", "CLIENTINITANSWER"},
                  {"PLAYBACK", ""},
                  {"BTN", "3"},
                  {"STE", "2"},
                  {"VAL", "0.000000"}});
  EXPECT_EQ(EntriesOf(btnPlaybackClient), (std::vector<btnLog>{{3, 2, 0}}));
}

// ---------------------------------------------------------------------------
// Replay of presses
// ---------------------------------------------------------------------------

class ReplayButtonsTest : public PlaybackTest {
 protected:
  // Sets up a table of eight enabled buttons with ids 0 to 7 and a handler that notes each press.
  // Tests disable buttons by writing to the table directly.
  void SetUp() override {
    PlaybackTest::SetUp();
    presses.clear();
    for (ButtonEntry& b : table) b = ButtonEntry{kButtonHotSpot, 0, 0, {}, 0, 0, 1, 0, 0};
    buttonForm = ButtonTableForm{};
    buttonForm.table = table;
    buttonForm.size = 8;
    // The handler captures nothing and reaches the table and the press list as static members. A
    // press is noted as id * 10 + code: a left press of 2 gives 21, a right press of 3 gives 32.
    buttonForm.inputHandler = [](int, int, int code, int, int id) {
      presses.push_back(id * 10 + code);
      // Lets a case show that the enabled state is asked between presses and not once for the
      // whole list.
      if (id == 1) table[6].enabled = 1;  // pressing 1 enables 6
    };
  }
  void TearDown() override {
    // The form points at this fixture's table and handler, so it is emptied before other tests use
    // it.
    buttonForm = ButtonTableForm{};
    PlaybackTest::TearDown();
  }
  static void Load(const std::vector<btnLog>& entries) {
    btnPlaybackClient.DeleteAll();
    for (const btnLog& e : entries) btnPlaybackClient.AddEntry(e.button, e.step, e.value);
  }
  static inline ButtonEntry table[8];
  static inline std::vector<int> presses;  // id * 10 + code
};

TEST_F(ReplayButtonsTest, PressesWhatIsDueInOrderUpToADisabledButton) {
  // Columns: the entries loaded, the buttons disabled, the step given, the presses expected and
  // the entries left. In the row where a press enables the next, 6 starts disabled, the press of 1
  // enables it, and the same call goes on to 61. Buttons 8 and -1 lie outside the table's 0 to 7;
  // they are dropped without a press, and 2 behind them still gets its turn.
  const struct {
    const char* what;
    std::vector<btnLog> entries;
    std::vector<int> disabled;
    int step;
    std::vector<int> pressed;
    std::vector<btnLog> left;
  } cases[] = {
      {"due at 2, 2 and 5", {{2, 2, 0}, {3, 2, 0}, {4, 5, 0}}, {}, 2, {21, 31}, {{4, 5, 0}}},
      // clang-format off
      {"the first is disabled", {{2, 2, 0}, {3, 2, 0}, {4, 5, 0}}, {2}, 2, {},
       {{2, 2, 0}, {3, 2, 0}, {4, 5, 0}}},
      {"a disabled one holds back those after it", {{2, 1, 0}, {3, 2, 0}, {4, 2, 0}}, {3}, 2, {21},
       {{3, 2, 0}, {4, 2, 0}}},
      {"one not yet due is passed over", {{4, 5, 0}, {2, 0, 0}}, {}, 3, {21}, {{4, 5, 0}}},
      {"a press enables the next", {{1, 2, 0}, {6, 2, 0}}, {6}, 2, {11, 61}, {}},
      {"a button the table lacks is dropped", {{8, 2, 0}, {-1, 2, 0}, {2, 2, 0}}, {}, 2, {21}, {}},
      // clang-format off
      {"pseudo presses are never due", {{10001, 10025, 0}, {2, 1, 0}}, {}, 500, {21},
       // clang-format on
       {{10001, 10025, 0}}},
      // clang-format on
  };
  for (const auto& c : cases) {
    // Run again for each row, because the row before may have disabled or enabled buttons and
    // noted presses.
    SetUp();
    for (int id : c.disabled) table[id].enabled = 0;
    Load(c.entries);
    btnPlaybackClient.ReplayButtons(c.step);
    EXPECT_EQ(presses, c.pressed) << c.what;
    EXPECT_EQ(EntriesOf(btnPlaybackClient), c.left) << c.what;
  }
}

TEST_F(ReplayButtonsTest, RightPressesAreReplayedAsRightPresses) {
  // Only exactly 2 means a right press, so 0 gives 21, 2 gives 32 and 5 gives 51. Button 4 is
  // disabled and stays in the list.
  Load({{2, 1, kLeftPressValue}, {3, 1, kRightPressValue}, {5, 1, 5.0f}, {4, 1, 0}});
  table[4].enabled = 0;
  btnPlaybackClient.ReplayButtons(1);
  EXPECT_EQ(presses, (std::vector<int>{21, 32, 51})) << "any other value is a left press";
  EXPECT_EQ(EntriesOf(btnPlaybackClient), (std::vector<btnLog>{{4, 1, 0}}));
}

TEST_F(ReplayButtonsTest, PressesTheGameNeverLogsAreDroppedDueOrNot) {
  // The game logs left presses of 1..5 and right presses of 3 only.
  const auto loggable = [](const btnLog& e) {
    // Button 6 is in the table and enabled, so only this test can drop its entry.
    if (e.button < 1 || e.button > 5) return false;
    return e.value == kLeftPressValue || (e.value == kRightPressValue && e.button == 3);
  };
  // clang-format off
  Load({{2, 9, kRightPressValue}, {6, 9, 0}, {3, 9, kRightPressValue}, {4, 1, 7.0f},
        {1, 1, 0}, {5, 2, 0}});
  // clang-format on
  btnPlaybackClient.ReplayButtons(1, loggable);
  // Of six entries, the right press of 2, button 6 and the value 7 are refused, two of them though
  // not due before step 9. Button 1 is due and pressed; 3 waits for step 9 and 5 for step 2.
  EXPECT_EQ(presses, (std::vector<int>{11}));
  EXPECT_EQ(EntriesOf(btnPlaybackClient), (std::vector<btnLog>{{3, 9, 2.0f}, {5, 2, 0}}))
      << "only what the game logs waits for its step";
  // At step 9 both remaining entries are due. The disabled 3 stands first, so 5 waits behind it
  // although it is enabled.
  table[3].enabled = 0;
  btnPlaybackClient.ReplayButtons(9, loggable);
  EXPECT_EQ(presses, (std::vector<int>{11})) << "a disabled right press holds back the rest";
  table[3].enabled = 1;
  btnPlaybackClient.ReplayButtons(9, loggable);
  // With 3 enabled again both go in their logged order, the right press as 32 and the left one as
  // 51.
  EXPECT_EQ(presses, (std::vector<int>{11, 32, 51}));
  EXPECT_EQ(btnPlaybackClient.Count(), 0);
}

TEST_F(ReplayButtonsTest, ReplayedPressesIgnoreTheInputBlockThatKeysObey) {
  // Ties the table's block to the replay object, which answers 1 as long as no message has been
  // received.
  buttonForm.inputBlocked = [] { return btnPlaybackClient.IsInputBlocked(); };
  Load({{2, 0, 0}, {3, 9, 0}});
  PressButtonKey(4, 1);  // nothing has reached the client: blocked
  btnPlaybackClient.ReplayButtons(0);
  // Only the replayed press of 2 is noted. The key press is stopped by the block, and the entry
  // for 3 is not due before step 9.
  EXPECT_EQ(presses, (std::vector<int>{21}));
}

// ---------------------------------------------------------------------------
// Input block and the end of a restore
// ---------------------------------------------------------------------------

TEST_F(PlaybackTest, InputIsBlockedBeforeTheFirstMessage) {
  // received is still 0, which blocks the input and also keeps the restore from counting as done.
  EXPECT_EQ(btnPlaybackClient.IsInputBlocked(), 1);
  EXPECT_EQ(btnPlaybackClient.IsRestoreDone(), 0);
  TestChannel client;
  InstallClientPlaybackHooks(&client.comm);
  client.Deliver({{"command", "CLIENTINITANSWER"}});
  // Nothing replayed: free at once, and the restore is over from now on.
  EXPECT_EQ(btnPlaybackClient.IsInputBlocked(), 0);
  EXPECT_EQ(btnPlaybackClient.IsRestoreDone(), 1);
  EXPECT_EQ(btnPlaybackClient.IsRestoreDone(), 1);
  // ending was never set, so the questions above returned before they reached the tail's counter.
  EXPECT_EQ(inputBlockCounter, 0);
}

TEST_F(PlaybackTest, ReplayEndsAfterItsPressesAndATailOf151Questions) {
  TestChannel client;
  InstallClientPlaybackHooks(&client.comm);
  // The logged step 10025 stands for an entry that the game takes out itself; until then it keeps
  // the list from being empty.
  client.Deliver({{"command", "CLIENTINITANSWER"},
                  {"PLAYBACK", ""},
                  {"BTN", "10001"},
                  {"STE", "10025"},
                  {"VAL", "0"}});
  client.comm.DoneReading();
  EXPECT_EQ(btnPlaybackClient.IsInputBlocked(), 1);  // playing
  client.Deliver({{"command", "ROLLANSWER"}, {"PLAYBACKDONE", ""}});
  // PLAYBACKDONE has cleared playing, so what blocks now is the entry left from the first message.
  EXPECT_EQ(btnPlaybackClient.IsInputBlocked(), 1);  // an entry is left
  EXPECT_EQ(btnPlaybackClient.IsRestoreDone(), 0);
  EXPECT_EQ(inputBlockCounter, 0);  // the tail has not begun
  // Taking the entry empties the list, and from here on each question counts towards the tail.
  EXPECT_EQ(btnPlaybackClient.TakeLoggedStep(10001), 10025);

  int blocked = 0;
  while (btnPlaybackClient.IsInputBlocked()) ++blocked;
  // The questions that find the counter at 0 to 150 are blocked, 151 in all; the one that finds
  // 151 ends the loop.
  EXPECT_EQ(blocked, 151);
  // This call finds ending set and the input free, clears ending and answers 1. The later call
  // answers 1 because a message was received.
  EXPECT_EQ(btnPlaybackClient.IsRestoreDone(), 1);  // once, clearing ending
  EXPECT_EQ(btnPlaybackClient.ending, 0);
  EXPECT_EQ(btnPlaybackClient.IsRestoreDone(), 1);
  EXPECT_EQ(btnPlaybackClient.IsInputBlocked(), 0);

  // Every question counts, also the restore end's own.
  playback_test::ResetPlaybackObjects();
  // The first message is finished with before another is delivered on the same channel.
  client.comm.DoneReading();
  client.Deliver({{"command", "X"}, {"PLAYBACKDONE", ""}});
  int frames = 0;
  while (!btnPlaybackClient.IsRestoreDone()) ++frames;
  // Each IsRestoreDone asks IsInputBlocked once, so 151 calls fail and the next succeeds. The
  // reset above must also have put the tail's counter back to 0.
  EXPECT_EQ(frames, 151);
}

TEST_F(PlaybackTest, TakeLoggedStepTakesTheFirstEntryOfTheButton) {
  // Button 10001 is logged twice with another press between, to show that the first is taken and
  // the order of the rest is kept.
  btnPlaybackClient.AddEntry(10001, 10025, 0);
  btnPlaybackClient.AddEntry(2, 3, 0);
  btnPlaybackClient.AddEntry(10001, 10050, 0);
  btnPlaybackClient.AddEntry(10004, 1000000, 12.5f);
  EXPECT_EQ(btnPlaybackClient.TakeLoggedStep(10001), 10025);
  EXPECT_EQ(btnPlaybackClient.TakeLoggedValue(10004), 12.5f);
  // No entry has this button: the answer is 0 and the list does not change.
  EXPECT_EQ(btnPlaybackClient.TakeLoggedStep(10002), 0);
  EXPECT_EQ(EntriesOf(btnPlaybackClient), (std::vector<btnLog>{{2, 3, 0}, {10001, 10050, 0}}));
  // The second entry of the button comes next, then there is none.
  EXPECT_EQ(btnPlaybackClient.TakeLoggedStep(10001), 10050);
  EXPECT_EQ(btnPlaybackClient.TakeLoggedStep(10001), 0);
  EXPECT_EQ(EntriesOf(btnPlaybackClient), (std::vector<btnLog>{{2, 3, 0}}));
}

TEST_F(PlaybackTest, TakeLoggedEntryFindsALoggedZeroAndTellsNoneFromIt) {
  // The value 0 is what TakeLoggedValue would also answer for a missing entry; TakeLoggedEntry has
  // to tell the two apart.
  btnPlaybackClient.AddEntry(10002, kLoggedValueStep, 0.0f);
  btnPlaybackClient.AddEntry(10004, kLoggedValueStep + 77, 130.5f);
  // Filled with values that no logged entry has, so that a write on failure would show.
  btnLog entry{1, 2, 3.0f};
  EXPECT_FALSE(btnPlaybackClient.TakeLoggedEntry(10001, &entry));
  EXPECT_EQ(entry, (btnLog{1, 2, 3.0f}));  // untouched when there is none
  ASSERT_TRUE(btnPlaybackClient.TakeLoggedEntry(10002, &entry));
  EXPECT_EQ(entry, (btnLog{10002, kLoggedValueStep, 0.0f}));
  EXPECT_FALSE(btnPlaybackClient.TakeLoggedEntry(10002, &entry));  // taken out
  ASSERT_TRUE(btnPlaybackClient.TakeLoggedEntry(10004, &entry));
  // The step comes back along with the value, here 1000077, so an entry can carry a number in
  // each.
  EXPECT_EQ(entry, (btnLog{10004, kLoggedValueStep + 77, 130.5f}));
  EXPECT_TRUE(btnPlaybackClient.IsEmpty());
}

// ---------------------------------------------------------------------------
// Recorders
// ---------------------------------------------------------------------------

TEST_F(PlaybackTest, ServerMessagesAreLoggedBeforeTheReplayedPressesJoinThem) {
  TestChannel server;
  InstallServerPlaybackHooks(&server.comm);
  // Put in directly, as if loaded from a saved round; the next message sent must take it along.
  btnPlaybackServer.AddEntry(5, 2, 0);
  ASSERT_EQ(server.SendTags({{"command", "CLIENTINITANSWER"}, {"answer", "ok"}}), 1);
  EXPECT_EQ(server.LastSent(), (Tags{{"command", "CLIENTINITANSWER"},
                                     {"answer", "ok"},
                                     {"BTN", "5"},
                                     {"STE", "2"},
                                     {"VAL", "0.000000"}}));
  EXPECT_TRUE(btnPlaybackServer.IsEmpty());  // sent once
  ASSERT_EQ(server.SendTags({{"command", "BEGINPLAYANSWER"}}), 1);
  ASSERT_EQ(server.SendTags({{"command", "ROLLANSWER"}}), 1);
  // Three messages were sent and three logged; the replayed press has not added a record.
  ASSERT_EQ(packetLogServer.Count(), 3);
  packetLogServer.Rewind();
  // The logged text has no BTN, STE or VAL, although the message sent had them. Were they logged
  // too, a later replay of this text would bring the presses a second time.
  EXPECT_EQ(static_cast<PacketRecord*>(packetLogServer.GetAtCursor())->text,
            "command=CLIENTINITANSWER&answer=ok");

  // A round's start keeps the first message and forgets the presses.
  btnLogServer.AddEntry(1, 1, 0);
  // Set by hand to a state in the middle of a replay, so that the reset has something to end.
  packetPlaybackServer.state = 3;
  ResetRecorders();
  EXPECT_EQ(packetLogServer.Count(), 1);
  EXPECT_TRUE(btnLogServer.IsEmpty());
  EXPECT_EQ(packetPlaybackServer.IsActive(), 0);
}

// ---------------------------------------------------------------------------
// Loading the saved logs
// ---------------------------------------------------------------------------

TEST_F(PlaybackTest, SavedPressesAreReadUpTo999) {
  RecordFileBytes file;
  // The count promises 2000 while 1000 entries exist. A loader without the limit of 999 would go
  // on to index 1000, fail to read it and show a box.
  file.Add(1, "CR", "NUMBTNS", 0, U32(2000));
  for (int i = 0; i < 1000; ++i) file.Add(1, "CR", "BTNLOG", i, Press(i, i + 1, 0.5f));
  file.Write();
  ASSERT_EQ(btnPlaybackServer.Load(1, "CR"), 0);
  const std::vector<btnLog> loaded = EntriesOf(btnPlaybackServer);
  ASSERT_EQ(loaded.size(), 999u);
  // Index 998 is the last one read. Each press was saved with its index as the button and index +
  // 1 as the step.
  EXPECT_EQ(loaded.back(), (btnLog{998, 999, 0.5f}));
  EXPECT_TRUE(platform::RecordedBoxes().empty());
}

TEST_F(PlaybackTest, SavedMessagesAreReadWithoutTheirNul) {
  // The count record is five bytes long. Its first four read 2 in little-endian order and the 9
  // after them is ignored.
  RecordFileBytes()
      .Add(1, "CR", "NUMPCKS", 0, {2, 0, 0, 0, 9})  // the first four bytes count
      .Add(1, "CR", "PKTLOG", 0, Packet("command=CLIENTINITANSWER"))
      .Add(1, "CR", "PKTLOG", 1, Packet("command=ROLLANSWER&DICE=3+4"))
      .Write();
  ASSERT_EQ(packetPlaybackServer.Load(1, "CR"), 0);
  EXPECT_EQ(packetPlaybackServer.state, 1);
  ASSERT_EQ(packetPlaybackServer.Count(), 2);
  // Moves on to the second record, to show that the texts were kept apart and in order.
  packetPlaybackServer.Rewind();
  packetPlaybackServer.Next();
  EXPECT_EQ(static_cast<PacketRecord*>(packetPlaybackServer.GetAtCursor())->text,
            "command=ROLLANSWER&DICE=3+4");
}

// ---------------------------------------------------------------------------
// Packet replay
// ---------------------------------------------------------------------------

struct SmallRecord {
  // The record takes 4 + 16 + 4 = 24 bytes, with gameName at offset 4 and rolls at offset 20.
  int32_t state;
  char gameName[16];
  int32_t rolls;
};
// The size is taken from the struct, and the 0 and 4 are the offsets of state and gameName in it.
// A change to the order of the fields must be followed here.
const ServerRecordLayout kSmallLayout = {sizeof(SmallRecord), 0, 4, "SMDATA"};

// Runs the whole server side of a replay against a small game record. Save writes a round to the
// record file and loads its presses and messages; Step then plays one frame. The record's rolls
// tell whether part 2 has run: 0 before it, 3 after.
class PacketReplayTest : public PlaybackTest {
 protected:
  void SetUp() override {
    PlaybackTest::SetUp();
    InstallServerPlaybackHooks(&server.comm);
    record = ServerInit(kSmallLayout, "SM");
  }
  void TearDown() override {
    ServerDelete(record);
    PlaybackTest::TearDown();
  }
  // A saved round of `packets` messages, with the presses, the server's
  // comm state (free, empty) and its record (state 7, three rolls).
  void Save(const std::vector<std::string>& packets, int mode) {
    // The file must be written before the two loads below. Loading the messages starts the replay
    // at state 1, and the mode is given before the first Step, which is early enough because it is
    // read only in state 3.
    RecordFileBytes file;
    file.Add(1, "SM", "EXISTANCEFLAG", 0, U32(mode));
    file.Add(1, "SM", "NUMPCKS", 0, U32(packets.size()));
    for (size_t i = 0; i < packets.size(); ++i) file.Add(1, "SM", "PKTLOG", i, Packet(packets[i]));
    file.Add(1, "SM", "NUMBTNS", 0, U32(1)).Add(1, "SM", "BTNLOG", 0, Press(4, 2));
    for (uint32_t k : {2u, 3u, 4u, 5u}) {
      file.Add(1, "SM", "COMM", k, U32(k == 3 ? SEND_FREE : k == 4 ? RECV_EMPTY : 0));
    }
    // These values differ from those of a fresh record, so finding them later shows that part 2
    // has loaded it.
    SmallRecord saved = {7, "SM", 3};
    std::vector<uint8_t> bytes(sizeof saved);
    std::memcpy(bytes.data(), &saved, sizeof saved);
    file.Add(1, "SM", "SMDATA", 0, bytes);
    file.Write();
    ASSERT_EQ(btnPlaybackServer.Load(1, "SM"), 0);
    ASSERT_EQ(packetPlaybackServer.Load(1, "SM"), 0);
    packetPlaybackServer.SetMode(mode);
  }
  void Step() { ServerPlaybackStep(&server.comm, record, kSmallLayout, 1); }
  int32_t Rolls() const { return reinterpret_cast<const SmallRecord*>(record)->rolls; }

  TestChannel server;
  uint8_t* record = nullptr;
};

TEST_F(PacketReplayTest, ModeTwoAnswersEachClientMessageAndRestoresTwoFramesLater) {
  Save({"command=CLIENTINITANSWER&answer=ok", "command=BEGINPLAYANSWER&answer=ok"}, 2);

  Step();  // no client message yet
  // State 1 waits for a client message however many frames pass.
  EXPECT_EQ(packetPlaybackServer.state, 1);
  server.Deliver({{"command", "CLIENTINIT"}});
  Step();
  EXPECT_EQ(packetPlaybackServer.state, 2);
  EXPECT_EQ(server.comm.HasMessage(), 0);  // the client's message was dropped unread
  // The link refuses, so Send fails and the state must stay at 2 without taking the second saved
  // message.
  server.link.accepting = false;
  Step();  // refused: built and offered again
  EXPECT_EQ(packetPlaybackServer.state, 2);
  server.link.accepting = true;
  Step();
  EXPECT_EQ(packetPlaybackServer.state, 3);
  // The marker stands before the presses, because LoadNextPacket adds it when it loads the text
  // and the before-send hook appends the presses later.
  EXPECT_EQ(server.LastSent(), (Tags{{"command", "CLIENTINITANSWER"},
                                     {"answer", "ok"},
                                     {"PLAYBACK", ""},
                                     {"BTN", "4"},
                                     {"STE", "2"},
                                     {"VAL", "0.000000"}}));
  Step();
  // One saved message is left, so the replay goes back to waiting for the client.
  EXPECT_EQ(packetPlaybackServer.state, 1);
  server.Deliver({{"command", "BEGINPLAY"}});
  // The first of these steps loads message 2 (state 2) and the next sends it (state 3).
  Step();
  Step();  // message 2 is handed to the link
  // The last message has the other marker and no presses, as the list was emptied after the first.
  EXPECT_EQ(server.LastSent(),
            (Tags{{"command", "BEGINPLAYANSWER"}, {"answer", "ok"}, {"PLAYBACKDONE", ""}}));
  Step();
  // The list is empty and the mode is 2, so state 4 is passed by.
  EXPECT_EQ(packetPlaybackServer.state, 5);
  // State 5 has been reached but not yet run, so the record is still the fresh one.
  EXPECT_EQ(Rolls(), 0);
  Step();  // two frames after message 2
  EXPECT_EQ(packetPlaybackServer.state, 0);
  EXPECT_EQ(Rolls(), 3);
  EXPECT_EQ(reinterpret_cast<SmallRecord*>(record)->state, 7);
  // Part 2 sends nothing itself: the two saved messages are all that went out.
  EXPECT_EQ(server.link.sent.size(), 2u);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Playback info: Userid: 1 Game: SM\nEvent data "
                                                  "loaded (part 2)"}));
  std::string left;
  ASSERT_TRUE(platform::ReadWholeFile("db_savef", &left));
  // The saved round is used up; the file is left empty.
  EXPECT_EQ(left, "");
}

TEST_F(PacketReplayTest, ModeOneWaitsForTheClientMessageStillUnanswered) {
  Save({"command=CLIENTINITANSWER&answer=ok", "command=BEGINPLAYANSWER&answer=ok"}, 1);
  server.Deliver({{"command", "CLIENTINIT"}});
  // These three steps go from state 1 through 2 and 3 and back to 1, since one message is still
  // left.
  Step();
  Step();
  Step();
  server.Deliver({{"command", "BEGINPLAY"}});
  Step();
  Step();
  Step();
  // After the second message the list is empty, and mode 1 leads to 4 where mode 2 would lead to
  // 5.
  EXPECT_EQ(packetPlaybackServer.state, 4);
  Step();
  // Without a client message, state 4 lasts from frame to frame.
  EXPECT_EQ(packetPlaybackServer.state, 4);
  server.Deliver({{"command", "ROLL"}});
  Step();
  // The waiting message moves the replay on but is not read or dropped here, unlike those answered
  // in state 1.
  EXPECT_EQ(packetPlaybackServer.state, 5);
  Step();
  EXPECT_EQ(packetPlaybackServer.state, 0);
  EXPECT_EQ(Rolls(), 3);
  // The saved channel held no message: the client's stays for the restored
  // game server to answer.
  ASSERT_EQ(server.comm.HasMessage(), 1);
  server.comm.StartReading();
  // The held message can still be read from its first tag after the restore has finished.
  EXPECT_EQ(server.comm.IsCommand("ROLL"), 1);
}

TEST_F(PacketReplayTest, NoSavedMessagesStillAnswerTheFirstClientMessage) {
  Save({}, 2);
  // Loading zero messages still starts the replay at state 1, so there is something to step
  // through.
  EXPECT_EQ(packetPlaybackServer.IsActive(), 1);
  server.Deliver({{"command", "CLIENTINIT"}});
  Step();
  // The first step finds no record to load and goes on to state 2; the second sends what the hook
  // adds to an empty message.
  Step();
  // Only the loaded presses, and no marker.
  EXPECT_EQ(server.LastSent(), (Tags{{"BTN", "4"}, {"STE", "2"}, {"VAL", "0.000000"}}));
  Step();
  // With no record left and mode 2, the replay ends just as it does after a last saved message.
  EXPECT_EQ(packetPlaybackServer.state, 5);
  Step();
  EXPECT_EQ(packetPlaybackServer.IsActive(), 0);
  EXPECT_EQ(Rolls(), 3);
}

}  // namespace
