// The Craps server protocol driven by a scripted client: whole sessions with
// fixed dice, every failure answer, limits at their edges, quits with and
// without forfeit.
#include "games/craps/craps_server.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "platform/platform.h"
#include "shell/account/account.h"
#include "tests/server_harness/answer_checks.h"
#include "tests/server_harness/server_harness.h"

namespace craps {
namespace {

using harness::Message;
using harness::MessageText;
using namespace harness::client_texts;

// Seeds the generator so that the next roll shows d1 and d2.
void FixDice(int d1, int d2) {
  // Tries seeds until the first two draws give the wanted dice. This holds only while the server
  // rolls with the same formula, first die first, and nothing else draws in between.
  for (unsigned seed = 1; seed < 100000; ++seed) {
    CrtSrand(seed);
    const int a = CrtRand() % 6 + 1;
    const int b = CrtRand() % 6 + 1;
    if (a == d1 && b == d2) {
      // The search has used up two draws, so the seed is set again to put them back in front of
      // the roll.
      CrtSrand(seed);
      return;
    }
  }
  FAIL() << "no seed for " << d1 << "," << d2;
}

std::string Roll(const char* bets) { return MessageText({{"command", "ROLLDICE"}, {"BET", bets}}); }
const std::string kSendResult = MessageText({{"command", "SENDRESULT"}, {"RESULT", ""}});
std::string Quit(const char* flag) {
  return MessageText({{"command", "ENDPLAY"}, {"QUITFLAG", flag}});
}

class CrapsServerTest : public ::testing::Test {
 protected:
  // The balance is not a member of the fixture, so bookings of an earlier test would carry over
  // without this.
  void SetUp() override { accountBalance = 3000.0; }

  // "CLIENTINIT" and the first "BEGINPLAY" with the dice fixed.
  void Open(int d1, int d2) {
    ASSERT_STREQ(h.Exchange(kClientInit).Get("answer"), "ok");
    Begin(d1, d2);
  }
  void Begin(int d1, int d2) {
    // Done before the command is sent, so that whatever the server draws from here on starts at
    // the chosen seed.
    FixDice(d1, d2);
    ASSERT_STREQ(h.Exchange(kBeginPlay).Get("answer"), "ok");
  }
  // One whole roll: the bet list, its answer, the result, "ENDPLAY".
  std::string PlayRoll(const char* bets) {
    // Expects the server to be waiting for a roll and leaves it waiting for the next "BEGINPLAY".
    // The checks are EXPECT ones because ASSERT cannot be used in a function that returns a value.
    Message answer = h.Exchange(Roll(bets));
    EXPECT_STREQ(answer.Get("command"), "BETANSWER");
    EXPECT_STREQ(answer.Get("answer"), "ok")
        << (answer.Get("errormsg") ? answer.Get("errormsg") : "");
    Message data = h.Exchange(kSendResult);
    EXPECT_STREQ(data.Get("command"), "BETDATA");
    // A missing tag gives a null pointer, which must not reach the string constructor.
    const std::string result = data.Get("RESULT") ? data.Get("RESULT") : "";
    EXPECT_STREQ(h.Exchange(kEndPlay).Get("answer"), "ok");
    return result;
  }
  // Sends a text and expects the fatal failure answer with its text.
  void ExpectFailure(const std::string& text, const char* command, const char* errormsg) {
    harness::ExpectFailure(h, text, command, errormsg);
    EXPECT_EQ(s.state, kFailed);
  }

