// The Slot machine server driven by a scripted client: a whole session with
// fixed stops, every pay row at every coin count and machine, each failure
// answer with its text, and the booking.
#include "games/slot/slot_server.h"

#include <gtest/gtest.h>

#include <string>

#include "games/slot/slot_rules.h"
#include "platform/platform.h"
#include "shell/account/account.h"
#include "tests/server_harness/answer_checks.h"
#include "tests/server_harness/server_harness.h"

namespace slot {
namespace {

using harness::Message;
using harness::MessageText;
using namespace harness::client_texts;

// Seeds the generator so that the next spin stops at s1, s2, s3.
void FixStops(int s1, int s2, int s3) {
  // Tries seeds in turn until one yields the wanted stops. This works only as long as the server
  // draws in the same way: one CrtRand per stop, in reel order, reduced by kStops.
  for (unsigned seed = 1; seed < 5000000; ++seed) {
    CrtSrand(seed);
    const int a = CrtRand() % kStops;
    const int b = CrtRand() % kStops;
    const int c = CrtRand() % kStops;
    if (a == s1 && b == s2 && c == s3) {
      // The trial has used up three numbers, so the generator is seeded again to let the spin draw
      // the same three.
      CrtSrand(seed);
      return;
    }
  }
  // FAIL leaves only this function; the calling test is marked as failed but runs on.
  FAIL() << "no seed for " << s1 << "," << s2 << "," << s3;
}

// The bet is a text of two numbers, coins and then the coin's value in dollars:
// "3.000000,5.000000" stakes $15.
std::string Spin(const char* bet) { return MessageText({{"command", "SPIN"}, {"BET", bet}}); }

// Drives one server record through a scripted client. A session must go through Open before
// PlaySpin, and after PlaySpin a new "BEGINPLAY" is needed before the next spin.
class SlotServerTest : public ::testing::Test {
 protected:
  // The balance lives outside the fixture, so it is set anew for each test and nothing carries
  // over from an earlier one.
  void SetUp() override { accountBalance = 3000.0; }

  void Open() {
    ASSERT_STREQ(h.Exchange(kClientInit).Get("answer"), "ok");
    ASSERT_STREQ(h.Exchange(kBeginPlay).Get("answer"), "ok");
  }
  // One spin at fixed stops and its "ENDPLAY"; returns the "WINLIST".
  std::string PlaySpin(const char* bet, int s1, int s2, int s3) {
    // The seed must be set right before the "SPIN" message, since any draw in between would shift
    // the stops.
    FixStops(s1, s2, s3);
    Message answer = h.Exchange(Spin(bet));
    EXPECT_STREQ(answer.Get("command"), "SPINANSWER");
    EXPECT_STREQ(answer.Get("answer"), "ok")
        << (answer.Get("errormsg") ? answer.Get("errormsg") : "");
    // Get returns null for a missing tag, and a std::string must not be built from null.
    const std::string winList = answer.Get("WINLIST") ? answer.Get("WINLIST") : "";
    EXPECT_STREQ(h.Exchange(kEndPlay).Get("answer"), "ok");
    return winList;
  }
  // Sends a text and expects the fatal failure answer with its text.
  void ExpectFailure(const std::string& text, const char* command, const char* errormsg) {
    // A failure answer must carry no "WINLIST", the record must rest in the failed state, and the
    // next step must report -2.
    EXPECT_EQ(harness::ExpectFailure(h, text, command, errormsg).Get("WINLIST"), nullptr);
    EXPECT_EQ(s.state, kFailed);
    EXPECT_EQ(h.Run(1), -2);
  }

