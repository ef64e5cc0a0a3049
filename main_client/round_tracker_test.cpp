// Which round the main client saves when the game dies, from a recorded
// traffic, and the db_savef it writes, read back as the game reads it.
#include "main_client/round_tracker.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/platform_test_support.h"
#include "shell/account/account.h"
#include "shell/record/little_endian.h"
#include "shell/record/record_file.h"

namespace {

// One step of a recorded traffic, as the main client sees it.
enum class Kind {
  Sent,      // the game's server side handed over a text
  ToClient,  // the client side took a server text
  ToServer,  // the server side took a client text
  Point,     // a checkpoint; text: the record's one byte
};
struct Event {
  Kind kind;
  std::string text;
};

// The record is one byte repeated 1112 times, so a test can tell from CRDATA alone which
// checkpoint a saved file came from. The channel fields keep their defaults.
Checkpoint MakeCheckpoint(uint8_t recordByte, double balance = 2990) {
  Checkpoint checkpoint;
  checkpoint.gameCode = "CR";
  checkpoint.balance = balance;
  checkpoint.record.assign(1112, recordByte);
  return checkpoint;
}

void Feed(RoundTracker* tracker, const std::vector<Event>& events) {
  for (const Event& event : events) {
    switch (event.kind) {
      case Kind::Sent: tracker->ServerTextSent(event.text); break;
      case Kind::ToClient: tracker->ServerTextTaken(event.text); break;
      case Kind::ToServer: tracker->ClientTextTaken(event.text); break;
      case Kind::Point:
        // The result is dropped on purpose of the traffic: a checkpoint the tracker refuses, as
        // during a replay, passes without failing the test. Tests that care about a refusal call
        // KeepCheckpoint themselves.
        tracker->KeepCheckpoint(MakeCheckpoint(static_cast<uint8_t>(event.text[0])));
        break;
    }
  }
}

// A server text handed over and taken by the client.
std::vector<Event> Answer(const std::string& text, char point) {
  // The checkpoint comes before the client's taking. In the other order the taking would drop the
  // round kept at the last checkpoint, and nothing could be saved until the new one arrived.
  return {{Kind::Sent, text}, {Kind::Point, std::string(1, point)}, {Kind::ToClient, text}};
}
std::vector<Event> operator+(std::vector<Event> a, const std::vector<Event>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
std::vector<Event> Ask(const std::string& text) { return {{Kind::ToServer, text}}; }

const std::string kInitAnswer = "command=CLIENTINITANSWER&answer=ok";
const std::string kBeginAnswer = "command=BEGINPLAYANSWER&answer=ok&MONEYAMOUNT=3000.00";
const std::string kEndAnswer = "command=ENDPLAYANSWER&answer=ok";

// The start of a game and a first round up to the roll's answer.
std::vector<Event> UpToTheRoll() {
  // This leaves four packets and three presses: 7/3, 12/3 and 30/5. The press 20/41 goes up before
  // the client has taken the begin answer, when no round is open, so it is not logged.
  return Ask("command=CLIENTINIT") + Answer(kInitAnswer, 'a') +
         Ask("command=BEGINPLAY&BTN=20&STE=41&VAL=0.000000") + Answer(kBeginAnswer, 'b') +
         Ask("command=BET&BTN=7&STE=3&VAL=0.000000&BTN=12&STE=3&VAL=0.000000") +
         Answer("command=BETANSWER&answer=ok", 'c') +
         Ask("command=ROLL&BTN=30&STE=5&VAL=0.000000") +
         Answer("command=ROLLANSWER&answer=ok&DICE=3", 'd');
}

struct Found {
  int code;
  std::vector<uint8_t> data;
};
Found Read(const char* key, int dbindex) {
  uint8_t* data = nullptr;
  size_t size = 0;
  // A read that doesn't give DB_OK leaves the data empty, so callers can compare the data without
  // looking at the code first.
  Found found{dbRead(1, "CR", key, dbindex, &data, &size), {}};
  if (found.code == DB_OK) found.data.assign(data, data + size);
  // The buffer is the caller's to free once its bytes are copied; after a failed read the pointer
  // may still be null, which free accepts.
  std::free(data);
  return found;
}
int32_t ReadI32(const char* key, int dbindex) {
  const Found found = Read(key, dbindex);
  EXPECT_EQ(found.code, DB_OK) << key << " " << dbindex;
  EXPECT_EQ(found.data.size(), 4u) << key << " " << dbindex;
  // The expectations above don't stop the test, so a wrong size must not reach GetI32. The value
  // -999 matches no expected value and, used as a count, makes the loops below run zero times.
  return found.data.size() == 4 ? GetI32(found.data.data()) : -999;
}
std::string ReadPacket(int dbindex) {
  const Found found = Read("PKTLOG", dbindex);
  // A packet record is a u32 size, the text and a NUL, so 5 bytes is the least. The size counts
  // the NUL: the 34 characters of kInitAnswer give a size of 35 and a record of 39 bytes.
  if (found.code != DB_OK || found.data.size() < 5) return "<none>";
  EXPECT_EQ(GetU32(found.data.data()), found.data.size() - 4);
  EXPECT_EQ(found.data.back(), 0);
  return std::string(found.data.begin() + 4, found.data.end() - 1);
}
std::vector<ButtonPress> ReadPresses() {
  std::vector<ButtonPress> presses;
  const int32_t count = ReadI32("NUMBTNS", 0);
  for (int32_t i = 0; i < count; ++i) {
    const Found found = Read("BTNLOG", i);
    EXPECT_EQ(found.data.size(), 12u);
    // Leaves before the fields at offsets 0, 4 and 8 are read from a record too short to hold
    // them.
    if (found.data.size() != 12) break;
    presses.push_back({GetI32(&found.data[0]), GetI32(&found.data[4]), GetF32(&found.data[8])});
  }
  // The entry just past the count must be missing, or the log would hold more presses than NUMBTNS
  // says.
  EXPECT_EQ(Read("BTNLOG", count).code, DB_NO_RECORD_ERR);
  return presses;
}
std::vector<std::string> ReadPackets() {
  std::vector<std::string> packets;
  const int32_t count = ReadI32("NUMPCKS", 0);
  for (int32_t i = 0; i < count; ++i) packets.push_back(ReadPacket(i));
  EXPECT_EQ(Read("PKTLOG", count).code, DB_NO_RECORD_ERR);
  return packets;
}

class RoundTrackerTest : public ::testing::Test {
 protected:
  // The file the main client writes when the game dies now; false when it
  // would save nothing.
  bool SaveNow() {
    SavedRound round;
    if (!tracker.RoundToSave(&round)) return false;
    // The file goes through the real writer, and the Read helpers fetch it back through dbRead, so
    // the tests check the stored form and not only the tracker's fields.
    EXPECT_TRUE(WriteDbFile("db_savef", SavedRoundImage(round)));
    return true;
  }
  RoundTracker tracker;
  platform::ScopedWorkingFolder folder;
};

TEST_F(RoundTrackerTest, ARoundDiedAfterAnAnswerIsSavedWithItsLogs) {
  // The last answer was checkpointed and taken, so RoundToSave builds the round from the live
  // logs: the first packet, then the round's own packets.
  Feed(&tracker, UpToTheRoll());
  ASSERT_TRUE(SaveNow());

  // The flag is 2 when a server text came last and 1 when a client text waits, as the next test
  // shows.
  EXPECT_EQ(ReadI32("EXISTANCEFLAG", 0), 2) << "the last answer came after the last request";
  EXPECT_EQ(ReadI32("COMM", 2), 0);
  EXPECT_EQ(ReadI32("COMM", 3), SEND_FREE);
  EXPECT_EQ(ReadI32("COMM", 4), RECV_EMPTY);
  EXPECT_EQ(ReadI32("COMM", 5), 0);
  EXPECT_EQ(Read("COMM", 0).code, DB_NO_RECORD_ERR);
  EXPECT_EQ(Read("COMM", 1).code, DB_NO_RECORD_ERR);
  // The first answer since the start, then the round's from BEGINPLAYANSWER.
  EXPECT_EQ(ReadPackets(),
            (std::vector<std::string>{kInitAnswer, kBeginAnswer, "command=BETANSWER&answer=ok",
                                      "command=ROLLANSWER&answer=ok&DICE=3"}));
  // The round's presses; those that came with BEGINPLAY belong to no round.
  using P = ButtonPress;
  EXPECT_EQ(ReadPresses(), (std::vector<ButtonPress>{P{7, 3, 0}, P{12, 3, 0}, P{30, 5, 0}}));
  EXPECT_EQ(Read("CRDATA", 0).data, std::vector<uint8_t>(1112, 'd')) << "the last checkpoint";
}

TEST_F(RoundTrackerTest, AClientTextAfterTheLastAnswerWaitsInTheSavedChannel) {
  const std::string request = "command=ENDPLAY&BTN=31&STE=8&VAL=0.000000";
  Feed(&tracker, UpToTheRoll() + Ask(request));
  ASSERT_TRUE(SaveNow());
  EXPECT_EQ(ReadI32("EXISTANCEFLAG", 0), 1);
  const Found held = Read("COMM", 1);
  // The held text is stored with its closing NUL, which the comparison has to add.
  EXPECT_EQ(std::string(held.data.begin(), held.data.end()), request + '\0');
  EXPECT_EQ(ReadI32("COMM", 2), 1);
  EXPECT_EQ(ReadI32("COMM", 4), RECV_HELD);
  // The press counts as soon as the server side takes the text, even though no answer to it exists
  // yet.
  EXPECT_EQ(ReadPresses().back(), (ButtonPress{31, 8, 0}));
  EXPECT_EQ(Read("CRDATA", 0).data, std::vector<uint8_t>(1112, 'd'));
}

TEST_F(RoundTrackerTest, AnAnswerHandedOverButNotYetTakenIsPartOfTheRound) {
  // The end of the round was answered (and its checkpoint taken), but the
  // client never saw it: the replay must still bring it.
  Feed(&tracker, UpToTheRoll() + Ask("command=ENDPLAY") +
                     std::vector<Event>{{Kind::Sent, kEndAnswer}, {Kind::Point, "e"}});
  // Handing over the end answer only appends it to the round's packets. The round closes in
  // ServerTextTaken, which has not run, so it can still be saved.
  ASSERT_TRUE(SaveNow());
  EXPECT_EQ(ReadI32("EXISTANCEFLAG", 0), 2);
  EXPECT_EQ(ReadPackets().back(), kEndAnswer);
  EXPECT_EQ(Read("CRDATA", 0).data, std::vector<uint8_t>(1112, 'e'));
}

TEST_F(RoundTrackerTest, AnAnswerWithoutItsCheckpointLeavesTheRoundAsTheCheckpointDid) {
  // The game died after handing over the answer to the request but before
  // that answer's checkpoint: the client never saw the answer (it waits for
  // its checkpoint), so the round is saved as of the last checkpoint with the
  // request waiting, as if the game had died before answering.
  const std::string request = "command=ENDPLAY&BTN=31&STE=8&VAL=0.000000";
  // The first handed-over text copies the round as it stood at checkpoint 'd'. The second finds
  // that checkpoint no longer current and leaves the copy alone; copying again would be wrong,
  // because the packets by then hold an answer the checkpoint doesn't cover.
  Feed(&tracker, UpToTheRoll() + Ask(request) +
                     std::vector<Event>{{Kind::Sent, kEndAnswer}, {Kind::Sent, kBeginAnswer}});
  ASSERT_TRUE(SaveNow());
  EXPECT_EQ(ReadI32("EXISTANCEFLAG", 0), 1);
  const Found held = Read("COMM", 1);
  EXPECT_EQ(std::string(held.data.begin(), held.data.end()), request + '\0');
  EXPECT_EQ(ReadPackets().back(), "command=ROLLANSWER&answer=ok&DICE=3");
  EXPECT_EQ(ReadPresses().back(), (ButtonPress{31, 8, 0}));
  EXPECT_EQ(Read("CRDATA", 0).data, std::vector<uint8_t>(1112, 'd')) << "the last checkpoint";

  // Its checkpoint came after all: the round is the answered one again.
  Feed(&tracker, {{Kind::Point, "e"}});
  // The new checkpoint drops the copy, and the round is built from the live logs again, both
  // handed-over answers included.
  ASSERT_TRUE(SaveNow());
  EXPECT_EQ(Read("CRDATA", 0).data, std::vector<uint8_t>(1112, 'e'));
}

TEST_F(RoundTrackerTest, OnlyTheCurrentRoundIsLogged) {
  // Taking the end answer clears the packets and presses but keeps the first packet, which belongs
  // to the game and not to the round. The press 2/12 travels with BEGINPLAY while no round is
  // open, so just 30/2 is left.
  Feed(&tracker, UpToTheRoll() + Ask("command=ENDPLAY&BTN=31&STE=8&VAL=0.000000") +
                     Answer(kEndAnswer, 'e') + Ask("command=BEGINPLAY&BTN=2&STE=12&VAL=0.000000") +
                     Answer(kBeginAnswer, 'f') + Ask("command=ROLL&BTN=30&STE=2&VAL=0.000000"));
  ASSERT_TRUE(SaveNow());
  EXPECT_EQ(ReadPackets(), (std::vector<std::string>{kInitAnswer, kBeginAnswer}));
  EXPECT_EQ(ReadPresses(), (std::vector<ButtonPress>{{30, 2, 0}}));
  EXPECT_EQ(ReadI32("EXISTANCEFLAG", 0), 1);
  EXPECT_EQ(Read("CRDATA", 0).data, std::vector<uint8_t>(1112, 'f'));
}

TEST_F(RoundTrackerTest, NothingIsSavedOutsideARoundOrWithoutAFreshCheckpoint) {
  // The cases cover the ways RoundToSave can refuse: no open round, no checkpoint ever kept, or a
  // stale checkpoint whose kept copy is gone. The copy goes as soon as the client takes a server
  // text or sends one of its own, since the round has then moved on from what the checkpoint
  // holds.
  const std::vector<Event> init = Ask("command=CLIENTINIT") + Answer(kInitAnswer, 'a');
  const struct {
    const char* what;
    std::vector<Event> events;
  } cases[] = {
      {"before the first round", init},
      {"a round offered but not yet taken",
       init + Ask("command=BEGINPLAY") +
           std::vector<Event>{{Kind::Sent, kBeginAnswer}, {Kind::Point, "b"}}},
      {"a refused round", init + Ask("command=BEGINPLAY") +
                              Answer("command=BEGINPLAYANSWER&answer=fail&errormsg=limit", 'b')},
      {"between rounds", UpToTheRoll() + Ask("command=ENDPLAY") + Answer(kEndAnswer, 'e')},
      {"after a failed answer", UpToTheRoll() + Ask("command=ROLL") +
                                    Answer("command=ROLLANSWER&answer=fail&errormsg=bad+bet", 'e')},
      {"an answer the client took before its checkpoint came",
       UpToTheRoll() + Ask("command=ROLL") +
           std::vector<Event>{{Kind::Sent, "command=ROLLANSWER&answer=ok"},
                              {Kind::ToClient, "command=ROLLANSWER&answer=ok"}}},
      {"a request after an answer without its checkpoint",
       UpToTheRoll() + Ask("command=ROLL") +
           std::vector<Event>{{Kind::Sent, "command=ROLLANSWER&answer=ok"}} +
           Ask("command=ENDPLAY")},
      {"no checkpoint at all", std::vector<Event>{{Kind::ToServer, "command=CLIENTINIT"},
                                                  {Kind::Sent, kInitAnswer},
                                                  {Kind::ToClient, kInitAnswer},
                                                  {Kind::ToServer, "command=BEGINPLAY"},
                                                  {Kind::Sent, kBeginAnswer},
                                                  {Kind::ToClient, kBeginAnswer}}},
  };
  for (const auto& c : cases) {
    // Each case needs its own tracker, because the first packet and the last checkpoint outlive a
    // round and would leak into the next case.
    RoundTracker fresh;
    Feed(&fresh, c.events);
    SavedRound round;
    EXPECT_FALSE(fresh.RoundToSave(&round)) << c.what;
  }
}

TEST_F(RoundTrackerTest, ACheckpointOfAnotherGameIsRefused) {
  Feed(&tracker, UpToTheRoll());
  Checkpoint other = MakeCheckpoint('x');
  other.gameCode = "BJ";
  // The code is compared with that of the checkpoint kept before, "CR" here. A refusal changes
  // nothing, so checkpoint 'd' stays current and the save below still works.
  EXPECT_FALSE(tracker.KeepCheckpoint(other));
  ASSERT_TRUE(SaveNow());
  EXPECT_EQ(Read("CRDATA", 0).data, std::vector<uint8_t>(1112, 'd'));
}

// ---------------------------------------------------------------------------
// After a restart: the restarted game replays the saved round.
// ---------------------------------------------------------------------------

std::string Marked(const std::string& text, bool last) {
  // The marker is a tag with an empty value: the tracker looks for the tag's exact name and not
  // for what it holds.
  return text + (last ? "&PLAYBACKDONE=" : "&PLAYBACK=");
}

// The restarted game's replay of UpToTheRoll's round, up to its last answer.
std::vector<Event> Replay(int answers) {
  // Answers and requests pair up by index, so the argument must lie between 0 and 4. Only the
  // fourth text gets the closing marker; a smaller argument gives a replay cut off midway.
  const std::vector<std::string> texts = {kInitAnswer, kBeginAnswer, "command=BETANSWER&answer=ok",
                                          "command=ROLLANSWER&answer=ok&DICE=3"};
  const std::vector<std::string> requests = {
      "command=CLIENTINIT", "command=BEGINPLAY",
      "command=BET&BTN=7&STE=3&VAL=0.000000&BTN=12&STE=3&VAL=0.000000",
      "command=ROLL&BTN=30&STE=5&VAL=0.000000"};
  std::vector<Event> events;
  for (int i = 0; i < answers; ++i) {
    const std::string text = Marked(texts[i], i + 1 == static_cast<int>(texts.size()));
    events =
        events + Ask(requests[i]) + std::vector<Event>{{Kind::Sent, text}, {Kind::ToClient, text}};
  }
  return events;
}

TEST_F(RoundTrackerTest, ADeathDuringTheReplaySavesTheSameRoundAgain) {
  Feed(&tracker, UpToTheRoll());
  SavedRound before;
  ASSERT_TRUE(tracker.RoundToSave(&before));
  const std::vector<uint8_t> first = SavedRoundImage(before);
  for (int answers : {0, 1, 2, 4}) {
    // A copy for each length, so every replay starts from the same saved state and not from where
    // the one before it stopped.
    RoundTracker restarted = tracker;
    restarted.Restarted();
    Feed(&restarted, Replay(answers));
    SavedRound again;
    ASSERT_TRUE(restarted.RoundToSave(&again)) << answers;
    // With 4 answers the replay is over, and the image is still the same: replayed texts are never
    // appended to the packets, nor their presses to the log.
    EXPECT_EQ(SavedRoundImage(again), first) << answers;
  }
}

TEST_F(RoundTrackerTest, AfterTheReplayTheRoundGoesOn) {
  Feed(&tracker, UpToTheRoll());
  tracker.Restarted();
  // Checkpoints during the replay hold a record that is not restored yet.
  EXPECT_FALSE(tracker.KeepCheckpoint(MakeCheckpoint('z')));
  Feed(&tracker, Replay(4));
  // No client text was waiting when the game died, so the closing marker alone ends the replay.
  // From here texts and checkpoints count again.
  EXPECT_FALSE(tracker.Restoring());
  Feed(&tracker, Ask("command=ROLL&BTN=30&STE=9&VAL=0.000000") +
                     Answer("command=ROLLANSWER&answer=ok&DICE=8", 'g'));
  ASSERT_TRUE(SaveNow());
  const std::vector<std::string> packets = ReadPackets();
  // Four packets from before the restart and the one new answer; had the replay been logged too,
  // there would be more.
  ASSERT_EQ(packets.size(), 5u);
  EXPECT_EQ(packets[1], kBeginAnswer) << "logged once, without the replay's marker";
  EXPECT_EQ(packets[4], "command=ROLLANSWER&answer=ok&DICE=8");
  EXPECT_EQ(ReadPresses(),
            (std::vector<ButtonPress>{{7, 3, 0}, {12, 3, 0}, {30, 5, 0}, {30, 9, 0}}));
  EXPECT_EQ(Read("CRDATA", 0).data, std::vector<uint8_t>(1112, 'g'));
}

TEST_F(RoundTrackerTest, TheReplayDropsTheCopyOfAWaitingText) {
  const std::string request = "command=ENDPLAY&BTN=31&STE=8&VAL=0.000000";
  Feed(&tracker, UpToTheRoll() + Ask(request));
  tracker.Restarted();
  Feed(&tracker, Replay(4));
  // Because a client text was last, the closing marker moves the tracker on to waiting for that
  // text instead of ending the replay.
  EXPECT_TRUE(tracker.Restoring()) << "until the client's copy has come";
  Feed(&tracker, Ask(request));
  EXPECT_FALSE(tracker.Restoring());
  ASSERT_TRUE(SaveNow());  // died before the restored server answered
  EXPECT_EQ(ReadI32("EXISTANCEFLAG", 0), 1);
  // Three presses from UpToTheRoll and 31/8 from the request's first sending. The copy ends the
  // replay and returns before its presses are read.
  EXPECT_EQ(ReadPresses().size(), 4u) << "the copy's press is not logged twice";
  // The restored server's answer is an ordinary one: its checkpoint is accepted, and taking it
  // ends the round and sets the restart count from 1 back to 0.
  Feed(&tracker, Answer(kEndAnswer, 'h'));
  SavedRound round;
  EXPECT_FALSE(tracker.RoundToSave(&round)) << "the round has ended";
  EXPECT_EQ(tracker.Restarts(), 0);
}

TEST_F(RoundTrackerTest, ARestartedGameThatPlaysAfreshForgetsTheSavedRound) {
  Feed(&tracker, UpToTheRoll());
  tracker.Restarted();
  EXPECT_EQ(tracker.Restarts(), 1);
  // It refused the saved round: its own answer to CLIENTINIT, unmarked.
  Feed(&tracker, Ask("command=CLIENTINIT") + Answer(kInitAnswer, 'a'));
  EXPECT_FALSE(tracker.Restoring());
  EXPECT_FALSE(tracker.InRound());
  Feed(&tracker, Ask("command=BEGINPLAY") + Answer(kBeginAnswer, 'b'));
  ASSERT_TRUE(SaveNow());
  EXPECT_EQ(ReadPackets(), (std::vector<std::string>{kInitAnswer, kBeginAnswer}));
  // Forgetting the game leaves the count alone, so a game that keeps dying without finishing a
  // round goes on adding to it.
  EXPECT_EQ(tracker.Restarts(), 1) << "only a round played to its end clears the count";
}

// A start of the main client that found the round kept beside the wallet
// follows the replay exactly as a restart within one run does.
TEST_F(RoundTrackerTest, AFreshStartResumesAKeptRoundAsARestartWould) {
  const std::string request = "command=ENDPLAY&BTN=31&STE=8&VAL=0.000000";
  for (bool waiting : {false, true}) {
    RoundTracker played;
    Feed(&played, UpToTheRoll() + (waiting ? Ask(request) : std::vector<Event>{}));
    SavedRound kept;
    ASSERT_TRUE(played.RoundToSave(&kept));
    RoundTracker restarted = played;
    restarted.Restarted();
    RoundTracker resumed;
    resumed.Resume(kept);
    EXPECT_TRUE(resumed.InRound());
    EXPECT_TRUE(resumed.Restoring());
    // Resume counts as a restart itself, so a main client that starts on a kept round begins at 1
    // and not at 0.
    EXPECT_EQ(resumed.Restarts(), 1);
    EXPECT_FALSE(resumed.AwaitsCheckpoint()) << "the replay's texts bring none";

    std::vector<Event> rest = Replay(4) + (waiting ? Ask(request) : std::vector<Event>{});
    // Without a waiting text this answer extends the round; with one it ends the round, so the
    // last step also compares two trackers that have nothing to save.
    rest = rest + Answer(waiting ? kEndAnswer : "command=ROLLANSWER&answer=ok&DICE=8", 'g');
    // Every prefix is tried, from no event to all of them. The replay gives 4 x 3 = 12 events and
    // the last answer 3 more, so there are 15, or 16 with the waiting text.
    for (size_t step = 0; step <= rest.size(); ++step) {
      // Both trackers are copied anew and fed from the start, so each step stands for a death at
      // exactly that point.
      RoundTracker a = restarted, b = resumed;
      const std::vector<Event> part(rest.begin(), rest.begin() + step);
      Feed(&a, part);
      Feed(&b, part);
      SavedRound fromRestart, fromResume;
      ASSERT_EQ(a.RoundToSave(&fromRestart), b.RoundToSave(&fromResume)) << waiting << " " << step;
      // The images are compared only when there is a round to save; otherwise the two outputs were
      // never filled.
      if (a.RoundToSave(&fromRestart)) {
        EXPECT_EQ(SavedRoundImage(fromResume), SavedRoundImage(fromRestart))
            << waiting << " " << step;
      }
      EXPECT_EQ(a.InRound(), b.InRound()) << waiting << " " << step;
      EXPECT_EQ(a.Restoring(), b.Restoring()) << waiting << " " << step;
    }
  }
}

TEST_F(RoundTrackerTest, AnAnswerAwaitsItsCheckpointOnceTheGameSendsThem) {
  double balance = 0;
  tracker.ServerTextSent(kInitAnswer);
  // Before the first checkpoint the tracker can't tell that the game keeps any, so a relay that
  // waits on this answer would not hold up a game without them.
  EXPECT_FALSE(tracker.AwaitsCheckpoint()) << "a game without restore sends none";
  EXPECT_FALSE(tracker.CurrentBalance(&balance));
  ASSERT_TRUE(tracker.KeepCheckpoint(MakeCheckpoint('a', 3000)));
  EXPECT_TRUE(tracker.KeepsCheckpoints());
  EXPECT_FALSE(tracker.AwaitsCheckpoint());
  ASSERT_TRUE(tracker.CurrentBalance(&balance));
  EXPECT_EQ(balance, 3000);

  tracker.ServerTextTaken(kInitAnswer);
  tracker.ServerTextSent(kBeginAnswer);
  // Handing over the text is enough to make the old checkpoint stale; the client need not have
  // taken it.
  EXPECT_TRUE(tracker.AwaitsCheckpoint());
  EXPECT_FALSE(tracker.CurrentBalance(&balance)) << "the last checkpoint is older than the text";
  ASSERT_TRUE(tracker.KeepCheckpoint(MakeCheckpoint('b', 2975)));
  EXPECT_FALSE(tracker.AwaitsCheckpoint());
  ASSERT_TRUE(tracker.CurrentBalance(&balance));
  EXPECT_EQ(balance, 2975);
  tracker.ServerTextTaken(kBeginAnswer);

  // The replay's texts come without checkpoints.
  tracker.Restarted();
  tracker.ServerTextSent(Marked(kInitAnswer, false));
  // A marked text returns before it touches the checkpoint, so 'b' stays current, and no wait is
  // reported while a replay runs in any case.
  EXPECT_FALSE(tracker.AwaitsCheckpoint());
}

}  // namespace
