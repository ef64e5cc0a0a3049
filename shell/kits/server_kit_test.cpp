// The server kit: wait states, the answers it builds, the end states every
// protocol ends through, the money booked and the saved record's loading.
#include "shell/kits/server_kit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/account/account.h"
#include "shell/record/record_file_test_support.h"
#include "shell/restore/playback_test_support.h"

namespace server_kit {
namespace {

using playback_test::Tags;

// A server record as the games shape theirs, its end states numbered apart
// from the play states.
struct Server {
  // clang-format off
  enum : int32_t { kWaitBegin = 1, kPlay, kWaitEndPlay = 20, kSendEndPlay, kSendLeave,
                   // kPlay is 2, and the end states run from 20 to kFailed at 28, so no play state
                   // can be mistaken for an end state.
                   kWaitClientExit, kSendClientExit, kFinish, kSendFailure, kEnded, kFailed };
  // Given in the order of EndStates, with kWaitBegin third. The eleventh member, the wrong-command
  // form, keeps its default kWantedFirst.
  static constexpr EndStates kEnds = {kWaitEndPlay, kSendEndPlay, kWaitBegin, kSendLeave,
                                      kWaitClientExit, kSendClientExit, kFinish, kSendFailure,
                                      kEnded, kFailed};
  // clang-format on
  int32_t state = kWaitBegin;
};

// The same ends, answering a wrong command under the received name alone.
struct ReceivedOnlyServer {
  // Reuses Server's numbers and adds the eleventh member, the only difference StepEnd sees between
  // the two records.
  static constexpr EndStates kEnds = {
      Server::kWaitEndPlay, Server::kSendEndPlay,       Server::kWaitBegin,
      Server::kSendLeave,   Server::kWaitClientExit,    Server::kSendClientExit,
      Server::kFinish,      Server::kSendFailure,       Server::kEnded,
      Server::kFailed,      WrongCommand::kReceivedOnly};
  // Starts in an end wait, so a test can deliver a wrong command straight away.
  int32_t state = Server::kWaitEndPlay;
};

// Each test gets a fresh channel and record. channel_ is declared before ch_, which takes its
// address.
class ServerKit : public ::testing::Test {
 protected:
  void SetUp() override { platform::ClearRecordedBoxes(); }
  // Hands the message to the channel as the main client would.
  void Deliver(const Tags& tags) { ASSERT_EQ(channel_.Deliver(tags), 1); }
  // Shares its name with the enum Held. The tests can still write Held::kKeep, because a name
  // before :: is looked up only among types and namespaces.
  bool Held() { return channel_.comm.HasMessage() != 0; }
  const std::vector<std::string>& Sent() const { return channel_.link.sent; }