  // Declared before the harness because the harness's step function uses it: members are built in
  // this order and destroyed in reverse.
  SlotServerState s;
  harness::ServerHarness h{[this](CComm* c) { return SlotServerProtocol(&s, c, 1); }};
};

// The balance carries over from round to round, so each expected amount builds on the one before
// and a wrong booking also upsets the later checks.
TEST_F(SlotServerTest, WholeSessionSpinsBooksAndExits) {
  Message init = h.Exchange(kClientInit);
  EXPECT_STREQ(init.Get("command"), "CLIENTINITANSWER");
  EXPECT_STREQ(init.Get("answer"), "ok");
  EXPECT_STREQ(init.Get("MONEYAMOUNT"), "3000.000000");

  Message begin = h.Exchange(kBeginPlay);
  EXPECT_STREQ(begin.Get("command"), "BEGINPLAYANSWER");
  EXPECT_STREQ(begin.Get("MONEYAMOUNT"), "3000.000000");
  // The jackpot on 3 coins at $5: 5000 coins back for 3.
  EXPECT_EQ(PlaySpin("3.000000,5.000000", 6, 6, 6), "6,6,6,5000.000000,1");
  // Only the net is booked: 5000 coins back less 3 bet is 4997 coins, at $5 each $24985, which
  // makes 27985.
  EXPECT_DOUBLE_EQ(accountBalance, 3000.0 + 4997 * 5.0);

  EXPECT_STREQ(h.Exchange(kBeginPlay).Get("MONEYAMOUNT"), "27985.000000");
  EXPECT_EQ(PlaySpin("3.000000,1.000000", 0, 14, 8), "0,14,8,12.000000,7");
  // 12 coins back for 3 at $1 leaves a net of 9.
  EXPECT_DOUBLE_EQ(accountBalance, 27985.0 + 9.0);

  ASSERT_STREQ(h.Exchange(kBeginPlay).Get("answer"), "ok");
  EXPECT_EQ(PlaySpin("1.000000,0.250000", 1, 3, 5), "1,3,5,0.000000,0");
  // A losing spin books the stake alone, here one quarter, and leaves 27993.75.
  EXPECT_DOUBLE_EQ(accountBalance, 27994.0 - 0.25);

  // A single 1 returns twice the coins bet.
  ASSERT_STREQ(h.Exchange(kBeginPlay).Get("answer"), "ok");
  EXPECT_EQ(PlaySpin("1.000000,1.000000", 2, 1, 1), "2,1,1,2.000000,9");
  ASSERT_STREQ(h.Exchange(kBeginPlay).Get("answer"), "ok");
  EXPECT_EQ(PlaySpin("2.000000,1.000000", 1, 2, 1), "1,2,1,4.000000,9");
  // Two wins are checked together: 2 coins back for 1 adds $1, and 4 back for 2 adds $2.
  EXPECT_DOUBLE_EQ(accountBalance, 27993.75 + 1.0 + 2.0);

  // The player leaves: "ENDPLAY" in place of a spin, then "CLIENTEXIT".
  ASSERT_STREQ(h.Exchange(kBeginPlay).Get("answer"), "ok");
  Message quit = h.Exchange(kEndPlay);
  EXPECT_STREQ(quit.Get("command"), "ENDPLAYANSWER");
  EXPECT_STREQ(quit.Get("answer"), "ok");
  harness::ExpectClientExit(h);
  EXPECT_EQ(s.state, kEnded);
  // After the orderly exit a further step reports -1, not the -2 of a failed session.
  EXPECT_EQ(h.Run(1), -1);
}

// Plays 10 rows at 3 coin counts on 3 machines, 90 spins in one session, and checks both the
// reported win and the booked net.
TEST_F(SlotServerTest, EveryPayRowAtEveryCoinCountAndMachine) {
  struct Row {
    int stops[3];
    int code;
    int coins[3];
  };
  // The coins column is indexed by coins bet less one. The last row pays nothing: two stops of the
  // jackpot row with a foreign third do not count as a win.
  const Row rows[] = {
      {{6, 6, 6}, 1, {1000, 2000, 5000}}, {{18, 18, 18}, 2, {250, 500, 750}},
      {{14, 0, 14}, 3, {50, 100, 150}},   {{16, 8, 16}, 4, {25, 50, 75}},
      {{20, 4, 10}, 5, {10, 20, 30}},     {{12, 2, 12}, 6, {10, 20, 30}},
      {{8, 4, 14}, 7, {4, 8, 12}},        {{12, 7, 2}, 8, {4, 8, 12}},
      {{3, 12, 9}, 9, {2, 4, 6}},         {{6, 6, 18}, 0, {0, 0, 0}},
  };
  const struct {
    const char* text;
    double dollars;
  } machines[] = {{"0.250000", 0.25}, {"1.000000", 1.0}, {"5.000000", 5.0}};
  accountBalance = 100000.0;
  Open();
  for (const Row& row : rows) {
    for (int coins = 1; coins <= 3; ++coins) {
      for (const auto& machine : machines) {
        const std::string bet = std::to_string(coins) + ".000000," + machine.text;
        const double before = accountBalance;
        const std::string winList = PlaySpin(bet.c_str(), row.stops[0], row.stops[1], row.stops[2]);
        char expected[64];
        std::snprintf(expected, sizeof expected, "%d,%d,%d,%d.000000,%d", row.stops[0],
                      row.stops[1], row.stops[2], row.coins[coins - 1], row.code);
        EXPECT_EQ(winList, expected) << bet;
        // The net is coins back less coins bet, times the coin's value. The first row with 3 coins
        // at $0.25 gives (5000 - 3) x 0.25 = 1249.25.
        EXPECT_DOUBLE_EQ(accountBalance - before, (row.coins[coins - 1] - coins) * machine.dollars)
            << "code " << row.code << " bet " << bet;
        // PlaySpin has ended the round, so the next one is opened here; Open did it for the first
        // spin.
        ASSERT_STREQ(h.Exchange(kBeginPlay).Get("answer"), "ok");
      }
    }
  }
}

// The whole part of the coin count picks the pay column, while the stake keeps its fraction.
TEST_F(SlotServerTest, FractionalCoinsPayFromTheWholeCoinColumn) {
  Open();
  // 1.5 coins at $1 with one 1 showing: 2 coins back for 1.5.
  EXPECT_EQ(PlaySpin("1.500000,1.000000", 2, 1, 1), "2,1,1,2.000000,9");
  // 2 coins back less 1.5 bet at $1 is a net of $0.50.
  EXPECT_DOUBLE_EQ(accountBalance, 3000.5);
  // A $2 machine's spin is accepted.
  ASSERT_STREQ(h.Exchange(kBeginPlay).Get("answer"), "ok");
  EXPECT_EQ(PlaySpin("2.000000,2.000000", 1, 3, 5), "1,3,5,0.000000,0");
  // 2 coins at $2 lose $4 from 3000.50.
  EXPECT_DOUBLE_EQ(accountBalance, 2996.5);
}

// The limit is inclusive: 3 coins at $5 stake the whole $15 and leave exactly zero.
TEST_F(SlotServerTest, StakeUpToTheBalanceOfBeginPlay) {
  accountBalance = 15.0;
  Open();
  EXPECT_EQ(PlaySpin("3.000000,5.000000", 1, 3, 5), "1,3,5,0.000000,0");
  EXPECT_DOUBLE_EQ(accountBalance, 0.0);
}

// A refused send must not advance the state, or the client would wait for an answer that never
// comes; only the accepted one moves on to waiting for "BEGINPLAY".
TEST_F(SlotServerTest, AnswerIsOfferedAgainUntilTaken) {
  harness::ExpectAnswerRefused(h, kClientInit);
  EXPECT_EQ(s.state, kSendClientInit);
  EXPECT_STREQ(h.NextAnswer().Get("command"), "CLIENTINITANSWER");
  EXPECT_EQ(s.state, kWaitBeginPlay);
}

// Each failure answer: the messages that lead to its state, the text that
// fails there, and the answer's command and errormsg.
struct FailureCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // Counts how many of the lead messages are sent first, so it must not exceed the 3 entries of
  // that array.
  int steps;  // 0 none, 1 "CLIENTINIT", 2 and "BEGINPLAY", 3 and a spin
  double balance;
  std::string text;
  const char* command;
  const char* errormsg;
};

class SlotFailureTest : public SlotServerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SlotFailureTest, AnswersFailAndEnds) {
  const FailureCase& c = GetParam();
  accountBalance = c.balance;
  const std::string lead[] = {kClientInit, kBeginPlay, Spin("1,1")};
  for (int i = 0; i < c.steps; ++i) ASSERT_STREQ(h.Exchange(lead[i]).Get("answer"), "ok");
  // Read after the lead messages, because a spin among them has already booked its own result.
  const double before = accountBalance;
  ExpectFailure(c.text, c.command, c.errormsg);
  EXPECT_DOUBLE_EQ(accountBalance, before) << "a refused spin books nothing";
}

