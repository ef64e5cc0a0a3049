// Restore of an interrupted round through the frame: a round saved from a run
// is replayed hidden and the game goes on; a "removeflag" round is settled at
// start; every corrupt saved round is reported and the game starts normally;
// the restore mode's window and muting, and options written meanwhile.
#include "shell/restore/restore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/account/account.h"
#include "shell/frame/app_setup.h"
#include "shell/kits/game_server.h"
#include "shell/frame/options.h"
#include "shell/record/record_file_test_support.h"
#include "shell/restore/restore_test_support.h"

namespace {

using namespace restore_test;
using playback_test::Packet;
using playback_test::Press;
using playback_test::Tags;
using playback_test::TagsOf;
using playback_test::Text;
using playback_test::U32;
using record_file_test::Bytes;
using record_file_test::RecordFileBytes;

// The struct is copied as raw memory, so the result has the length kLayout gives for the "RTDATA"
// record, sizeof(ServerRecord). The corrupt cases rely on that when they hand over a record one
// byte short.
std::vector<uint8_t> RecordBytes(const ServerRecord& record) {
  std::vector<uint8_t> bytes(sizeof record);
  std::memcpy(bytes.data(), &record, sizeof record);
  return bytes;
}

// A saved round as records in file order, changed record by record.
struct SavedRound {
  // The fields follow the arguments of RecordFileBytes::Add, so Write can pass them straight on.
  struct Record {
    int32_t user;
    std::string game, key;
    uint32_t index;
    std::vector<uint8_t> data;
  };
  // Matches on key and index alone, whatever the user or game, so after First a Set on the same
  // key and index would change the foreign record. A record that isn't found is appended for user
  // 1 and game "RT". Returning the object lets calls be chained.
  SavedRound& Set(const std::string& key, uint32_t index, const std::vector<uint8_t>& data) {
    for (Record& r : records) {
      if (r.key == key && r.index == index) {
        // Replacing the data in place keeps the record's position in the file.
        r.data = data;
        return *this;
      }
    }
    records.push_back({1, "RT", key, index, data});
    return *this;
  }
  // Removes each record with this key and index; when there is none the round stays as it was.
  SavedRound& Drop(const std::string& key, uint32_t index) {
    std::erase_if(records, [&](const Record& r) { return r.key == key && r.index == index; });
    return *this;
  }
  // Puts a foreign record ahead of an otherwise complete round, so it is the first one in the
  // file.
  SavedRound& First(const Record& record) {
    records.insert(records.begin(), record);
    return *this;
  }
  // Builds the file image afresh from the records, so the round itself stays unchanged and can be
  // altered and written again.
  void Write() const {
    RecordFileBytes file;
    for (const Record& r : records) file.Add(r.user, r.game, r.key, r.index, r.data);
    file.Write();
  }
  // The order here is the order in the file. Tests also append to it directly to add a record of
  // another user, which Set can't do.
  std::vector<Record> records;
};

// The server's state as the main client keeps it after each answer.
struct Checkpoint {
  std::vector<uint8_t> record;
  // In order: recvJustInit, sendAllocated, recvAllocated, wantToSleep. SaveRound stores word k as
  // "COMM" record 2 + k, so the order must match what the loader expects at indices 2 to 5.
  int32_t words[4];
  std::string sendText, recvText;
};

Checkpoint TakeCheckpoint() {
  Checkpoint c;
  // The bytes are copied out because StartProcess later replaces serverState with a new record.
  c.record.assign(ProgramFrame().serverState, ProgramFrame().serverState + sizeof(ServerRecord));
  c.words[0] = serverComm.recvJustInit;
  c.words[1] = serverComm.sendAllocated;
  c.words[2] = serverComm.recvAllocated;
  c.words[3] = serverComm.wantToSleep;
  return c;
}

// The round as the main client saves it from its relay log and the last
// checkpoint: the server's first message and those of the round from its
// "BEGINPLAYANSWER" on, the presses of the client's messages after its
// "BEGINPLAY".
SavedRound SaveRound(int mode, const Checkpoint& c,
                     const std::vector<std::pair<int, std::string>>& taken) {
  SavedRound round;
  // The mode becomes the value of the flag of existence. The tests replay rounds with 1 and 2, and
  // a 3 is refused.
  round.Set("EXISTANCEFLAG", 0, U32(mode));
  // "COMM" 0 and 1 would hold the texts of the send and receive buffers, and they are not written
  // here. The checkpoint therefore has to come from a moment when no message is held in the
  // channel, or loading would look for a text that isn't there.
  for (int k = 0; k < 4; ++k) round.Set("COMM", 2 + k, U32(static_cast<uint32_t>(c.words[k])));
  std::vector<std::string> packets;
  std::vector<std::vector<uint8_t>> presses;
  // Both are overwritten at each match, so the last round in the log wins. For CLIENTINIT, its
  // answer, BEGINPLAY, its answer, ROLL, its answer, ENDPLAY at indices 0 to 6, roundStart becomes
  // 3 and clientStart 3.
  size_t roundStart = 0, clientStart = 0;
  for (size_t i = 0; i < taken.size(); ++i) {
    const Tags tags = TagsOf(taken[i].second);
    // The command is expected as the first tag of a text, so front() is enough to recognise it.
    if (taken[i].first == 2 && tags.front().second == "BEGINPLAYANSWER") roundStart = i;
    if (taken[i].first == 1 && tags.front().second == "BEGINPLAY") clientStart = i + 1;
  }
  bool first = true;
  for (size_t i = 0; i < taken.size(); ++i) {
    // With the log above this keeps indices 1, 3 and 5: the answers to CLIENTINIT, BEGINPLAY and
    // ROLL. The first server message is needed because the restarted client begins again with
    // "CLIENTINIT".
    if (taken[i].first == 2 && (first || i >= roundStart)) packets.push_back(taken[i].second);
    if (taken[i].first == 2) first = false;
    // Client messages up to and including the last "BEGINPLAY" are skipped, so presses of an
    // earlier round don't get into this one.
    if (taken[i].first != 1 || i < clientStart) continue;
    const Tags tags = TagsOf(taken[i].second);
    // A press is three tags in a row: "BTN" with the button, then the step, then a decimal number.
    // The bound t + 2 keeps both reads behind "BTN" inside the list.
    for (size_t t = 0; t + 2 < tags.size(); ++t) {
      if (tags[t].first != "BTN") continue;
      presses.push_back(Press(std::stoi(tags[t].second), std::stoi(tags[t + 1].second),
                              std::stof(tags[t + 2].second)));
      // Together with the loop's own increment this moves past the whole group of three.
      t += 2;
    }
  }
  // The count must agree with the "BTNLOG" records that follow. The loader reads as many as it
  // says and reports the first index it can't find; the same goes for "NUMPCKS" and "PKTLOG".
  round.Set("NUMBTNS", 0, U32(static_cast<uint32_t>(presses.size())));
  for (size_t i = 0; i < presses.size(); ++i) round.Set("BTNLOG", i, presses[i]);
  round.Set("NUMPCKS", 0, U32(static_cast<uint32_t>(packets.size())));
  for (size_t i = 0; i < packets.size(); ++i) round.Set("PKTLOG", i, Packet(packets[i]));
  round.Set("RTDATA", 0, c.record);
  return round;
}

// A saved round written by hand: answered "CLIENTINIT" and "BEGINPLAY", the
// last bet logged, the server after one roll.
SavedRound HandRound() {
  SavedRound round;
  // The logged step 10025 stands for a last bet of 25, since the client adds 10000 to it. The
  // channel words describe a free, empty channel, so no "COMM" 0 or 1 is needed. The server record
  // has state 1, one roll and dice 7, which is what ServerStep computes for the first roll: 2 + (1
  // * 5) % 11.
  round.Set("EXISTANCEFLAG", 0, U32(2))
      .Set("NUMBTNS", 0, U32(1))
      .Set("BTNLOG", 0, Press(kLastBetButton, 10025, 0))
      .Set("NUMPCKS", 0, U32(2))
      .Set("PKTLOG", 0, Packet("command=CLIENTINITANSWER&answer=ok"))
      .Set("PKTLOG", 1, Packet("command=BEGINPLAYANSWER&answer=ok"))
      .Set("COMM", 2, U32(0))
      .Set("COMM", 3, U32(SEND_FREE))
      .Set("COMM", 4, U32(RECV_EMPTY))
      .Set("COMM", 5, U32(0))
      .Set("RTDATA", 0, RecordBytes({1, "RT", 1, 7}));
  return round;
}

// Builds the whole text of an error box for user 1 and game "RT". In the cases below the error is
// -18 where a record is absent and 0 where it was read but has a wrong size or value.
std::string ErrorBox(int error, int dbindex, const std::string& message) {
  return "Playback error: error: " + std::to_string(error) +
         " Userid: 1 Game: RT, dbindex: " + std::to_string(dbindex) + "\n" + message;
}
// Shown once the logs of presses and messages are loaded, before the replay.
const std::string kPart1 = "Playback info: Userid: 1 Game: RT\nEvent data loaded (part 1)";
// Shown once the server's record and channel state are loaded: after the replay, or at once for a
// round with "removeflag".
const std::string kPart2 = "Playback info: Userid: 1 Game: RT\nEvent data loaded (part 2)";

std::vector<std::string> InfoBoxes() {
  std::vector<std::string> texts;
  for (const auto& box : platform::RecordedBoxes()) {
    // Boxes with another title are left out, and the rest keep the order in which they were shown,
    // so tests can compare the whole sequence.
    if (box.title == "INFO") texts.push_back(box.text);
  }
  return texts;
}

// What is left of db_savef: "" when it holds no record.
std::string SavedFile() {
  std::string contents;
  // The marker keeps a missing file apart from an empty one; a test that expects "" also requires
  // that the file still exists.
  if (!platform::ReadWholeFile("db_savef", &contents)) return "<missing>";
  return contents;
}

// The commands and markers of the server's texts taken from `from` on.
std::vector<std::string> ServerTexts(size_t from) {
  // The start is an index into relay.taken, which counts client texts too, and not a number of
  // server texts.
  std::vector<std::string> out;
  for (size_t i = from; i < relay.taken.size(); ++i) {
    if (relay.taken[i].first != 2) continue;
    std::string line;
    for (const auto& [name, value] : TagsOf(relay.taken[i].second)) {
      if (name == "command" || name == "PLAYBACK" || name == "PLAYBACKDONE") {
        // The command appears by its value and the markers by their names, so an answer that
        // carries a marker reads "CLIENTINITANSWER PLAYBACK".
        line += (line.empty() ? "" : " ") + (name == "command" ? value : name);
      }
    }
    out.push_back(line);
  }
  return out;
}

class RestoreTest : public RestoreGameTest {
 protected:
  // Plays the round up to its roll's answer (and, for mode 1, the client's
  // "ENDPLAY" that the server never answered), then the program dies: the
  // round is saved and the program starts again hidden.
  void PlayAndLoseTheRound(int mode) {
    // Has to be set before the client gets its "BEGINPLAYANSWER", because that is where the bet is
    // logged as a pseudo press.
    client.lastBet = 25;
    ASSERT_TRUE(RunUntil(kBetting));
    // The chip goes first because its handler enables the roll button; a roll before it would be
    // ignored.
    PressButtonKey(kChip, 1);
    PressButtonKey(kRoll, 1);
    // Stops as soon as the roll's answer is the last text relayed, so the client hasn't sent
    // "ENDPLAY" yet. If the answer doesn't come within 10 frames, the check of the roll count or
    // the replay checks catch it.
    for (int i = 0; i < 10 && !(relay.taken.back().first == 2 &&
                                TagsOf(relay.taken.back().second).front().second == "ROLLANSWER");
         ++i) {
      FrameStep(ProgramFrame());
    }
    // Taken before the client's "ENDPLAY", so for both modes the saved state is the one after the
    // server's last answer.
    const Checkpoint checkpoint = TakeCheckpoint();
    rolledDice = Server().dice;
    ASSERT_EQ(Server().rolls, 1);
    if (mode == 1) {
      // Two steps are enough to read the roll's answer and send "ENDPLAY". The client is stepped
      // directly because a whole frame would also run the server, which could answer.
      ClientStep(nullptr, &clientComm, 1);
      ClientStep(nullptr, &clientComm, 1);
      ASSERT_EQ(relay.taken.back(), std::make_pair(1, std::string("command=ENDPLAY")));
    }
    SaveRound(mode, checkpoint, relay.taken).Write();
    // StartProcess leaves the relay's log alone, so this index separates the texts of the first
    // run from those after the restart.
    restart = relay.taken.size();
    platform::ClearRecordedBoxes();
    // The result is 0 for a round that is to be replayed; a round settled at start gives -1.
    ASSERT_EQ(StartProcess(true), 0);
  }