  playback_test::TestChannel channel_;
  CComm* ch_ = &channel_.comm;
  Server s_;
};

// Walks both ways out of a round: back to the begin wait, then through the leave to the end. Each
// request takes two steps, one building the answer and one sending it.
TEST_F(ServerKit, TheOrderlyEndAnswersEachStepAndEndsWithMinusOne) {
  // A round ends: "ENDPLAY" answered, sent, and the next round waits.
  s_.state = Server::kWaitEndPlay;
  EXPECT_EQ(StepEnd(&s_, ch_), 0);  // nothing held: the wait waits
  EXPECT_EQ(s_.state, Server::kWaitEndPlay);
  Deliver({{"command", "ENDPLAY"}});
  EXPECT_EQ(StepEnd(&s_, ch_), 0);
  EXPECT_EQ(s_.state, Server::kSendEndPlay);
  EXPECT_FALSE(Held());
  EXPECT_EQ(StepEnd(&s_, ch_), 0);
  EXPECT_EQ(s_.state, Server::kWaitBegin);
  EXPECT_EQ(channel_.LastSent(), (Tags{{"command", "ENDPLAYANSWER"}, {"answer", "ok"}}));

  // The player leaves in place of a round: "ENDPLAY", then "CLIENTEXIT".
  Deliver({{"command", "endplay"}});
  // PlayOrLeave looks at neither the current state nor Ready, so the test may call it directly.
  // The lower-case "endplay" matches because commands are compared without case.
  PlayOrLeave(&s_, ch_, "BET", Server::kPlay, "no such request");
  EXPECT_EQ(s_.state, Server::kSendLeave);
  EXPECT_EQ(StepEnd(&s_, ch_), 0);
  EXPECT_EQ(s_.state, Server::kWaitClientExit);
  Deliver({{"command", "CLIENTEXIT"}});
  EXPECT_EQ(StepEnd(&s_, ch_), 0);
  EXPECT_EQ(s_.state, Server::kSendClientExit);
  EXPECT_EQ(StepEnd(&s_, ch_), 0);
  EXPECT_EQ(channel_.LastSent(), (Tags{{"command", "CLIENTEXITANSWER"}, {"answer", "ok"}}));
  EXPECT_EQ(s_.state, Server::kFinish);
  // kFinish sends nothing: it moves to kEnded and returns -1, and kEnded goes on returning -1
  // without a further change.
  EXPECT_EQ(StepEnd(&s_, ch_), -1);
  EXPECT_EQ(s_.state, Server::kEnded);
  EXPECT_EQ(StepEnd(&s_, ch_), -1);
  // Two answers to "ENDPLAY" and one to "CLIENTEXIT".
  EXPECT_EQ(Sent().size(), 3u);
}

TEST_F(ServerKit, ASendStateWaitsUntilTheMainClientTakesTheMessage) {
  s_.state = Server::kSendEndPlay;
  // The test starts in the send state, so it has to build the message that the wait step would
  // have left there.
  BeginOk(ch_, "ENDPLAYANSWER");
  channel_.link.accepting = false;
  // The frame code is 0 although the send was refused; only the unchanged state tells that the
  // step must be repeated.
  EXPECT_EQ(StepEnd(&s_, ch_), 0);
  EXPECT_EQ(s_.state, Server::kSendEndPlay);
  EXPECT_TRUE(Sent().empty());
  channel_.link.accepting = true;
  // The message is not built again: the one from BeginOk goes out as soon as the client accepts
  // it.
  EXPECT_EQ(StepEnd(&s_, ch_), 0);
  EXPECT_EQ(s_.state, Server::kWaitBegin);
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(ServerKit, AWrongCommandInAnEndWaitIsAnsweredAsAFailureThenTheGameFails) {
  // Both waits take the default form, so the answer names two commands: first the wanted one with
  // "ANSWER", then the received one with "answer".
  const struct {
    int32_t wait;
    const char* wanted;
    Tags answer;
  } cases[] = {
      {Server::kWaitEndPlay,
       "ENDPLAY",
       {{"command", "ENDPLAYANSWER"},
        {"command", "BETanswer"},
        {"answer", "fail"},
        {"errormsg", "Got BET wanted ENDPLAY"}}},
      {Server::kWaitClientExit,
       "CLIENTEXIT",
       {{"command", "CLIENTEXITANSWER"},
        {"command", "BETanswer"},
        {"answer", "fail"},
        {"errormsg", "Got BET wanted CLIENTEXIT"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wanted);
    channel_.link.sent.clear();
    // Setting the state by hand also brings the record back from kFailed, where the previous case
    // left it.
    s_.state = c.wait;
    int forfeits = 0;
    Deliver({{"command", "BET"}, {"amount", "5"}});
    EXPECT_EQ(StepEnd(&s_, ch_, [&] { ++forfeits; }), 0);
    EXPECT_EQ(s_.state, Server::kSendFailure);
    EXPECT_FALSE(Held()) << "the failure releases the message";
    // Building the failure answer does not run the forfeit; it waits until the main client has
    // taken that answer.
    EXPECT_EQ(forfeits, 0);
    // The send succeeds here, and that success is what runs the forfeit. A refused send would
    // leave both the state and the count as they are.
    EXPECT_EQ(StepEnd(&s_, ch_, [&] { ++forfeits; }), 0);
    EXPECT_EQ(channel_.LastSent(), c.answer);
    EXPECT_EQ(s_.state, Server::kFailed);
    EXPECT_EQ(forfeits, 1);
    // kFailed has no branch of its own in StepEnd. It falls through to the last lines, which set
    // kFailed again and return -2, so the forfeit cannot run a second time.
    EXPECT_EQ(StepEnd(&s_, ch_, [&] { ++forfeits; }), -2);
    EXPECT_EQ(StepEnd(&s_, ch_, [&] { ++forfeits; }), -2);
    EXPECT_EQ(forfeits, 1) << "the forfeit runs once";
  }

  // With kReceivedOnly the answer starts at "HITanswer", with no "ENDPLAYANSWER" before it; the
  // error text still names the wanted command.
  ReceivedOnlyServer other;
  Deliver({{"command", "HIT"}});
  EXPECT_EQ(StepEnd(&other, ch_), 0);
  EXPECT_EQ(StepEnd(&other, ch_), 0);
  EXPECT_EQ(
      channel_.LastSent(),
      (Tags{{"command", "HITanswer"}, {"answer", "fail"}, {"errormsg", "Got HIT wanted ENDPLAY"}}));
}

TEST_F(ServerKit, AStateTheProtocolDoesNotKnowFailsAtOnceWithoutAnAnswer) {
  // 99 matches none of the end states, so StepEnd reaches its last lines in the first step. No
  // failure answer is built, and a forfeit would not run either.
  s_.state = 99;
  EXPECT_EQ(StepEnd(&s_, ch_), -2);
  EXPECT_EQ(s_.state, Server::kFailed);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ServerKit, PlayOrLeaveKeepsThePlayRequestAndRefusesAnyOther) {
  Deliver({{"command", "bet"}, {"amount", "5"}});
  PlayOrLeave(&s_, ch_, "BET", Server::kPlay, "Unexpected command");
  EXPECT_EQ(s_.state, Server::kPlay);
  EXPECT_TRUE(Held()) << "the play state reads it";

  // The play request is still held from the first half, so the test releases it as a play state
  // would before delivering the next one.
  ch_->DoneReading();
  s_.state = Server::kWaitBegin;
  Deliver({{"command", "DEAL"}});
  // No expected command is passed on, so the answer carries a single command, the received one
  // with "answer".
  PlayOrLeave(&s_, ch_, "BET", Server::kPlay, "Unexpected command");
  EXPECT_EQ(s_.state, Server::kSendFailure);
  EXPECT_FALSE(Held());
  EXPECT_EQ(StepEnd(&s_, ch_), 0);
  EXPECT_EQ(
      channel_.LastSent(),
      (Tags{{"command", "DEALanswer"}, {"answer", "fail"}, {"errormsg", "Unexpected command"}}));
}

TEST_F(ServerKit, FailuresNameTheirAnswerAndReleaseOrKeepTheMessage) {
  // Every row answers the same "BET" request, so the expected tags differ only by the helper used:
  // some name the answer themselves, others derive "BETanswer" from the message. Only the row that
  // passes Held::kKeep leaves the message held.
  const struct {
    const char* what;
    std::function<void()> fail;
    Tags answer;
    bool held;
  } cases[] = {
      // clang-format off
      {"request", [&] { Fail(&s_, ch_, "BETANSWER", "too much"); },
       {{"command", "BETANSWER"}, {"answer", "fail"}, {"errormsg", "too much"}}, false},
      {"request, kept", [&] { Fail(&s_, ch_, "BETANSWER", "too much", Held::kKeep); },
       {{"command", "BETANSWER"}, {"answer", "fail"}, {"errormsg", "too much"}}, true},
      {"account", [&] { FailDb(&s_, ch_, "BETANSWER", DB_NOT_ENOUGH_MONEY_ERR); },
       {{"command", "BETANSWER"}, {"answer", "fail"}, {"errormsg", "DB_NOT_ENOUGH_MONEY_ERR"}},
       false},
      {"unexpected", [&] { FailUnexpected(&s_, ch_, "not now"); },
       {{"command", "BETanswer"}, {"answer", "fail"}, {"errormsg", "not now"}}, false},
      {"received, after the expected",
       [&] { FailReceived(&s_, ch_, "DEALANSWER", "not now"); },
       {{"command", "DEALANSWER"}, {"command", "BETanswer"}, {"answer", "fail"},
        {"errormsg", "not now"}},
       false},
      {"wrong command", [&] { FailWrongCommand(&s_, ch_, "DEAL"); },
       {{"command", "DEALANSWER"}, {"command", "BETanswer"}, {"answer", "fail"},
        {"errormsg", "Got BET wanted DEAL"}},
       false},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the message that the kept row leaves behind; on the other passes nothing is held.
    ch_->DoneReading();
    s_.state = Server::kPlay;
    Deliver({{"command", "BET"}});
    // Answer and PlayOrLeave start the reading themselves, but the Fail helpers expect their
    // caller to have done it.
    ch_->StartReading();
    c.fail();
    EXPECT_EQ(s_.state, Server::kSendFailure);
    EXPECT_EQ(Held(), c.held);
    // Sends through SendThen directly and so checks the template that takes the record, without
    // going through StepEnd.
    EXPECT_TRUE(SendThen(ch_, &s_, Server::kFailed));
    EXPECT_EQ(channel_.LastSent(), c.answer);
  }
}

TEST_F(ServerKit, AWaitActsOnlyWithTheSlotFreeAndAMessageHeld) {
  EXPECT_FALSE(Ready(ch_));
  EXPECT_STREQ(ReceivedCommand(ch_), "");
  // A message without a command still makes the wait act. It reads as "", which matches no wanted
  // command and so ends in a failure answer.
  Deliver({{"amount", "5"}});
  EXPECT_TRUE(Ready(ch_));
  EXPECT_STREQ(ReceivedCommand(ch_), "") << "a message without a command";
  ch_->DoneReading();
  Deliver({{"command", "Bet"}});
  EXPECT_STREQ(ReceivedCommand(ch_), "Bet");
  EXPECT_TRUE(SameText(ReceivedCommand(ch_), "BET"));
  // The whole text has to match; a common beginning is not enough.
  EXPECT_FALSE(SameText("BET", "BETS"));
  // A message of its own still on its way: the slot is busy.
  channel_.link.accepting = false;
  BeginOk(ch_, "X");
  // The refused send leaves the slot busy. "Bet" is still held, so the slot alone makes Ready
  // false.
  ch_->Send();
  EXPECT_FALSE(Ready(ch_));
}

TEST_F(ServerKit, AmountsGoOutAsDollarsInTheNumberForm) {
  BeginOk(ch_, "PAYOUT");
  // 1234 cents is 12.34 dollars, and "%f" writes six decimals: "12.340000". The sign is kept, so
  // -5 cents goes out as "-0.050000".
  AddCents(ch_, "win", 1234);
  AddCents(ch_, "loss", -5);
  AddNumber(ch_, "odds", 1.5);
  AddValue(ch_, "hand", "pair");
  ASSERT_TRUE(ch_->Send());
  EXPECT_EQ(channel_.LastSent(), (Tags{{"command", "PAYOUT"},
                                       {"answer", "ok"},
                                       {"win", "12.340000"},
                                       {"loss", "-0.050000"},
                                       {"odds", "1.500000"},
                                       {"hand", "pair"}}));
}

// BookNet changes the global accountBalance, so it is put back after the test.
class BookNetTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = accountBalance; }
  void TearDown() override { accountBalance = saved_; }
  double saved_ = 0;
};

TEST_F(BookNetTest, CreditsADebitsOrLeavesTheBalanceInOneCall) {
  // The two large debits stand on either side of the limit: with 100.00 in the account, 100.01 is
  // refused and changes nothing, while exactly 100.00 is booked and leaves 0.
  const struct {
    Cents net;
    double before, after;
    int code;
  } cases[] = {
      {2550, 100, 125.5, DB_OK},
      {-2550, 100, 74.5, DB_OK},
      {0, 100, 100, DB_OK},
      {-10001, 100, 100, DB_NOT_ENOUGH_MONEY_ERR},  // a debit past the balance books nothing
      {-10000, 100, 0, DB_OK},
  };
  for (const auto& c : cases) {
    accountBalance = c.before;
    EXPECT_EQ(BookNet(1, c.net), c.code) << c.net;
    EXPECT_DOUBLE_EQ(accountBalance, c.after) << c.net;
  }
}

// The shared states stand at the numbers the records save: the opening's 0
// to 3, the two "ENDPLAY" states from WaitEndPlay, the seven closing ones from
// SendLeave; the gaps are the game's own. The ends list them in their order.
TEST(SharedStates, NumberTheSavedStatesAndLeaveTheGapsToTheGame) {
  using States = SharedStates<12, 16, WrongCommand::kReceivedOnly>;
  // Checked while compiling, so a shifted number stops the build. With 12 and 16 the gaps left to
  // the game are 4 to 11 and 14 to 15.
  static_assert(States::kWaitBeginPlay == 2 && States::kSendEndPlay == 13);
  static_assert(States::kWaitClientExit == 17 && States::kFailed == 22);
  // Runs one number past each end of the table, so -1 and 23 must be refused as well as the gaps.
  for (int32_t state = -1; state <= 23; ++state) {
    const bool shared =
        (state >= 0 && state <= 3) || state == 12 || state == 13 || (state >= 16 && state <= 22);
    EXPECT_EQ(States::Holds(state), shared) << state;
  }
  constexpr EndStates e = States::kEnds;
  const std::vector<int32_t> ends = {
      e.waitEndPlay,    e.sendEndPlay, e.waitBeginPlay, e.sendLeave, e.waitClientExit,
      e.sendClientExit, e.finish,      e.sendFailure,   e.ended,     e.failed};
  // The begin wait, 2, stands third among the closing numbers, because EndStates lists it where
  // the next round starts.
  EXPECT_EQ(ends, (std::vector<int32_t>{12, 13, 2, 16, 17, 18, 19, 20, 21, 22}));
  EXPECT_EQ(e.wrongCommand, WrongCommand::kReceivedOnly);
  // The outer parentheses keep the comma between the template arguments from splitting the macro's
  // arguments. 10 is also a permitted SendLeave for 7, as it lies above 8, the second "ENDPLAY"
  // state.
  EXPECT_EQ((SharedStates<7, 10>::kEnds.wrongCommand), WrongCommand::kWantedFirst);
}

TEST(GameNameField, WrittenWithItsEndAndReadOnlyWhenItIsTheGames) {
  char name[kGameNameSize] = {};
  // Fills the array to its last byte with no closing 0, the case in which WriteGameName has to cut
  // the name.
  std::memset(name, 'A', sizeof name);
  uint8_t field[kGameNameSize];
  WriteGameName(name, field);
  EXPECT_EQ(field[kGameNameSize - 1], 0) << "the last byte always ends it";

  // The rest of the array is zero-filled by the initializer, so the field holds "PG" followed by
  // zeros.
  const char written[kGameNameSize] = "PG";
  WriteGameName(written, field);
  char read[kGameNameSize];
  EXPECT_TRUE(ReadGameName(field, "PG", read));
  EXPECT_STREQ(read, "PG");
  EXPECT_FALSE(ReadGameName(field, "BJ", read));
  EXPECT_FALSE(ReadGameName(field, "pg", read)) << "the code's case counts";
  // With no 0 in the field, ReadGameName has to refuse on length before it compares the text.
  std::memset(field, 'P', sizeof field);
  EXPECT_FALSE(ReadGameName(field, "PPPPPPPPPPPPPPPP", read)) << "no end inside the field";
}

class LoadServerRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::ClearRecordedBoxes(); }
  // A saved record of the layout: the game's name at its place, then bytes.
  static std::vector<uint8_t> Saved(const char* name) {
    // The 0x5A fill also reaches the last byte, which is the mark TakeIfMarked looks for.
    std::vector<uint8_t> data(kLayout.size, 0x5A);
    std::memset(data.data() + kLayout.gameNameOffset, 0, kGameNameSize);
    // Copies the name without its closing 0; the cleared field around it supplies that.
    std::memcpy(data.data() + kLayout.gameNameOffset, name, std::strlen(name));
    return data;
  }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : platform::RecordedBoxes()) texts.push_back(box.text);
    return texts;
  }
  static constexpr ServerRecordLayout kLayout = {64, 0, 8, "PGDATA"};
  static constexpr const char* kInvalidBox =
      "Playback error: error: 0 Userid: 1 Game: PG, dbindex: 0\n"
      "GameServerLoad: data read is invalid (trying to load game data)";
  // Gives each test a work folder of its own for the record file it writes.
  record_file_test::TempWorkDir folder_;
};

