// The server's opening exchange filled from a table: the hello answered with
// the balance and the game's tags, the round's begin, the wait for the
// round's request, and each failure answer.
#include "shell/kits/server_exchanges.h"

#include <gtest/gtest.h>

#include "platform/platform_test_support.h"
#include "shell/account/account.h"
#include "shell/restore/playback_test_support.h"

namespace server_kit {
namespace {

using playback_test::Tags;

// Meets the ServerRecord concept with an int32_t `state` and `kEnds`. The other fields either
// steer the callbacks below (initCode, refusal) or keep what they were handed (initBalance,
// roundBalance, rounds), so a test can look at both sides of a step.
struct Server {
  // clang-format off
  enum : int32_t { kWaitInit = 0, kSendInit, kWaitBegin, kSendBegin, kWaitPlay, kPlay,
                   // The jump to 20 keeps the end states apart from the opening's 0 to 5:
                   // kSendFailure comes to 26, kEnded to 27 and kFailed to 28.
                   kWaitEndPlay = 20, kSendEndPlay, kSendLeave, kWaitClientExit,
                   kSendClientExit, kFinish, kSendFailure, kEnded, kFailed };
  // Filled by position, so the order is that of EndStates and not of the enum: kWaitBegin stands
  // third, as the state a finished round returns to. The wrong-command form is left out and stays
  // kWantedFirst.
  static constexpr EndStates kEnds = {kWaitEndPlay, kSendEndPlay, kWaitBegin, kSendLeave,
                                      kWaitClientExit, kSendClientExit, kFinish, kSendFailure,
                                      kEnded, kFailed};
  // clang-format on
  int32_t state = kWaitInit;
  int initCode = DB_OK;  // what the game's init read answers
  double initBalance = -1;
  // Starts at -1 so that a balance of 0 handed to BeginRound can be told from no call at all.
  double roundBalance = -1;
  int rounds = 0;
  const char* refusal = nullptr;  // what the game's round set-up answers
};

// The balance is noted before the code is returned, so it is recorded for a failing init as well.
int ReadInit(Server* s, int, double balance) {
  s->initBalance = balance;
  return s->initCode;
}
// Appends to the answer being built, which is why MINBET follows MONEYAMOUNT in the expected tags.
void AddTags(const Server*, CComm* ch) { AddValue(ch, "MINBET", "5.000000"); }
// Null means the round is set up; a text refuses it and becomes the errormsg. The count goes up
// only after the refusal check, so rounds == 0 proves that no round was set up.
const char* BeginRound(Server* s, double balance) {
  s->roundBalance = balance;
  if (s->refusal) return s->refusal;
  ++s->rounds;
  return nullptr;
}

// Leaves held, dbNames and beginBalance at their defaults, which the tests below pin: a failure
// releases the message, DB_NO_PROPERTY_ERR reads "UNKNOWN DB ERROR", and the begin answer carries
// the balance. The opening does not list kWaitBegin; that state stands in kEnds.
constexpr ServerExchanges<Server> kTable = {
    .opening = {Server::kWaitInit, Server::kSendInit, Server::kSendBegin, Server::kWaitPlay,
                Server::kPlay},
    .playCommand = "DEAL",
    .playOrLeaveText = "Expected DEAL/ENDPLAY command at this point",
    .readInit = ReadInit,
    .addInitTags = AddTags,
    .beginRound = BeginRound,
};
// A game whose begin answer carries no balance and whose failures keep the
// received message, naming DB_NO_PROPERTY_ERR.
constexpr ServerExchanges<Server> kKeeping = {
    .opening = kTable.opening,
    .playCommand = "DEAL",
    .playOrLeaveText = "Expected DEAL/ENDPLAY command at this point",
    .held = Held::kKeep,
    .dbNames = DbNames::kWithNoProperty,
    .beginBalance = BeginBalance::kNone,
    .readInit = ReadInit,
    .beginRound = BeginRound,
};

// A game that names the account codes its own way.
const char* OwnDbName(int code) { return code == -9 ? "A game is already running" : "own name"; }
// Sets dbErrorName besides dbNames. The -9 case expects the function's text, so the game's own
// naming wins over the chosen set.
constexpr ServerExchanges<Server> kOwnNames = {
    .opening = kTable.opening,
    .playCommand = "DEAL",
    .playOrLeaveText = "Expected DEAL/ENDPLAY command at this point",
    .dbNames = DbNames::kWithNoProperty,
    .readInit = ReadInit,
    .dbErrorName = OwnDbName,
};

// accountBalance is a global shared with other tests, so the fixture saves it and puts it back
// after each one.
class ServerExchangesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ClearRecordedBoxes();
    saved_ = accountBalance;
    accountBalance = 120.5;
  }
  void TearDown() override { accountBalance = saved_; }
  // ASSERT_EQ needs a void function, and a failure leaves only this helper: the calling test goes
  // on.
  void Deliver(const Tags& tags) { ASSERT_EQ(channel_.Deliver(tags), 1); }
  // Runs one frame. A request takes two of them, one to read it and build the answer and one to
  // send it, so the tests call this once for each state change.
  int Step(const ServerExchanges<Server>& t = kTable) {
    return StepExchanges(&s_, &channel_.comm, 1, t);
  }

