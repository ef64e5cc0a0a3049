// The Roulette server driven by a scripted client: a whole session with
// fixed results, every limit at its boundary, each failure answer with its
// text, and the booking.
#include "games/roulette/roulette_server.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <utility>

#include "platform/platform.h"
#include "shell/account/account.h"
#include "tests/server_harness/answer_checks.h"
#include "tests/server_harness/server_harness.h"

namespace roulette {
namespace {

using harness::Message;
using harness::MessageText;
using namespace harness::client_texts;

// Seeds the generator so that the next spin's result is n (37 for 00).
void FixResult(int n) {
  for (unsigned seed = 1; seed < 100000; ++seed) {
    CrtSrand(seed);
    if (CrtRand() % kResults == n) {
      CrtSrand(seed);
      return;
    }
  }
  FAIL() << "no seed for " << n;
}

std::string Spin(const char* bets) { return MessageText({{"command", "SPIN"}, {"BETLIST", bets}}); }

class RouletteServerTest : public ::testing::Test {
 protected:
  void SetUp() override { accountBalance = 3000.0; }

  void Open() {
    ASSERT_STREQ(h.Exchange(kClientInit).Get("answer"), "ok");
    ASSERT_STREQ(h.Exchange(kBeginPlay).Get("answer"), "ok");
  }
  // One spin to a fixed result and its "ENDPLAY"; returns the "WINLIST".
  std::string PlaySpin(const char* bets, int result) {
    FixResult(result);
    Message answer = h.Exchange(Spin(bets));
    EXPECT_STREQ(answer.Get("command"), "SPINANSWER");
    EXPECT_STREQ(answer.Get("answer"), "ok")
        << (answer.Get("errormsg") ? answer.Get("errormsg") : "");
    const std::string winList = answer.Get("WINLIST") ? answer.Get("WINLIST") : "";
    EXPECT_STREQ(h.Exchange(kEndPlay).Get("answer"), "ok");
    return winList;
  }
  void ExpectFailure(const std::string& text, const char* command, const char* errormsg) {
    EXPECT_EQ(harness::ExpectFailure(h, text, command, errormsg).Get("WINLIST"), nullptr);
    EXPECT_EQ(s.state, kFailed);
    EXPECT_EQ(h.Run(1), -2);
  }