  // Declared before the harness, whose callback works on it, so it is also destroyed after it.
  CrapsServerState s;
  harness::ServerHarness h{[this](CComm* c) { return CrapsServerProtocol(&s, c, 1); }};
};

TEST_F(CrapsServerTest, WholeSessionRollsBooksAndExits) {
  Message init = h.Exchange(kClientInit);
  EXPECT_STREQ(init.Get("command"), "CLIENTINITANSWER");
  EXPECT_STREQ(init.Get("MONEYAMOUNT"), "3000.000000");
  EXPECT_STREQ(init.Get("MINBET"), "5.000000");
  EXPECT_STREQ(init.Get("MAXODDS"), "3.000000");
  EXPECT_STREQ(init.Get("SIXOREIGHTCRAPS"), "50.000000");
  // The limits go out in the order the client reads them.
  const char* order[] = {
      "command",          "answer",         "MONEYAMOUNT",    "MINBET",   "MAXBET",
      "MAXODDS",          "MAXTABLE",       "MINBETPROP",     "ANYCRAPS", "THREEORELEVENCRAPS",
      "TWOORTWELVECRAPS", "FOURORTENCRAPS", "SIXOREIGHTCRAPS"};
  // Must stop the test on a mismatch, since the loop below indexes the tags by position.
  ASSERT_EQ(init.tags.size(), std::size(order));
  for (size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(init.tags[i].first, order[i]);

  // Come-out 7: Passline $10 paid 20, Field $5 lost.
  Begin(3, 4);
  // An index takes two characters, padded with "@", and the amount follows at once: "325.00$" is
  // bet 32 with 5.00. In the result -2 marks a lost bet, and the numbers after "#" begin with the
  // dice, the point and the come-out flag. The balance moves by 20 - 10 - 5 = 5.
  EXPECT_EQ(PlayRoll("0@10.00$325.00$#1000"),
            "0@20.000000$32-2.000000$#3,4,0,1,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_DOUBLE_EQ(accountBalance, 3005.0);

  // Point 6 set; Place 4 $3 stays working on the point.
  Begin(2, 4);
  // The result -1 means that the Passline stays. A standing stake is not debited, so the balance
  // does not move.
  EXPECT_EQ(PlayRoll("0@10.00$#0000"), "0@-1.000000$#2,4,6,0,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_DOUBLE_EQ(accountBalance, 3005.0);

  // Point made with a Place 4 of $5 that stays and Passline Odds paid exactly.
  Begin(4, 2);
  EXPECT_EQ(PlayRoll("0@10.00$1@5.00$33"  // Place Win 4 $5
                     "5.00$#0000"),
            "0@20.000000$1@11.000000$33-1.000000$#4,2,0,1,0,0,0,0,0,0,0,0,0,0,0,0");
  // Passline nets 10; the odds on 6 return 11 for 5 (net 6).
  EXPECT_DOUBLE_EQ(accountBalance, 3005.0 + 10.0 + 6.0);

  // The point was made, so no contract bet is left and a quit without forfeit is accepted,
  // although the Place bet still stands.
  EXPECT_STREQ(h.Exchange(kBeginPlay).Get("answer"), "ok");
  EXPECT_STREQ(h.Exchange(Quit("0")).Get("answer"), "ok");
  harness::ExpectClientExit(h);
  EXPECT_EQ(h.Run(1), -1);
}

TEST_F(CrapsServerTest, PlaceFourPaysNineToFiveExactly) {
  // Place Win 4 of $45 pays 45 + 81.00 = 126.00, not 125.90.
  Open(2, 2);
  PlayRoll("0@10.00$#0000");  // point 4
  Begin(3, 1);
  // "3345.00$" is bet 33 with 45.00. In cents the win is 4500 * 9 / 5 = 8100, with no rounding on
  // the way.
  EXPECT_EQ(PlayRoll("0@10.00$3345.00$#0000"),
            "0@20.000000$33126.000000$#3,1,0,1,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_DOUBLE_EQ(accountBalance, 3000.0 + 10.0 + 81.0);
}

TEST_F(CrapsServerTest, AnswerIsOfferedAgainUntilTaken) {
  harness::ExpectAnswerRefused(h, kClientInit);
  EXPECT_STREQ(h.NextAnswer().Get("command"), "CLIENTINITANSWER");
  // A refused offer costs nothing: once the answer is taken, the server stands where it would
  // after a first-time success.
  EXPECT_EQ(s.state, kWaitBeginPlay);
}

TEST_F(CrapsServerTest, WrongCommandInWaitStates) {
  // The answer is named after the command that was wanted, not the one that came.
  ExpectFailure(kBeginPlay, "CLIENTINITANSWER", "Got BEGINPLAY wanted CLIENTINIT");
}

TEST_F(CrapsServerTest, WrongCommandAfterInit) {
  ASSERT_STREQ(h.Exchange(kClientInit).Get("answer"), "ok");
  Message answer = h.Exchange(kEndPlay);
  // Here the answer carries the command tag twice, the second built from the command received, so
  // it is checked by position.
  EXPECT_EQ(answer.Count("command"), 2);
  EXPECT_EQ(answer.tags[1].second, "ENDPLAYanswer");
  EXPECT_STREQ(answer.Get("errormsg"), "Got ENDPLAY wanted BEGINPLAY");
  EXPECT_EQ(h.Run(3), -2);
}

TEST_F(CrapsServerTest, AccountFailureAtInitNamesTheCode) {
  // User 0 is unknown to the account: the limits cannot be read.
  harness::ServerHarness run{[this](CComm* c) { return CrapsServerProtocol(&s, c, 0); }};
  harness::ExpectFailure(run, kClientInit, "CLIENTINITANSWER", "DB_INVALID_DATA_ERR");
}

TEST_F(CrapsServerTest, WrongCommandAfterTheRollAndAfterTheQuit) {
  Open(3, 4);
  ASSERT_STREQ(h.Exchange(Roll("3210.00$#0000")).Get("answer"), "ok");
  ASSERT_FALSE(h.Exchange(kSendResult).empty());
  Message answer = h.Exchange(kBeginPlay);
  EXPECT_STREQ(answer.Get("command"), "ENDPLAYANSWER");
  EXPECT_STREQ(answer.Get("errormsg"), "Got BEGINPLAY wanted ENDPLAY");
  EXPECT_EQ(h.Run(3), -2);

  // The first server has ended with a fatal error, so the wait after a quit needs a new one.
  CrapsServerState other;
  harness::ServerHarness run{[&other](CComm* c) { return CrapsServerProtocol(&other, c, 1); }};
  ASSERT_STREQ(run.Exchange(kClientInit).Get("answer"), "ok");
  ASSERT_STREQ(run.Exchange(kBeginPlay).Get("answer"), "ok");
  ASSERT_STREQ(run.Exchange(Quit("0")).Get("answer"), "ok");
  answer = run.Exchange(kBeginPlay);
  EXPECT_STREQ(answer.Get("command"), "CLIENTEXITANSWER");
  EXPECT_STREQ(answer.Get("errormsg"), "Got BEGINPLAY wanted CLIENTEXIT");
  EXPECT_EQ(run.Run(3), -2);
}

TEST_F(CrapsServerTest, RollStateRefusesOtherCommandsAndQuitWithoutFlag) {
  Open(1, 1);
  ExpectFailure(kClientExit, "CLIENTEXITanswer", kExpectedRollOrEndText);
}

TEST_F(CrapsServerTest, EndPlayWithoutQuitFlag) {
  Open(1, 1);
  // The same text is valid after a roll, where it closes the round; in place of a roll it means a
  // quit and needs the flag.
  ExpectFailure(kEndPlay, "ENDPLAYANSWER", kExpectedQuitFlagText);
}

// Every malformed list is refused before anything is booked.
TEST_F(CrapsServerTest, MalformedBetListsAreRefused) {
  struct Case {
    const char* bets;
    const char* errormsg;
  };
  // The error depends on where reading stops. After a "$" either another index or the tail must
  // follow, so a list without a tail is an index error, while a short or wrong tail counts as an
  // amount error. "1e2" is refused although it would be whole cents.
  const Case cases[] = {
      // clang-format off
      {"67" "5.00$#0000", kBadBetIndexText},         // index above 66
      {"99" "5.00$#0000", kBadBetIndexText},
      {"-1" "5.00$#0000", kBadBetIndexText},
      {"0@5.00$0@5.00$#0000", kBadBetIndexText},     // duplicate
      {"0@5.00$", kBadBetIndexText},                 // no tail
      // clang-format on
      {"", kBadBetIndexText},
      {"0@5.00", kBadBetAmountText},  // no "$"
      {"0@-5.00$#0000", kBadBetAmountText},
      {"0@0.00$#0000", kBadBetAmountText},
      {"0@nan$#0000", kBadBetAmountText},
      {"0@inf$#0000", kBadBetAmountText},
      {"0@5.005$#0000", kBadBetAmountText},  // not whole cents
      {"0@1e2$#0000", kBadBetAmountText},
      {"0@$#0000", kBadBetAmountText},
      {"0@5.00$#00", kBadBetAmountText},  // short tail
      {"0@5.00$#0020", kBadBetAmountText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bets);
    CrapsServerState fresh;
    // The new harness works on the same member, so the failed state of the previous case has to be
    // cleared.
    s = fresh;
    accountBalance = 3000.0;
    harness::ServerHarness run{[this](CComm* ch) { return CrapsServerProtocol(&s, ch, 1); }};
    ASSERT_STREQ(run.Exchange(kClientInit).Get("answer"), "ok");
    ASSERT_STREQ(run.Exchange(kBeginPlay).Get("answer"), "ok");
    harness::ExpectFailure(run, Roll(c.bets), "BETANSWER", c.errormsg);
    EXPECT_DOUBLE_EQ(accountBalance, 3000.0);
  }
}

TEST_F(CrapsServerTest, ParserReadsLongAmountsAndTail) {
  // Left unset on purpose of the check below: that stakes[1] is 0 depends on the parser filling
  // the slots the list does not name.
  Cents stakes[kBetSlots];
  int working[4];
  ASSERT_EQ(ParseBetList("0@1234.50$66"
                         "2.00$#1010",
                         stakes, working),
            BetListError::kNone);
  // 1234.50 is 123450 cents; the second entry is index 66 with 2.00, the highest index allowed.
  EXPECT_EQ(stakes[0], 123450);
  EXPECT_EQ(stakes[66], 200);
  EXPECT_EQ(stakes[1], 0);
  EXPECT_EQ(working[0], 1);
  EXPECT_EQ(working[1], 0);
  EXPECT_EQ(working[2], 1);
  EXPECT_EQ(working[3], 0);
}

// The limits at their edges: maxBet 500, minBet 5, minBetProp 2, Horn 2 at 17.
TEST_F(CrapsServerTest, LimitsAtTheirEdges) {
  struct Case {
    const char* bets;
    bool accepted;
  };
  // Each limit is tried at its edge and one cent past it: bet 32 at 500.00 and 500.01, and at 5.00
  // and 4.99; bet 57 at 2.00 and 1.99; bet 62 at 17.00 and 17.01.
  const Case cases[] = {
      {"32500.00$#0000", true}, {"32500.01$#0000", false}, {"325.00$#0000", true},
      {"324.99$#0000", false},  {"572.00$#0000", true},    {"571.99$#0000", false},
      {"6217.00$#0000", true},  {"6217.01$#0000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bets);
    // The balance needs no reset here, because every session stops at the bet answer, before
    // anything is booked.
    s = CrapsServerState{};
    harness::ServerHarness run{[this](CComm* ch) { return CrapsServerProtocol(&s, ch, 1); }};
    ASSERT_STREQ(run.Exchange(kClientInit).Get("answer"), "ok");
    ASSERT_STREQ(run.Exchange(kBeginPlay).Get("answer"), "ok");
    Message answer = run.Exchange(Roll(c.bets));
    EXPECT_STREQ(answer.Get("answer"), c.accepted ? "ok" : "fail");
    if (!c.accepted) {
      EXPECT_STREQ(answer.Get("errormsg"), kInvalidBetText);
    }
  }
}

TEST_F(CrapsServerTest, BetsAboveTheBalanceAreRefused) {
  accountBalance = 20.0;
  ASSERT_STREQ(h.Exchange(kClientInit).Get("answer"), "ok");
  ASSERT_STREQ(h.Exchange(kBeginPlay).Get("answer"), "ok");
  // Each bet would fit the balance alone; the sum, 15 + 10 = 25 against 20, is what is refused.
  ExpectFailure(Roll("0@15.00$3210.00$#0000"), "BETANSWER", kInvalidBetText);
  EXPECT_DOUBLE_EQ(accountBalance, 20.0);
}

TEST_F(CrapsServerTest, FailedBookingSendsDbErrorAndBooksNothing) {
  Open(3, 4);  // a 7: the Field loses
  ASSERT_STREQ(h.Exchange(Roll("3210.00$#0000")).Get("answer"), "ok");
  // Changed between the bet answer and the settlement, so the list has passed its check and the
  // loss of 10 fails at the booking.
  accountBalance = 4.0;  // the balance fell below the loss since the check
  Message data = h.Exchange(kSendResult);
  EXPECT_STREQ(data.Get("command"), "BETDATA");
  EXPECT_STREQ(data.Get("answer"), "dberror");
  EXPECT_STREQ(data.Get("errormsg"), "DB_NOT_ENOUGH_MONEY_ERR");
  // No result may reach the client for a roll that was not booked.
  EXPECT_EQ(data.Get("RESULT"), nullptr);
  EXPECT_EQ(h.Run(3), -2);
  EXPECT_DOUBLE_EQ(accountBalance, 4.0);
}

TEST_F(CrapsServerTest, PointOnKeepsPassLineAndCapsDontPass) {
  struct Case {
    const char* bets;
    bool accepted;
  };
  // With a point on, the Passline must keep its exact stake, while Don't Pass may be lowered but
  // not raised.
  const Case cases[] = {
      {"0@10.00$2@10.00$#0000", true},   // unchanged
      {"0@15.00$2@10.00$#0000", false},  // Passline raised
      {"0@5.00$2@10.00$#0000", false},   // Passline lowered
      {"0@10.00$2@20.00$#0000", false},  // Don't Pass raised
      {"0@10.00$2@5.00$#0000", true},    // Don't Pass lowered
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bets);
    s = CrapsServerState{};
    accountBalance = 3000.0;
    harness::ServerHarness run{[this](CComm* ch) { return CrapsServerProtocol(&s, ch, 1); }};
    ASSERT_STREQ(run.Exchange(kClientInit).Get("answer"), "ok");
    // 2 + 3 sets the point to 5 and leaves both bets standing for the second list.
    FixDice(2, 3);
    ASSERT_STREQ(run.Exchange(kBeginPlay).Get("answer"), "ok");
    ASSERT_STREQ(run.Exchange(Roll("0@10.00$2@10.00$#0000")).Get("answer"), "ok");
    ASSERT_FALSE(run.Exchange(kSendResult).empty());
    ASSERT_STREQ(run.Exchange(kEndPlay).Get("answer"), "ok");
    ASSERT_EQ(s.table.point, 5);
    // The dice are not fixed for this round, since only the answer to the bet list is looked at.
    ASSERT_STREQ(run.Exchange(kBeginPlay).Get("answer"), "ok");
    EXPECT_STREQ(run.Exchange(Roll(c.bets)).Get("answer"), c.accepted ? "ok" : "fail");
  }
}

// A point of 5 is on with a $10 Passline standing; a $5 Field was lost on the
// roll that set it.
class CrapsQuitTest : public CrapsServerTest {
 protected:
  void SetUp() override {
    // The override replaces the base version, so the balance must be set through this call before
    // the session opens.
    CrapsServerTest::SetUp();
    ASSERT_STREQ(h.Exchange(kClientInit).Get("answer"), "ok");
    FixDice(2, 3);
    ASSERT_STREQ(h.Exchange(kBeginPlay).Get("answer"), "ok");
    PlayRoll("0@10.00$325.00$#0000");
    // Only the lost Field is booked, 3000 - 5; the standing Passline is still part of the balance.
    // The tests below start from here, with the server waiting for a roll or a quit.
    ASSERT_DOUBLE_EQ(accountBalance, 2995.0);
    ASSERT_STREQ(h.Exchange(kBeginPlay).Get("answer"), "ok");
  }
};

TEST_F(CrapsQuitTest, ForfeitDebitsOnlyTheStandingBets) {
  EXPECT_STREQ(h.Exchange(Quit("1")).Get("answer"), "ok");
  // 2995 - 10, the Passline alone.
  EXPECT_DOUBLE_EQ(accountBalance, 2985.0);  // the Field was taken already
  EXPECT_STREQ(h.Exchange(kClientExit).Get("answer"), "ok");
  EXPECT_EQ(h.Run(3), -1);
}

TEST_F(CrapsQuitTest, ForfeitWithTheListOnTheTable) {
  const std::string quit =
      MessageText({{"command", "ENDPLAY"}, {"QUITFLAG", "1"}, {"BET", "0@10.00$3420.00$#0000"}});
  EXPECT_STREQ(h.Exchange(quit).Get("answer"), "ok");
  // The list sent with the quit takes the place of the standing stakes: 2995 - (10 + 20) = 2965,
  // with the Passline counted once.
  EXPECT_DOUBLE_EQ(accountBalance, 2965.0);
}

TEST_F(CrapsQuitTest, QuitWithoutForfeitIsRefusedWhileAContractBetStands) {
  ExpectFailure(Quit("0"), "ENDPLAYANSWER", kIllegalQuitText);
  // The refusal is not free: the contract stake of 10 is debited although the answer is a failure,
  // 2995 - 10 = 2985.
  EXPECT_DOUBLE_EQ(accountBalance, 2985.0);
}

}  // namespace
}  // namespace craps