// The bet cases probe the edges of the rules: 1.5 x 0.25 is 0.375 dollars, not whole cents, and 3
// x 5 = 15 exceeds a balance of 14. "CLIENTEXITanswer" is compared exactly, with its lower-case
// ending.
const FailureCase kFailures[] = {
    {"InitWrongCommand", 0, 3000, kBeginPlay, "CLIENTINITANSWER",
     "Got BEGINPLAY wanted CLIENTINIT"},
    {"BeginWrongCommand", 1, 3000, Spin("1,1"), "BEGINPLAYANSWER", "Got SPIN wanted BEGINPLAY"},
    {"SpinStateWrongCommand", 2, 3000, kClientExit, "CLIENTEXITanswer", kExpectedSpinOrEndText},
    {"NoBetTag", 2, 3000, MessageText({{"command", "SPIN"}}), "SPINANSWER", "Can't find bet tag"},
    {"BetNotNumbers", 2, 3000, Spin("three,1"), "SPINANSWER", "Can't get bet list"},
    {"BetOneNumber", 2, 3000, Spin("3"), "SPINANSWER", "Can't get bet list"},
    {"BetTrailingText", 2, 3000, Spin("1,1,5"), "SPINANSWER", "Can't get bet list"},
    {"NoCoins", 2, 3000, Spin("0,1"), "SPINANSWER", "Invalid bet list"},
    {"FourCoins", 2, 3000, Spin("4,1"), "SPINANSWER", "Invalid bet list"},
    {"NegativeCoins", 2, 3000, Spin("-1,1"), "SPINANSWER", "Invalid bet list"},
    {"NanCoins", 2, 3000, Spin("nan,1"), "SPINANSWER", "Invalid bet list"},
    {"InfiniteValue", 2, 3000, Spin("1,inf"), "SPINANSWER", "Invalid bet list"},
    {"ValueBelowQuarter", 2, 3000, Spin("1,0.2"), "SPINANSWER", "Invalid bet list"},
    {"ValueAboveFive", 2, 3000, Spin("1,5.01"), "SPINANSWER", "Invalid bet list"},
    {"SubCentStake", 2, 3000, Spin("1.5,0.25"), "SPINANSWER", "Invalid bet list"},
    {"StakeAboveBalance", 2, 14, Spin("3.000000,5.000000"), "SPINANSWER", "Invalid bet list"},
    {"EndWrongCommand", 3, 3000, kBeginPlay, "ENDPLAYANSWER", "Got BEGINPLAY wanted ENDPLAY"},
};