  playback_test::TestChannel channel_;
  Server s_;
  double saved_ = 0;
};

TEST_F(ServerExchangesTest, TheOpeningAnswersTheHelloAndTheBeginThenWaitsForTheRound) {
  EXPECT_EQ(Step(), 0) << "nothing held: the wait waits";
  EXPECT_EQ(s_.state, Server::kWaitInit);
  Deliver({{"command", "CLIENTINIT"}});
  // The balance is read and the answer built in this step, but nothing is sent until the next one.
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(s_.state, Server::kSendInit);
  EXPECT_DOUBLE_EQ(s_.initBalance, 120.5);
  // The hello is already released while its answer still waits to go out.
  EXPECT_EQ(channel_.comm.recvAllocated, RECV_EMPTY);
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(s_.state, Server::kWaitBegin);
  EXPECT_EQ(channel_.LastSent(), (Tags{{"command", "CLIENTINITANSWER"},
                                       {"answer", "ok"},
                                       {"MONEYAMOUNT", "120.500000"},
                                       {"MINBET", "5.000000"}}));

  Deliver({{"command", "BEGINPLAY"}});
  // The round is set up in the wait step, before the answer is sent, so the count is 1 here.
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(s_.state, Server::kSendBegin);
  EXPECT_EQ(s_.rounds, 1);
  EXPECT_DOUBLE_EQ(s_.roundBalance, 120.5);
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(s_.state, Server::kWaitPlay);
  EXPECT_EQ(
      channel_.LastSent(),
      (Tags{{"command", "BEGINPLAYANSWER"}, {"answer", "ok"}, {"MONEYAMOUNT", "120.500000"}}));

  Deliver({{"command", "DEAL"}, {"BETS", "5"}});
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(s_.state, Server::kPlay);
  // The play state still has to read the BETS tag, so releasing the request here would lose the
  // bet.
  EXPECT_EQ(channel_.comm.recvAllocated, RECV_HELD) << "the round's request stays held";
}

TEST_F(ServerExchangesTest, ABeginWithoutBalanceAnswersOkAlone) {
  s_.state = Server::kWaitBegin;
  Deliver({{"command", "BEGINPLAY"}});
  Step(kKeeping);
  Step(kKeeping);
  EXPECT_EQ(channel_.LastSent(), (Tags{{"command", "BEGINPLAYANSWER"}, {"answer", "ok"}}));
  // With BeginBalance::kNone the game is handed 0 and not the account's 120.5; the starting -1
  // would show if BeginRound had not run.
  EXPECT_DOUBLE_EQ(s_.roundBalance, 0);
}