  RouletteServerState s;
  harness::ServerHarness h{[this](CComm* c) { return RouletteServerProtocol(&s, c, 1); }};
};

TEST_F(RouletteServerTest, WholeSessionSpinsBooksAndExits) {
  Message init = h.Exchange(kClientInit);
  const std::pair<const char*, const char*> tags[] = {
      {"command", "CLIENTINITANSWER"}, {"answer", "ok"},           {"MONEYAMOUNT", "3000.000000"},
      {"MINTABLE", "5.000000"},        {"MAXTABLE", "500.000000"}, {"MINNR", "1.000000"},
      {"MAXNR", "100.000000"},         {"MINEXTERN", "5.000000"},  {"MAXEXTERN", "500.000000"},
  };
  ASSERT_EQ(init.tags.size(), std::size(tags));
  for (size_t i = 0; i < std::size(tags); ++i) {
    EXPECT_EQ(init.tags[i].first, tags[i].first);
    EXPECT_EQ(init.tags[i].second, tags[i].second);
  }

  Message begin = h.Exchange(kBeginPlay);
  EXPECT_STREQ(begin.Get("command"), "BEGINPLAYANSWER");
  EXPECT_STREQ(begin.Get("MONEYAMOUNT"), "3000.000000");
  // 17 is black: the straight wins 35 to 1, red loses.
  EXPECT_EQ(PlaySpin("94,5,178,10,0,0", 17), "17,94,175,0,0");
  EXPECT_DOUBLE_EQ(accountBalance, 3000.0 + 180 - 15);

  EXPECT_STREQ(h.Exchange(kBeginPlay).Get("MONEYAMOUNT"), "3165.000000");
  // 00: the zero pair and the five numbers win, low loses.
  EXPECT_EQ(PlaySpin("176,20,183,10,185,10,0,0", 37), "37,183,170,185,60,0,0");
  EXPECT_DOUBLE_EQ(accountBalance, 3165.0 + 180 + 70 - 40);

  ASSERT_STREQ(h.Exchange(kBeginPlay).Get("answer"), "ok");
  EXPECT_EQ(PlaySpin("32,50,0,0", 0), "0,0,0");
  EXPECT_DOUBLE_EQ(accountBalance, 3375.0 - 50);

  // A bet whose win equals its stake books nothing: $6 on red and $6 on black.
  ASSERT_STREQ(h.Exchange(kBeginPlay).Get("answer"), "ok");
  EXPECT_EQ(PlaySpin("178,6,179,6,0,0", 1), "1,178,6,0,0");
  EXPECT_DOUBLE_EQ(accountBalance, 3325.0);

  // The player leaves: "ENDPLAY" in place of a spin, then "CLIENTEXIT".
  ASSERT_STREQ(h.Exchange(kBeginPlay).Get("answer"), "ok");
  Message quit = h.Exchange(kEndPlay);
  EXPECT_STREQ(quit.Get("command"), "ENDPLAYANSWER");
  EXPECT_STREQ(quit.Get("answer"), "ok");
  harness::ExpectClientExit(h);
  EXPECT_EQ(s.state, kEnded);
  EXPECT_EQ(h.Run(1), -1);
}

TEST_F(RouletteServerTest, AnswerIsOfferedAgainUntilTaken) {
  harness::ExpectAnswerRefused(h, kClientInit);
  EXPECT_EQ(s.state, kSendClientInit);
  EXPECT_STREQ(h.NextAnswer().Get("command"), "CLIENTINITANSWER");
  EXPECT_EQ(s.state, kWaitBeginPlay);
}

// A spin's bet list against the default limits (table 5 to 500, numbers 1 to
// 100, outside 5 to 500) and a balance; "" where the spin is accepted.
struct LimitCase {
  const char* bets;
  double balance;
  const char* errormsg;
};
const LimitCase kLimitCases[] = {
    {"32,5,0,0", 3000, ""},
    {"32,4,0,0", 3000, "The table's minimum is set to $5!"},
    {"0,0", 3000, ""},  // nothing bet: the wheel still turns
    {"32,100,33,100,34,100,35,100,36,100,0,0", 3000, ""},
    {"32,100,33,100,34,100,35,100,36,100,37,1,0,0", 3000, "The table's maximum is set to $500!"},
    {"32,100,0,0", 3000, ""},
    {"32,101,0,0", 3000, "The maximum limit on a number is set to $100!"},
    {"185,100,0,0", 3000, ""},
    {"185,101,0,0", 3000, ""},  // five numbers: the spin's check stops at 184
    {"185,501,0,0", 3000, "The table's maximum is set to $500!"},
    {"185,4,0,0", 3000, "The table's minimum is set to $5!"},
    {"182,101,0,0", 3000, "The maximum limit on a number is set to $100!"},
    {"178,5,0,0", 3000, ""},
    {"178,4,0,0", 3000, "The minimum limit on all none numbers is set to $5!"},
    {"170,4,32,10,0,0", 3000, "The minimum limit on all none numbers is set to $5!"},
    {"178,500,0,0", 3000, ""},
    {"178,501,0,0", 3000, "The maximum limit on all none numbers is set to $500!"},
    {"178,100,0,0", 100, ""},
    {"178,101,0,0", 100, "you don't have enough money to play your bet"},
    // The first failing spot in id order decides.
    {"178,4,32,101,0,0", 3000, "The maximum limit on a number is set to $100!"},
};

// Names the case by its bet list in test listings.
void PrintTo(const LimitCase& c, std::ostream* out) { *out << '"' << c.bets << '"'; }

class RouletteLimitTest : public RouletteServerTest,
                          public ::testing::WithParamInterface<LimitCase> {};

TEST_P(RouletteLimitTest, SpinAtTheBoundary) {
  const LimitCase& c = GetParam();
  accountBalance = c.balance;
  Open();
  Message answer = h.Exchange(Spin(c.bets));
  EXPECT_STREQ(answer.Get("command"), "SPINANSWER");
  if (c.errormsg[0] == '\0') {
    EXPECT_STREQ(answer.Get("answer"), "ok")
        << (answer.Get("errormsg") ? answer.Get("errormsg") : "");
    EXPECT_NE(answer.Get("WINLIST"), nullptr);
    EXPECT_EQ(h.Run(3), 0);
  } else {
    EXPECT_STREQ(answer.Get("answer"), "fail");
    EXPECT_STREQ(answer.Get("errormsg"), c.errormsg);
    EXPECT_DOUBLE_EQ(accountBalance, c.balance);
    EXPECT_EQ(h.Run(3), -2);
  }
}

INSTANTIATE_TEST_SUITE_P(Roulette, RouletteLimitTest, ::testing::ValuesIn(kLimitCases));

TEST(RouletteBetCheckTest, EachLimitAtItsBoundary) {
  RouletteServerState s;
  s.limits = {1000, 20000, 200, 5000, 1000, 10000};  // $10-200, $2-50, $10-100
  s.money = 15000;
  const struct {
    int id;
    int amount;
    int32_t code;
  } cases[] = {
      {32, 10, kBetsOk},   {32, 9, kBelowTableMin},
      {40, 50, kBetsOk},   {40, 51, kAboveNumberMax},
      {185, 51, kBetsOk},  {184, 51, kAboveNumberMax},
      {170, 10, kBetsOk},  {170, 9, kBelowOutsideMin},
      {181, 100, kBetsOk}, {181, 101, kAboveOutsideMax},
      {176, 100, kBetsOk},
  };
  for (const auto& c : cases) {
    std::fill(std::begin(s.bets), std::end(s.bets), 0);
    s.bets[c.id] = c.amount;
    EXPECT_EQ(CheckRouletteBets(s, c.amount), c.code) << c.id << " $" << c.amount;
  }
  // Below the number minimum on a straight; the five numbers are held to the
  // number limits only as the client adds chips.
  for (const auto& [id, code] : {std::pair{32, kBelowNumberMin}, std::pair{185, kBetsOk}}) {
    std::fill(std::begin(s.bets), std::end(s.bets), 0);
    s.bets[id] = 1;
    s.bets[176] = 10;
    EXPECT_EQ(CheckRouletteBets(s, 11), code) << id;
  }
  // The table maximum, then the money.
  std::fill(std::begin(s.bets), std::end(s.bets), 0);
  s.bets[176] = 100;
  s.bets[181] = 100;
  EXPECT_EQ(CheckRouletteBets(s, 200), kNotEnoughMoney);
  s.money = 20000;
  EXPECT_EQ(CheckRouletteBets(s, 200), kBetsOk);
  s.bets[32] = 2;
  EXPECT_EQ(CheckRouletteBets(s, 202), kAboveTableMax);
  EXPECT_EQ(CheckRouletteBets(s, 0), kBetsOk);

  const char* texts[] = {"",
                         "The table's minimum is set to $10!",
                         "The table's maximum is set to $200!",
                         "The minimum limit on all numbers is set to $2!",
                         "The maximum limit on a number is set to $50!",
                         "The minimum limit on all none numbers is set to $10!",
                         "The maximum limit on all none numbers is set to $100!",
                         "you don't have enough money to play your bet"};
  for (int32_t code = 0; code <= kNotEnoughMoney; ++code)
    EXPECT_EQ(BetCheckText(s, code), texts[code]);
}

// Each failure answer: how many of "CLIENTINIT", "BEGINPLAY" and a spin lead
// to its state, the text that fails there, and the answer's command and errormsg.
struct FailureCase {
  const char* name;
  int steps;
  std::string text;
  const char* command;
  const char* errormsg;
};

class RouletteFailureTest : public RouletteServerTest,
                            public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RouletteFailureTest, AnswersFailAndEnds) {
  const FailureCase& c = GetParam();
  const std::string lead[] = {kClientInit, kBeginPlay, Spin("178,5,0,0")};
  for (int i = 0; i < c.steps; ++i) ASSERT_STREQ(h.Exchange(lead[i]).Get("answer"), "ok");
  const double before = accountBalance;
  ExpectFailure(c.text, c.command, c.errormsg);
  EXPECT_DOUBLE_EQ(accountBalance, before) << "a refused spin books nothing";
}

const FailureCase kFailures[] = {
    {"InitWrongCommand", 0, kBeginPlay, "CLIENTINITANSWER", "Got BEGINPLAY wanted CLIENTINIT"},
    {"BeginWrongCommand", 1, kEndPlay, "BEGINPLAYANSWER", "Got ENDPLAY wanted BEGINPLAY"},
    {"SpinStateWrongCommand", 2, kClientInit, "CLIENTINITanswer", kExpectedSpinOrEndText},
    {"NoBetList", 2, MessageText({{"command", "SPIN"}}), "SPINANSWER", "Can't find bet tag"},
    {"ButtonId", 2, Spin("20,5,0,0"), "SPINANSWER", "Can't get bet list"},
    {"IdAboveSpots", 2, Spin("186,5,0,0"), "SPINANSWER", "Can't get bet list"},
    {"LastAmountWithoutComma", 2, Spin("94,5"), "SPINANSWER", "Can't get bet list"},
    {"NoClosingPair", 2, Spin("94,5,"), "SPINANSWER", "Can't get bet list"},
    {"RepeatedSpot", 2, Spin("32,100,32,5,0,0"), "SPINANSWER", "Can't get bet list"},
    {"NegativeAmount", 2, Spin("32,100,182,-100,0,0"), "SPINANSWER", "Can't get bet list"},
    {"ZeroAmount", 2, Spin("32,0,178,5,0,0"), "SPINANSWER", "Can't get bet list"},
    {"HugeAmount", 2, Spin("32,99999999999,0,0"), "SPINANSWER", "Can't get bet list"},
    {"TextAfterClose", 2, Spin("0,0,32,5,0,0"), "SPINANSWER", "Can't get bet list"},
    {"EndWrongCommand", 3, kBeginPlay, "ENDPLAYANSWER", "Got BEGINPLAY wanted ENDPLAY"},
};

INSTANTIATE_TEST_SUITE_P(Roulette, RouletteFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RouletteServerTest, ExitStateRefusesOtherCommands) {
  Open();
  ASSERT_STREQ(h.Exchange(kEndPlay).Get("answer"), "ok");
  ExpectFailure(kBeginPlay, "CLIENTEXITANSWER", "Got BEGINPLAY wanted CLIENTEXIT");
}

TEST_F(RouletteServerTest, FailedBookingAnswersFailAndKeepsTheBalance) {
  accountBalance = 100.0;
  Open();
  // The main client lowered the balance after "BEGINPLAY": the loss cannot be booked.
  accountBalance = 20.0;
  FixResult(0);
  ExpectFailure(Spin("178,50,0,0"), "SPINANSWER", "DB_NOT_ENOUGH_MONEY_ERR");
  EXPECT_DOUBLE_EQ(accountBalance, 20.0);
}

TEST_F(RouletteServerTest, AccountFailureAtInitNamesTheCode) {
  // User 0 is unknown to the account: the limits cannot be read.
  harness::ServerHarness run{[this](CComm* c) { return RouletteServerProtocol(&s, c, 0); }};
  harness::ExpectFailure(run, kClientInit, "CLIENTINITANSWER", "DB_INVALID_DATA_ERR");
}

TEST(RouletteDbErrorNameTest, NamesMinusEightToMinusOneAndNoProperty) {
  const struct {
    int code;
    const char* name;
  } cases[] = {
      {-1, "DB_INVALID_DATA_ERR"},       {-2, "DB_NOT_UNIQUE_ERR"},
      {-3, "DB_CUSTOMER_NOT_FOUND_ERR"}, {-4, "DB_INVALID_CONTENT_ERR"},
      {-5, "DB_NO_CREDITCARD_ERR"},      {-6, "DB_ACCOUNT_NOT_ZERO_ERR"},
      {-7, "DB_INVALID_CARD_ERR"},       {-8, "DB_NOT_ENOUGH_MONEY_ERR"},
      {-16, "DB_NO_PROPERTY_ERR"},       {-9, "UNKNOWN DB ERROR"},
      {-18, "UNKNOWN DB ERROR"},         {0, "UNKNOWN DB ERROR"},
  };
  for (const auto& c : cases) EXPECT_STREQ(DbErrorName(c.code), c.name) << c.code;
}

}  // namespace
}  // namespace roulette