INSTANTIATE_TEST_SUITE_P(Slot, SlotFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// "ENDPLAY" in place of a spin leads to the exit state, where only "CLIENTEXIT" is accepted.
TEST_F(SlotServerTest, ExitStateRefusesOtherCommands) {
  Open();
  ASSERT_STREQ(h.Exchange(kEndPlay).Get("answer"), "ok");
  ExpectFailure(kBeginPlay, "CLIENTEXITANSWER", "Got BEGINPLAY wanted CLIENTEXIT");
}

// The bet is checked against the balance read at "BEGINPLAY", but booked against the account as it
// stands at the spin, so a bet that passes the first check can still fail at the second.
TEST_F(SlotServerTest, FailedBookingAnswersFailAndKeepsTheBalance) {
  accountBalance = 10.0;
  Open();
  // The main client lowered the balance after "BEGINPLAY": the loss cannot be booked.
  accountBalance = 0.5;
  // These stops pay nothing, so the net is a loss of $1, more than the $0.50 left.
  FixStops(1, 3, 5);
  ExpectFailure(Spin("1.000000,1.000000"), "SPINANSWER", "DB_NOT_ENOUGH_MONEY_ERR");
  EXPECT_DOUBLE_EQ(accountBalance, 0.5);
}

// Codes just outside the range, 0 and -10, must fall back to the general text, as must those
// further away.
TEST(SlotDbErrorNameTest, NamesMinusNineToMinusOne) {
  const struct {
    int code;
    const char* name;
  } cases[] = {
      {-9, "A game is already running"}, {-8, "DB_NOT_ENOUGH_MONEY_ERR"},
      {-7, "DB_INVALID_CARD_ERR"},       {-6, "DB_ACCOUNT_NOT_ZERO_ERR"},
      {-5, "DB_NO_CREDITCARD_ERR"},      {-4, "DB_INVALID_CONTENT_ERR"},
      {-3, "DB_CUSTOMER_NOT_FOUND_ERR"}, {-2, "DB_NOT_UNIQUE_ERR"},
      {-1, "DB_INVALID_DATA_ERR"},       {0, "UNKNOWN DB ERROR"},
      {-10, "UNKNOWN DB ERROR"},         {-16, "UNKNOWN DB ERROR"},
      {-18, "UNKNOWN DB ERROR"},         {1, "UNKNOWN DB ERROR"},
  };
  for (const auto& c : cases) EXPECT_STREQ(DbErrorName(c.code), c.name) << c.code;
}

}  // namespace
}  // namespace slot