TEST_F(ServerExchangesTest, EachOpeningFailureIsAnsweredThenEndsTheGame) {
  // The rows give the start state, the request, the table in use and the full answer. refusal has
  // a default, so only the last row names it. Rows 2 and 3 send the same account code through two
  // tables and differ only in its name and in whether the message stays held.
  const struct {
    const char* what;
    int32_t at;
    Tags request;
    int initCode;
    const ServerExchanges<Server>* table;
    Tags answer;
    bool keptHeld;
    const char* refusal = nullptr;
  } cases[] = {
      {"another command than the hello",
       Server::kWaitInit,
       {{"command", "BEGINPLAY"}},
       DB_OK,
       &kTable,
       {{"command", "CLIENTINITANSWER"},
        {"command", "BEGINPLAYanswer"},
        {"answer", "fail"},
        {"errormsg", "Got BEGINPLAY wanted CLIENTINIT"}},
       false},
      {"an account error of the hello",
       Server::kWaitInit,
       {{"command", "CLIENTINIT"}},
       DB_NO_PROPERTY_ERR,
       &kTable,
       {{"command", "CLIENTINITANSWER"}, {"answer", "fail"}, {"errormsg", "UNKNOWN DB ERROR"}},
       false},
      {"the same, named and kept",
       Server::kWaitInit,
       {{"command", "CLIENTINIT"}},
       DB_NO_PROPERTY_ERR,
       &kKeeping,
       {{"command", "CLIENTINITANSWER"}, {"answer", "fail"}, {"errormsg", "DB_NO_PROPERTY_ERR"}},
       true},
      {"an account error named by the game",
       Server::kWaitInit,
       {{"command", "CLIENTINIT"}},
       -9,
       &kOwnNames,
       {{"command", "CLIENTINITANSWER"},
        {"answer", "fail"},
        {"errormsg", "A game is already running"}},
       false},
      {"another command than the begin",
       Server::kWaitBegin,
       {{"command", "DEAL"}},
       DB_OK,
       &kKeeping,
       {{"command", "BEGINPLAYANSWER"},
        {"command", "DEALanswer"},
        {"answer", "fail"},
        {"errormsg", "Got DEAL wanted BEGINPLAY"}},
       true},
      {"another request than the round's",
       Server::kWaitPlay,
       {{"command", "SPIN"}},
       DB_OK,
       &kTable,
       {{"command", "SPINanswer"},
        {"answer", "fail"},
        {"errormsg", "Expected DEAL/ENDPLAY command at this point"}},
       false},
      // clang-format off
      {"a round the game cannot set up", Server::kWaitBegin, {{"command", "BEGINPLAY"}}, DB_OK,
       &kKeeping, {{"command", "BEGINPLAYANSWER"}, {"answer", "fail"}, {"errormsg", "no deck"}},
       true, "no deck"},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A case that keeps its message leaves it held, so it is released here before the next request
    // is delivered.
    channel_.comm.DoneReading();
    // The whole record is reset first; state, initCode and refusal must be set after this line or
    // they would be lost.
    s_ = Server{};
    s_.state = c.at;
    s_.initCode = c.initCode;
    s_.refusal = c.refusal;
    Deliver(c.request);
    // The first step only builds the failure answer, the second sends it, and from the third on
    // the game reports -2.
    EXPECT_EQ(Step(*c.table), 0);
    EXPECT_EQ(s_.state, Server::kSendFailure);
    EXPECT_EQ(channel_.comm.recvAllocated, c.keptHeld ? RECV_HELD : RECV_EMPTY);
    EXPECT_EQ(s_.rounds, 0) << "no round is set up";
    EXPECT_EQ(Step(*c.table), 0);
    EXPECT_EQ(s_.state, Server::kFailed);
    EXPECT_EQ(channel_.LastSent(), c.answer);
    EXPECT_EQ(Step(*c.table), -2);
  }
}

}  // namespace
}  // namespace server_kit