struct Taken {
  std::vector<uint8_t> bytes;
};

// The size is checked before the last byte is read, so empty data is refused without touching it.
// taken is filled only on success, which lets the tests see that a refusal changes nothing.
bool TakeIfMarked(const uint8_t* data, size_t size, Taken* taken) {
  if (size < 1 || data[size - 1] != 0x5A) return false;
  taken->bytes.assign(data, data + size);
  return true;
}

TEST_F(LoadServerRecordTest, HandsTheSavedBytesToTheGamesReader) {
  const std::vector<uint8_t> saved = Saved("PG");
  record_file_test::RecordFileBytes().Add(1, "PG", "PGDATA", 0, saved).Write();
  Taken taken;
  // Passing a plain function and a pointer picks the template overload, which wraps both in a
  // lambda for the std::function one.
  EXPECT_EQ(LoadServerRecord(kLayout, 1, "PG", TakeIfMarked, &taken, InvalidRecord::kReport),
            DB_OK);
  EXPECT_EQ(taken.bytes, saved);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(LoadServerRecordTest, ARecordTheReaderRefusesIsInvalidAndReportedWhenAsked) {
  std::vector<uint8_t> saved = Saved("PG");
  // Only the reader's mark is spoiled. Size and game name still fit, so the record file accepts
  // the record and the refusal comes from TakeIfMarked.
  saved.back() = 0;
  record_file_test::RecordFileBytes().Add(1, "PG", "PGDATA", 0, saved).Write();
  for (InvalidRecord invalid : {InvalidRecord::kSilent, InvalidRecord::kReport}) {
    // Without this, a box from an earlier pass could be counted in a later one.
    platform::ClearRecordedBoxes();
    Taken taken;
    EXPECT_EQ(LoadServerRecord(kLayout, 1, "PG", TakeIfMarked, &taken, invalid),
              DB_INVALID_DATA_ERR);
    EXPECT_TRUE(taken.bytes.empty());
    EXPECT_EQ(Boxes(), invalid == InvalidRecord::kReport ? std::vector<std::string>{kInvalidBox}
                                                         : std::vector<std::string>{});
  }
}

TEST_F(LoadServerRecordTest, ARecordTheFileRefusesNeverReachesTheReader) {
  // The rows fail in turn on the key, on the game's name inside the data, and on a length one byte
  // below the layout's size.
  const struct {
    const char* what;
    std::vector<uint8_t> data;
    const char* key;
    int code;
  } cases[] = {
      {"no record", Saved("PG"), "XXDATA", DB_NO_RECORD_ERR},
      {"another game's name", Saved("BJ"), "PGDATA", DB_INVALID_DATA_ERR},
      {"short", std::vector<uint8_t>(kLayout.size - 1, 0x5A), "PGDATA", DB_INVALID_DATA_ERR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::ClearRecordedBoxes();
    record_file_test::RecordFileBytes().Add(1, "PG", c.key, 0, c.data).Write();
    int reads = 0;
    EXPECT_EQ(LoadServerRecord(
                  kLayout, 1, "PG", [&](const uint8_t*, size_t) { return ++reads, true; },
                  InvalidRecord::kReport),
              c.code);
    EXPECT_EQ(reads, 0);
    // Although kReport is asked for, LoadServerRecord returns at the failed load and adds no
    // second box.
    EXPECT_EQ(Boxes().size(), 1u) << "the record file's own report, once";
  }
}

}  // namespace
}  // namespace server_kit