  // The dice of the lost round. The first roll gives 7 and a second would give 2 + 10 % 11 = 12,
  // so a roll made anew would show up.
  int rolledDice = 0;
  size_t restart = 0;
};

// The parameter is the saved value of the flag of existence.
class RestoreModeTest : public RestoreTest, public ::testing::WithParamInterface<int> {};

TEST_P(RestoreModeTest, SavedRoundIsReplayedHiddenAndTheGameGoesOn) {
  const int mode = GetParam();
  PlayAndLoseTheRound(mode);
  // Part 2 must not have been loaded yet: the server's record follows once the logged messages
  // have been replayed.
  EXPECT_EQ(InfoBoxes(), (std::vector<std::string>{kPart1}));
  EXPECT_EQ(restoreMode, 1);
  EXPECT_FALSE(IsWindowVisible(ProgramFrame().mainWindow));
  EXPECT_EQ(casinoCfg.animations, 0);
  EXPECT_EQ(casinoCfg.soundEffects, 0);

  ASSERT_TRUE(RunUntil(kDone));
  // The client went through the round again and on to its end; the server's
  // state came from the saved record (one roll, not a second one).
  EXPECT_EQ(client.rounds, 1);
  // StartProcess set the client's record back to zero, so this one chip comes from the replayed
  // press.
  EXPECT_EQ(client.chips, 1);
  EXPECT_EQ(client.dice, rolledDice);
  // The bet was cleared by the restart as well and can come back only through the logged pseudo
  // press 10025.
  EXPECT_EQ(client.lastBet, 25);
  EXPECT_EQ(Server().rolls, 1);
  // The three logged messages carry markers, the last of them "PLAYBACKDONE". "ENDPLAYANSWER" has
  // none because the restored server gave it live.
  EXPECT_EQ(ServerTexts(restart),
            (std::vector<std::string>{"CLIENTINITANSWER PLAYBACK", "BEGINPLAYANSWER PLAYBACK",
                                      "ROLLANSWER PLAYBACKDONE", "ENDPLAYANSWER"}));
  EXPECT_EQ(InfoBoxes(), (std::vector<std::string>{kPart1, kPart2}));
  // The round is removed once both parts are loaded, so a further start would not replay it again.
  EXPECT_EQ(SavedFile(), "");

  // The options and the window come back once the input tail has run out.
  for (int i = 0; i < 200 && restoreMode; ++i) FrameStep(ProgramFrame());
  EXPECT_EQ(restoreMode, 0);
  EXPECT_TRUE(IsWindowVisible(ProgramFrame().mainWindow));
  EXPECT_EQ(restoreWindow, 0u);
  EXPECT_EQ(casinoCfg.animations, 1);
  EXPECT_EQ(casinoCfg.soundEffects, 1);
  EXPECT_EQ(voiceSamples, 1);
}

// Mode 1 ends with an "ENDPLAY" that was sent but not answered, mode 2 with the roll's answer.
// Both must lead to the same outcome.
INSTANTIATE_TEST_SUITE_P(Modes, RestoreModeTest, ::testing::Values(1, 2));

TEST_F(RestoreTest, HiddenStartWithoutSavedRoundShowsItsWindowAtTheFirstAnswer) {
  StartProcess(true);
  EXPECT_NE(restoreWindow, 0u);
  EXPECT_EQ(FindWindow(kRestoreWindowClass, nullptr), restoreWindow);
  char title[64] = {};
  GetWindowText(restoreWindow, title, sizeof title);
  EXPECT_STREQ(title, "Restoring");
  EXPECT_TRUE(IsWindowVisible(restoreWindow));
  // Stops here if the text control is absent, since the next call needs its handle.
  ASSERT_NE(restoreText, 0u);
  GetWindowText(restoreText, title, sizeof title);
  EXPECT_STREQ(title, "Please wait. Restoring old game.");
  // Without a sprite sheet's font the window is plain light grey.
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  ASSERT_TRUE(platform::CaptureWindow(restoreWindow, &width, &height, &rgb));
  // Without this an empty capture would pass the next check, as zero matching bytes would equal a
  // size of zero.
  EXPECT_GT(width * height, 0);
  // Compares single colour bytes: if all are 192, each pixel is the same grey in red, green and
  // blue.
  EXPECT_EQ(std::count(rgb.begin(), rgb.end(), 192), static_cast<long>(rgb.size()));

  EXPECT_FALSE(IsWindowVisible(ProgramFrame().mainWindow));
  // The answer to "CLIENTINIT" comes round within the first frame.
  FrameStep(ProgramFrame());
  EXPECT_EQ(client.state, kWaitInit);
  EXPECT_EQ(restoreMode, 0);
  EXPECT_EQ(restoreWindow, 0u);
  EXPECT_EQ(FindWindow(kRestoreWindowClass, nullptr), 0u);
  EXPECT_TRUE(IsWindowVisible(ProgramFrame().mainWindow));
  EXPECT_TRUE(InfoBoxes().empty());
}

TEST_F(RestoreTest, RemoveFlagSettlesTheRoundAtStartWithoutReplay) {
  // SEND_BUSY and RECV_HELD make the loader read the texts in "COMM" 0 and 1, which the free
  // channel of the hand-made round doesn't need. Four rolls tell the loaded record from a fresh
  // one, which has none.
  HandRound()
      .Set("removeflag", 1, Bytes("x"))
      .Set("COMM", 3, U32(SEND_BUSY))
      .Set("COMM", 4, U32(RECV_HELD))
      .Set("COMM", 0, Text("command=ROLLANSWER&answer=ok&DICE=7"))
      .Set("COMM", 1, Text("command=ENDPLAY"))
      .Set("RTDATA", 0, RecordBytes({1, "RT", 4, 9}))
      .Write();
  EXPECT_EQ(StartProcess(false), -1);
  // The layout's Forfeit hook counts the settlement, which must happen exactly once.
  EXPECT_EQ(forfeits, 1);
  EXPECT_EQ(Server().rolls, 4);
  EXPECT_EQ(serverComm.sendAllocated, SEND_BUSY);
  EXPECT_EQ(serverComm.sendBuffer.GetValue("DICE"), std::string("7"));
  EXPECT_EQ(serverComm.recvAllocated, RECV_HELD);
  EXPECT_EQ(serverComm.recvBuffer.GetValue("command"), std::string("ENDPLAY"));
  EXPECT_EQ(InfoBoxes(), (std::vector<std::string>{kPart2}));
  EXPECT_EQ(SavedFile(), "");
  // The saved round does contain both logs, but a round settled at start must not leave them
  // waiting for a replay.
  EXPECT_EQ(packetPlaybackServer.IsActive(), 0);
  EXPECT_TRUE(btnPlaybackServer.IsEmpty());
}

// A round to be settled still has its flag of existence checked: a bad one is
// reported, and part 2 settles the round all the same.
TEST_F(RestoreTest, RemoveFlagRoundWithABadExistenceFlagIsReportedAndStillSettled) {
  const struct {
    const char* what;
    SavedRound round;
    std::string box;
  } cases[] = {
      {"no EXISTANCEFLAG", HandRound().Drop("EXISTANCEFLAG", 0),
       ErrorBox(0, 0, "LoadPlayback: dbRead returned error (trying to read EXISTANCEFLAG)")},
      {"EXISTANCEFLAG of 3 bytes", HandRound().Set("EXISTANCEFLAG", 0, {2, 0, 0}),
       ErrorBox(0, 0, "LoadPlayback: dbRead read in invalid size (trying to read EXISTANCEFLAG)")},
      {"EXISTANCEFLAG 3", HandRound().Set("EXISTANCEFLAG", 0, U32(3)),
       ErrorBox(0, 0, "LoadPlayback: EXISTANCEFLAG has an invalid value")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases are const and Set changes the round, so each pass works on a copy.
    SavedRound round = c.round;
    round.Set("removeflag", 1, Bytes("x")).Set("RTDATA", 0, RecordBytes({1, "RT", 4, 9})).Write();
    // The fixture is set up once for all cases, so the boxes and the count of forfeits have to be
    // cleared by hand.
    platform::ClearRecordedBoxes();
    forfeits = 0;
    EXPECT_EQ(StartProcess(false), -1);
    // The order matters: the report about the flag comes first, then the message that part 2 was
    // loaded.
    EXPECT_EQ(InfoBoxes(), (std::vector<std::string>{c.box, kPart2}));
    EXPECT_EQ(forfeits, 1);
    EXPECT_EQ(Server().rolls, 4);
    EXPECT_EQ(SavedFile(), "");
    EXPECT_EQ(packetPlaybackServer.IsActive(), 0);
  }
}

TEST_F(RestoreTest, CorruptSavedRoundIsReportedAndTheGameStartsNormally) {
  // Used for the saved game name that has no terminating NUL.
  const std::string full(32, 'R');
  // The dbindex in a box is the index of the offending record: two presses counted but one saved
  // gives 1, three messages counted but two saved gives 2. A logged message is a 4-byte size, then
  // the text with its NUL, which the size includes. So "abcde" with its NUL must say 6, a 5 is
  // refused, and so is a matching 5 without the NUL.
  const struct {
    const char* what;
    // Each round starts from a complete one and spoils a single thing. Those with "removeflag" go
    // to part 2 at start, which is how faults in the channel words and the game record are reached
    // without a replay.
    SavedRound round;
    // The one box expected; neither of the "Event data loaded" messages may appear beside it.
    std::string box;
  } cases[] = {
      {"another game's round first", HandRound().First({1, "BJ", "COMM", 0, Bytes("x")}),
       ErrorBox(0, 0, "LoadPlayback: The saved game is not this game")},
      {"game name without its NUL", HandRound().First({1, full, "COMM", 0, Bytes("x")}),
       ErrorBox(0, 0, "LoadPlayback: The saved game is not this game")},
      {"no EXISTANCEFLAG", HandRound().Drop("EXISTANCEFLAG", 0),
       ErrorBox(0, 0, "LoadPlayback: dbRead returned error (trying to read EXISTANCEFLAG)")},
      {"EXISTANCEFLAG of 3 bytes", HandRound().Set("EXISTANCEFLAG", 0, {2, 0, 0}),
       ErrorBox(0, 0, "LoadPlayback: dbRead read in invalid size (trying to read EXISTANCEFLAG)")},
      {"EXISTANCEFLAG 3", HandRound().Set("EXISTANCEFLAG", 0, U32(3)),
       ErrorBox(0, 0, "LoadPlayback: EXISTANCEFLAG has an invalid value")},
      {"no NUMBTNS", HandRound().Drop("NUMBTNS", 0),
       ErrorBox(-18, 0, "CBtnPlaybackServer::Load: dbRead returned error (number of button log)")},
      {"NUMBTNS of 5 bytes", HandRound().Set("NUMBTNS", 0, {1, 0, 0, 0, 0}),
       ErrorBox(0, 0,
                "CBtnPlaybackServer::Load: dbRead read in a invalid amount of data, should be "
                "sizeof (int) (button playback)")},
      {"fewer presses than counted", HandRound().Set("NUMBTNS", 0, U32(2)),
       ErrorBox(-18, 1, "CBtnPlaybackServer::Load: dbRead retuned error (button playback)")},
      {"press of 11 bytes", HandRound().Set("BTNLOG", 0, std::vector<uint8_t>(11, 1)),
       ErrorBox(0, 0,
                "CBtnPlaybackServer::Load: dbRead read in a invalid amount of data, should be "
                "sizeof (btnLog) (button playback)")},
      {"no NUMPCKS", HandRound().Drop("NUMPCKS", 0),
       ErrorBox(-18, 0, "CPacketPlaybackServer::Load: dbRead returned error (num packets)")},
      {"NUMPCKS of 3 bytes", HandRound().Set("NUMPCKS", 0, {2, 0, 0}),
       ErrorBox(0, 0, "CPacketPlaybackServer::Load: dbRead returned error (num packets)")},
      {"fewer messages than counted", HandRound().Set("NUMPCKS", 0, U32(3)),
       ErrorBox(-18, 2, "CPacketPlaybackServer::Load: dbRead returned error (packetlog)")},
      {"message of 3 bytes", HandRound().Set("PKTLOG", 1, {1, 0, 0}),
       ErrorBox(0, 1, "CPacketPlaybackServer::Load: dbRead read less than 4 bytes (packetlog)")},
      // clang-format off
      {"message of 10 bytes saying 5", HandRound().Set("PKTLOG", 0, {5, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 0}),
       ErrorBox(0, 0, "CPacketPlaybackServer::Load: dbRead read an invalid amount of memory (amount "
                      "specified in packet != real amount)")},
      {"message without its NUL", HandRound().Set("PKTLOG", 0, {5, 0, 0, 0, 'a', 'b', 'c', 'd', 'e'}),
       ErrorBox(0, 0, "CPacketPlaybackServer::Load: dbRead read an invalid amount of memory (amount "
                      "specified in packet != real amount)")},
      {"message of no text", HandRound().Set("PKTLOG", 0, U32(0)),
       ErrorBox(0, 0, "CPacketPlaybackServer::Load: dbRead read an invalid amount of memory (amount "
                // clang-format on
                "specified in packet != real amount)")},
      // Settled at start: part 2 at once.
      {"removeflag without recvJustInit",
       HandRound().Set("removeflag", 1, Bytes("x")).Drop("COMM", 2),
       ErrorBox(-18, 2, "GameServerLoadComm: dbRead returned error (trying to read recvJustInit)")},
      {"sendAllocated of 2 bytes",
       HandRound().Set("removeflag", 1, Bytes("x")).Set("COMM", 3, {1, 0}),
       ErrorBox(0, 3, "GameServerLoadComm: dbRead returned error (trying to read sendAllocated)")},
      {"recvAllocated 7", HandRound().Set("removeflag", 1, Bytes("x")).Set("COMM", 4, U32(7)),
       ErrorBox(0, 4, "GameServerLoadComm: dbRead returned error (trying to read recvAllocated)")},
      {"no wantToSleep", HandRound().Set("removeflag", 1, Bytes("x")).Drop("COMM", 5),
       ErrorBox(-18, 5, "GameServerLoadComm: dbRead returned error (trying to read wantToSleep)")},
      {"outgoing message missing",
       HandRound().Set("removeflag", 1, Bytes("x")).Set("COMM", 3, U32(SEND_BUSY)),
       ErrorBox(-18, 0,
                "GameServerLoadComm: dbRead returned error (trying to read comm send buffer)")},
      {"outgoing message without its NUL",
       // clang-format off
       HandRound().Set("removeflag", 1, Bytes("x")).Set("COMM", 3, U32(SEND_BUSY)).Set("COMM", 0, Bytes("a=b")),
       ErrorBox(0, 0, "GameServerLoadComm: dbRead returned error (trying to read comm send buffer)")},
      {"received message without its NUL",
       HandRound().Set("removeflag", 1, Bytes("x")).Set("COMM", 4, U32(RECV_HELD)).Set("COMM", 1, Bytes("a=b")),
       ErrorBox(0, 1, "GameServerLoadComm: dbRead returned error (trying to read comm recv buffer)")},
      // clang-format on
      {"no game record", HandRound().Set("removeflag", 1, Bytes("x")).Drop("RTDATA", 0),
       ErrorBox(-18, 0, "GameServerLoad: dbRead returned error (trying to load game data)")},
      {"game record one byte short",
       HandRound()
           .Set("removeflag", 1, Bytes("x"))
           .Set("RTDATA", 0, std::vector<uint8_t>(sizeof(ServerRecord) - 1, 0)),
       ErrorBox(0, 0, "GameServerLoad: size of data read is invalid (trying to load game data)")},
      {"game record of another game",
       HandRound().Set("removeflag", 1, Bytes("x")).Set("RTDATA", 0, RecordBytes({1, "BJ", 1, 7})),
       ErrorBox(0, 0,
                "GameServerLoad: game name of data read is invalid (trying to load game data)")},
  };
  // The image of a file that holds the other user's record alone, so the file left behind can be
  // compared byte for byte.
  const std::vector<uint8_t> otherBytes =
      RecordFileBytes().Add(2, "RT", "COMM", 0, Bytes("other")).bytes;
  const std::string otherUser(otherBytes.begin(), otherBytes.end());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Another user's record stays; every record of the player goes.
    SavedRound round = c.round;
    round.records.push_back({2, "RT", "COMM", 0, Bytes("other")});
    round.Write();
    platform::ClearRecordedBoxes();
    // Cleared for each case so that ServerTexts(0) further down sees this start's answers and not
    // those of the case before.
    relay.taken.clear();
    StartProcess(false);
    EXPECT_EQ(InfoBoxes(), (std::vector<std::string>{c.box}));
    EXPECT_EQ(SavedFile(), otherUser);
    EXPECT_EQ(packetPlaybackServer.IsActive(), 0);
    EXPECT_TRUE(btnPlaybackServer.IsEmpty());
    // Even rounds with "removeflag" must not be settled when their data can't be loaded.
    EXPECT_EQ(forfeits, 0);
    // The server is as it was made, its channel free and empty, and it plays.
    EXPECT_EQ(Server().state, 0);
    EXPECT_EQ(Server().rolls, 0);
    // One case saves a record of game "BJ"; a refused record must not leave its name in the
    // server's state.
    EXPECT_STREQ(Server().gameName, "RT");
    EXPECT_EQ(serverComm.sendAllocated, SEND_FREE);
    EXPECT_EQ(serverComm.recvAllocated, RECV_EMPTY);
    EXPECT_EQ(serverComm.sendBuffer.First(), nullptr);
    // Frames run only after the checks above, because answering "CLIENTINIT" already sets the
    // server's state to 1. Reaching the betting state means that both answers were "ok".
    EXPECT_TRUE(RunUntil(kBetting));
    EXPECT_EQ(ServerTexts(0), (std::vector<std::string>{"CLIENTINITANSWER", "BEGINPLAYANSWER"}));
  }
}

TEST_F(RestoreTest, FailedPartTwoAfterTheReplayLeavesAServerThatAnswers) {
  // The logs are fine, the game record is not: the replay runs, part 2 is
  // refused, and the fresh server answers the client's next request (with a
  // failure) instead of leaving both sides waiting.
  HandRound().Set("RTDATA", 0, std::vector<uint8_t>(3, 0)).Write();
  StartProcess(true);
  ASSERT_TRUE(RunUntil(kBetting));
  // The buttons ask btnPlaybackClient whether input is blocked, so the presses wait until the
  // restore mode is over.
  for (int i = 0; i < 200 && restoreMode; ++i) FrameStep(ProgramFrame());
  PressButtonKey(kChip, 1);
  PressButtonKey(kRoll, 1);
  ASSERT_TRUE(RunUntil(kDone));
  // The fresh server has state 0 because the replayed answers didn't pass through ServerStep. It
  // therefore answers "ROLL" with "fail", and the client goes straight to its end without counting
  // a round.
  EXPECT_EQ(client.rounds, 0);
  // clang-format off
  EXPECT_EQ(InfoBoxes(),
            (std::vector<std::string>{
                kPart1, ErrorBox(0, 0, "GameServerLoad: size of data read is invalid (trying to load game data)")}));
  // Just two messages were logged, so the second already carries "PLAYBACKDONE", and the roll's
  // answer is the first live one.
  EXPECT_EQ(ServerTexts(0), (std::vector<std::string>{"CLIENTINITANSWER PLAYBACK",
                                                      "BEGINPLAYANSWER PLAYBACKDONE", "ROLLANSWER"}));
  // clang-format on
  EXPECT_EQ(SavedFile(), "");
}

TEST_F(RestoreTest, GameLoaderThatFailsSilentlyIsReported) {
  // Static because the loader is a plain function pointer, so its lambda can't capture a local. It
  // is set to zero separately so that a repeated run in the same process starts afresh.
  static int loads = 0;
  loads = 0;
  ServerRecordLayout layout = kLayout;
  layout.load = [](uint8_t*, int) {
    ++loads;
    return static_cast<int>(DB_INVALID_DATA_ERR);
  };
  HandRound().Write();
  // A server record of its own, apart from the frame's, so it has to be deleted at the end.
  uint8_t* record = ServerInit(layout, "RT");
  // The saved record itself is valid, so its size and name pass and the failure comes from the
  // layout's own loader.
  EXPECT_EQ(GameServerLoad(record, layout, 1, "RT"), DB_INVALID_DATA_ERR);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(InfoBoxes(),
            (std::vector<std::string>{ErrorBox(
                0, 0, "GameServerLoad: data read is invalid (trying to load game data)")}));
  // One that reports for itself is not reported twice.
  platform::ClearRecordedBoxes();
  layout.load = [](uint8_t*, int) {
    ReportPlaybackError("own", 1, "RT", 0, -1);
    return static_cast<int>(DB_INVALID_DATA_ERR);
  };
  EXPECT_EQ(GameServerLoad(record, layout, 1, "RT"), DB_INVALID_DATA_ERR);
  // The one box is the loader's own; GameServerLoad must add none although the returned code is
  // the same as before.
  EXPECT_EQ(InfoBoxes().size(), 1u);
  ServerDelete(record);
}

// ---------------------------------------------------------------------------
// Options while a restore mutes them
// ---------------------------------------------------------------------------

TEST_F(RestoreTest, MutedOptionsAreNeverWritten) {
  // The three players differ in which options are on, so a value restored to the wrong option, or
  // simply switched on, would be noticed.
  const struct {
    uint16_t animations, soundEffects;
    int voice;
  } players[] = {{1, 1, 1}, {0, 1, 0}, {1, 0, 1}};
  for (const auto& p : players) {
    casinoCfg.animations = p.animations;
    casinoCfg.soundEffects = p.soundEffects;
    // The setter changes both voiceSamples and options[0], the byte that ends up first in
    // "RT.cfg".
    voiceOption.set(p.voice);
    configsLoaded = true;
    StartProcess(true);
    ASSERT_EQ(restoreMode, 1);
    EXPECT_EQ(casinoCfg.animations, 0);
    EXPECT_EQ(casinoCfg.soundEffects, 0);
    EXPECT_EQ(voiceSamples, 0);

    // The client side ends and the program shuts down while restoring.
    ASSERT_EQ(WriteCasinoCfg(&casinoCfg), 1);
    // The structure in memory is muted at this point, yet both files must receive the player's own
    // values.
    AppShutdown(ProgramFrame());
    std::string shared, own;
    // The working folder is games/rt, so this path leads to the root of the test's own tree.
    ASSERT_TRUE(platform::ReadWholeFile("../../Casino.cfg", &shared));
    ASSERT_TRUE(platform::ReadWholeFile("RT.cfg", &own));
    ASSERT_EQ(shared.size(), 10u);
    // The options are 16-bit values and the platform stores the low byte first, so for 0 and 1 the
    // byte at offset 2, or 4 for the sound effects, is enough.
    EXPECT_EQ(shared[2], p.animations);
    EXPECT_EQ(shared[4], p.soundEffects);
    EXPECT_EQ(own[0], p.voice);
    EXPECT_EQ(voiceSamples, 0);  // still muted in memory

    EndRestoreMode();
    EXPECT_EQ(casinoCfg.animations, p.animations);
    EXPECT_EQ(casinoCfg.soundEffects, p.soundEffects);
    EXPECT_EQ(voiceSamples, p.voice);
    // Written the same way once the restore is over.
    casinoCfg.animations = 1 - p.animations;
    // The flipped value must reach the file; if the values held during the restore were still
    // used, the old one would be written.
    ASSERT_EQ(WriteCasinoCfg(&casinoCfg), 1);
    ASSERT_TRUE(platform::ReadWholeFile("../../Casino.cfg", &shared));
    EXPECT_EQ(shared[2], 1 - p.animations);
  }
}

}  // namespace
