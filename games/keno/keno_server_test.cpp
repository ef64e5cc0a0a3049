// The Keno server protocol driven by a scripted client: a whole session of
// several plays, the rounds and their bookings, every failure answer with
// its text, and the money checks at their edges.
#include "games/keno/keno_server.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "games/keno/keno_server_test_support.h"
#include "shell/account/account.h"

namespace keno {
namespace {

using harness::Message;
using namespace keno::test;

// Aggregate initialization fills the seven unused places with 0. A draw holds only 1 to 80, so the
// padding can't count as a hit.
constexpr int32_t kThreeNumbers[kKenoMaxSpots] = {5, 17, 42};
constexpr int32_t kTenNumbers[kKenoMaxSpots] = {3, 11, 19, 27, 35, 43, 51, 59, 67, 75};

class KenoServerTest : public ::testing::Test {
 protected:
  // The balance is a global that outlives a test, so each test starts again from 3000.
  void SetUp() override { accountBalance = 3000.0; }

  // Takes the server to the point where it accepts "SHOOT" or "ENDPLAY". A failed ASSERT here
  // returns from this helper only; the calling test runs on.
  void Open() {
    ASSERT_STREQ(h.Exchange(kClientInit).Get("answer"), "ok");
    ASSERT_STREQ(h.Exchange(kBeginPlay).Get("answer"), "ok");
  }
  // Sends a play and checks every round of the answer against the numbers
  // and the pay table; returns the answer.
  Message Play(const char* betList, const int32_t (&numbers)[kKenoMaxSpots], int spots, int bet,
               int rounds) {
    const double before = accountBalance;
    Message answer = h.Exchange(Shoot(betList));
    EXPECT_STREQ(answer.Get("command"), "SHOOTANSWER");
    EXPECT_STREQ(answer.Get("answer"), "ok")
        << (answer.Get("errormsg") ? answer.Get("errormsg") : "");
    // Rows are numbered from 0, so a row named after the round count would be one too many.
    EXPECT_EQ(answer.Count(("WINLIST" + std::to_string(rounds)).c_str()), 0);
    const std::set<int> marked(numbers, numbers + kKenoMaxSpots);
    // Sums payout minus bet over the rounds. A $1 play of five rounds paying 2, 0, 0, 0, 0 gives 2
    // - 5 = -3.
    int net = 0;
    for (int r = 0; r < rounds; ++r) {
      SCOPED_TRACE(r);
      const Round round = RoundOf(answer, r);
      EXPECT_EQ(round.drawn.size(), 20u);
      // RoundOf gives an empty draw for a missing or malformed row, and reading the ends of an
      // empty set below would be undefined.
      if (round.drawn.size() != 20u) continue;
      const std::set<int> distinct(round.drawn.begin(), round.drawn.end());
      EXPECT_EQ(distinct.size(), 20u);
      EXPECT_GE(*distinct.begin(), 1);
      EXPECT_LE(*distinct.rbegin(), 80);
      int hits = 0;
      for (int n : round.drawn) hits += marked.count(n) ? 1 : 0;
      EXPECT_EQ(round.hits, hits);
      EXPECT_EQ(round.pay, KenoPayout(spots, hits, bet));
      net += round.pay - bet;
    }
    // Compares against the balance read before the exchange, so a stake booked twice or a round
    // left out shows here.
    EXPECT_DOUBLE_EQ(accountBalance, before + net);
    return answer;
  }
  // Serves both uses of "ENDPLAY": closing a finished play and, with no play since "BEGINPLAY",
  // leaving the game. The answer is the same; only the server's next state differs.
  void EndPlay() {
    Message answer = h.Exchange(kEndPlay);
    EXPECT_STREQ(answer.Get("command"), "ENDPLAYANSWER");
    EXPECT_STREQ(answer.Get("answer"), "ok");
  }
  // Sends a text and expects the fatal failure answer with its text.
  void ExpectFailure(const std::string& text, const char* command, const char* errormsg) {
    EXPECT_EQ(harness::ExpectFailure(h, text, command, errormsg).Count("WINLIST0"), 0);
    EXPECT_EQ(s.state, kFailed);
  }

  // Declared before the harness whose step function works on it, so it is constructed first and
  // destroyed last.
  KenoServerState s;
  harness::ServerHarness h{[this](CComm* c) { return KenoServerProtocol(&s, c, 1); }};
};

TEST_F(KenoServerTest, WholeSessionOfSeveralPlays) {
  Message init = h.Exchange(kClientInit);
  EXPECT_STREQ(init.Get("command"), "CLIENTINITANSWER");
  EXPECT_STREQ(init.Get("answer"), "ok");
  EXPECT_STREQ(init.Get("MONEYAMOUNT"), "3000.000000");

  // Makes the session repeatable. Play's checks hold for any draw, so the seed itself carries no
  // expected result.
  CrtSrand(11);
  Message begin = h.Exchange(kBeginPlay);
  EXPECT_STREQ(begin.Get("command"), "BEGINPLAYANSWER");
  EXPECT_STREQ(begin.Get("MONEYAMOUNT"), "3000.000000");
  Play("3,1,1,5,17,42,0,0,0,0,0,0,0", kThreeNumbers, 3, 1, 1);
  EndPlay();

  // Five rounds at $5, then ten at $10 with the same numbers in reverse: the order in which
  // numbers are marked must not change the hits.
  for (const char* list :
       {"10,5,5,3,11,19,27,35,43,51,59,67,75", "10,10,10,75,67,59,51,43,35,27,19,11,3"}) {
    SCOPED_TRACE(list);
    // std::to_string writes a double with six decimals, the form "MONEYAMOUNT" has, as in
    // "3000.000000".
    const std::string balance = std::to_string(accountBalance);
    begin = h.Exchange(kBeginPlay);
    EXPECT_STREQ(begin.Get("MONEYAMOUNT"), balance.c_str());
    EXPECT_EQ(s.money, accountBalance);
    // Both lists start with "10,", so index 3 is the first digit of the bet: '5' means 5, '1'
    // means 10. Each list has as many rounds as dollars, so the value serves for both.
    const int bet = list[3] == '5' ? 5 : 10;
    Play(list, kTenNumbers, 10, bet, bet);
    EXPECT_EQ(s.spots, 10);
    EXPECT_EQ(s.rounds, bet);
    EndPlay();
  }

  // "ENDPLAY" right after "BEGINPLAY" leaves the game.
  ASSERT_STREQ(h.Exchange(kBeginPlay).Get("answer"), "ok");
  EndPlay();
  harness::ExpectClientExit(h);
  EXPECT_EQ(s.state, kEnded);
  // A server that ended in the regular way returns -1, a failed one -2.
  EXPECT_EQ(h.Run(1), -1);
}

// The $1 play on 3 numbers over 5 rounds in which one round hits 2 and the
// others fewer: pays 2, 0, 0, 0, 0 and books a loss of 3.
TEST_F(KenoServerTest, FiveRoundsBookTheirNetOnce) {
  Open();
  // Seeded last before the play, because any draw taken in between would shift the rounds away
  // from those the predicate accepted.
  SeedFor(5, kThreeNumbers, [](const std::vector<int>& hits) {
    return hits[0] == 2 && hits[1] < 2 && hits[2] < 2 && hits[3] < 2 && hits[4] < 2;
  });
  Message answer = Play("3,1,5,5,17,42,0,0,0,0,0,0,0", kThreeNumbers, 3, 1, 5);
  EXPECT_EQ(RoundOf(answer, 0).pay, 2);
  for (int r = 1; r < 5; ++r) EXPECT_EQ(RoundOf(answer, r).pay, 0);
  // 3000 - 5 staked + 2 won.
  EXPECT_DOUBLE_EQ(accountBalance, 2997.0);
  // The record keeps the last round's draw and hits.
  const Round last = RoundOf(answer, 4);
  EXPECT_EQ(std::vector<int>(s.drawn, s.drawn + 20), last.drawn);
  EXPECT_EQ(s.hits, last.hits);
}

TEST_F(KenoServerTest, ARoundThatHitsTwoOfThreeWinsOne) {
  Open();
  SeedFor(1, kThreeNumbers, [](const std::vector<int>& hits) { return hits[0] == 2; });
  Play("3,1,1,5,17,42,0,0,0,0,0,0,0", kThreeNumbers, 3, 1, 1);
  // Two hits of three pay 2 for the $1 staked, a net of 1.
  EXPECT_DOUBLE_EQ(accountBalance, 3001.0);
}

// 4 numbers for $1 over 5 rounds: one round of 3 hits returns 5, the stakes
// of all five rounds, and nothing is booked.
TEST_F(KenoServerTest, PlayThatWinsBackItsStakesBooksNothing) {
  constexpr int32_t numbers[kKenoMaxSpots] = {1, 2, 3, 4};
  Open();
  // Asks only that the five payouts add up to 5, whichever hits produce them, so that the net is 5
  // - 5 = 0.
  SeedFor(5, numbers, [](const std::vector<int>& hits) {
    int pays = 0;
    for (int h : hits) pays += KenoPayout(4, h, 1);
    return pays == 5;
  });
  Play("4,1,5,1,2,3,4,0,0,0,0,0,0", numbers, 4, 1, 5);
  EXPECT_DOUBLE_EQ(accountBalance, 3000.0);
}

TEST_F(KenoServerTest, TenRoundsWriteTenWinLists) {
  Open();
  CrtSrand(5);
  Message answer = Play("10,1,10,3,11,19,27,35,43,51,59,67,75", kTenNumbers, 10, 1, 10);
  // Compares the whole tag list, so the order of the rows counts and any further tag fails the
  // test.
  std::vector<std::string> names;
  for (const auto& tag : answer.tags) names.push_back(tag.first);
  EXPECT_EQ(names, (std::vector<std::string>{"command", "answer", "WINLIST0", "WINLIST1",
                                             "WINLIST2", "WINLIST3", "WINLIST4", "WINLIST5",
                                             "WINLIST6", "WINLIST7", "WINLIST8", "WINLIST9"}));
}

TEST_F(KenoServerTest, AnswerIsOfferedAgainUntilTaken) {
  Open();
  h.link().accepting = false;
  // Deliver instead of Exchange: no answer can arrive while the link refuses.
  ASSERT_TRUE(h.Deliver(Shoot("3,1,1,5,17,42,0,0,0,0,0,0,0")));
  EXPECT_EQ(h.Run(8), 0);
  EXPECT_GE(h.link().refused, 4);
  EXPECT_EQ(s.state, kSendShootAnswer);
  // Read after the rounds are played but before the answer is taken, to show that the later
  // sending leaves the balance alone.
  const double booked = accountBalance;
  h.link().accepting = true;
  EXPECT_STREQ(h.NextAnswer().Get("command"), "SHOOTANSWER");
  EXPECT_EQ(s.state, kWaitEndPlay);
  EXPECT_EQ(accountBalance, booked);  // booked once, not per offer
}

// Every refused play: the answer "SHOOTANSWER" "fail" with its text, nothing
// booked, and the server ends.
TEST_F(KenoServerTest, RefusedPlaysAnswerTheirText) {
  struct Case {
    const char* betList;  // null: no "BETLIST" tag
    const char* errormsg;
  };
  // A list holds 13 integers: spots, bet, rounds and ten numbers padded with 0. The rows also fix
  // the order of the checks. A bet of 5000 on 3000 gets the money text, yet 3 dollars over 100000
  // rounds gets the bet text, so the total stake is compared only after bet and rounds are found
  // legal. The count of non-zero numbers comes before their range and duplicates: -42 still counts
  // as a number and fails as an illegal one.
  const Case cases[] = {
      {nullptr, kNoBetTagText},
      {"3,1,1,5,17,42", kBadBetListText},
      {"3,1,1,5,17,42,0,0,0,0,0,0,0,0", kBadBetListText},
      {"3,1,1,5,17,42,0,0,0,0,0,0,", kBadBetListText},
      {"3,1,1,5,17,042,0,0,0,0,0,0,0", kBadBetListText},
      {"3,1,1,5,17,42,0,0,0,0,0,0,0x", kBadBetListText},
      {"3,1.5,1,5,17,42,0,0,0,0,0,0,0", kBadBetListText},
      {"3,nan,1,5,17,42,0,0,0,0,0,0,0", kBadBetListText},
      {"", kBadBetListText},
      {"2,1,1,5,17,0,0,0,0,0,0,0,0", kTooFewSpotsText},
      {"0,1,1,0,0,0,0,0,0,0,0,0,0", kTooFewSpotsText},
      {"-3,1,1,5,17,42,0,0,0,0,0,0,0", kTooFewSpotsText},
      {"11,1,1,1,2,3,4,5,6,7,8,9,10", kTooManySpotsText},
      {"3,3,1,5,17,42,0,0,0,0,0,0,0", kIllegalBetText},
      {"3,3,10,5,17,42,0,0,0,0,0,0,0", kIllegalBetText},
      {"3,3,100000,5,17,42,0,0,0,0,0,0,0", kIllegalBetText},
      {"3,0,1,5,17,42,0,0,0,0,0,0,0", kIllegalBetText},  // a play that stakes nothing
      {"3,-5,1,5,17,42,0,0,0,0,0,0,0", kIllegalBetText},
      {"3,1,0,5,17,42,0,0,0,0,0,0,0", kIllegalBetText},
      {"3,1,7,5,17,42,0,0,0,0,0,0,0", kIllegalBetText},
      {"3,1,-1,5,17,42,0,0,0,0,0,0,0", kIllegalBetText},
      {"3,5000,1,5,17,42,0,0,0,0,0,0,0", kNotEnoughMoneyText},
      {"4,1,1,5,17,42,0,0,0,0,0,0,0", kIllegalCountText},
      {"3,1,1,5,17,42,8,0,0,0,0,0,0", kIllegalCountText},
      {"3,1,1,5,5,42,0,0,0,0,0,0,0", kIllegalNumbersText},
      {"3,1,1,5,17,81,0,0,0,0,0,0,0", kIllegalNumbersText},
      {"3,1,1,5,17,-42,0,0,0,0,0,0,0", kIllegalNumbersText},
      {"10,1,1,1,2,3,4,5,6,7,8,9,1", kIllegalNumbersText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.betList ? c.betList : "no BETLIST");
    // A failed server stays failed, so each case needs a new record, balance and harness.
    s = KenoServerState{};
    accountBalance = 3000.0;
    harness::ServerHarness run{[this](CComm* ch) { return KenoServerProtocol(&s, ch, 1); }};
    ASSERT_STREQ(run.Exchange(kClientInit).Get("answer"), "ok");
    ASSERT_STREQ(run.Exchange(kBeginPlay).Get("answer"), "ok");
    const std::string shoot =
        c.betList ? Shoot(c.betList) : harness::MessageText({{"command", "SHOOT"}});
    Message answer = run.Exchange(shoot);
    EXPECT_STREQ(answer.Get("command"), "SHOOTANSWER");
    EXPECT_STREQ(answer.Get("answer"), "fail");
    EXPECT_STREQ(answer.Get("errormsg"), c.errormsg);
    EXPECT_EQ(answer.Count("WINLIST0"), 0);
    EXPECT_EQ(run.Run(3), -2);
    EXPECT_DOUBLE_EQ(accountBalance, 3000.0);
    // A refused play leaves no spots or bet in the record.
    EXPECT_EQ(s.spots, 0);
    EXPECT_EQ(s.bet, 0);
  }
}

// The money of the play against the balance read at "BEGINPLAY": one round's
// bet and, for several rounds, every round's.
TEST_F(KenoServerTest, BalanceMustCoverEveryRound) {
  struct Case {
    double balance;
    const char* betList;
    bool accepted;
  };
  // Pairs on both sides of the edge. 25 covers 5 x 5 and 24 doesn't, although it covers one round;
  // 9.99 is not rounded up to a bet of 10.
  const Case cases[] = {
      {10.0, "3,10,1,5,17,42,0,0,0,0,0,0,0", true},
      {9.0, "3,10,1,5,17,42,0,0,0,0,0,0,0", false},
      {9.99, "3,10,1,5,17,42,0,0,0,0,0,0,0", false},
      {25.0, "3,5,5,5,17,42,0,0,0,0,0,0,0", true},
      {24.0, "3,5,5,5,17,42,0,0,0,0,0,0,0", false},
      {100.0, "3,10,10,5,17,42,0,0,0,0,0,0,0", true},
      {99.0, "3,10,10,5,17,42,0,0,0,0,0,0,0", false},
      {0.0, "3,1,1,5,17,42,0,0,0,0,0,0,0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.balance << " " << c.betList);
    s = KenoServerState{};
    accountBalance = c.balance;
    harness::ServerHarness run{[this](CComm* ch) { return KenoServerProtocol(&s, ch, 1); }};
    ASSERT_STREQ(run.Exchange(kClientInit).Get("answer"), "ok");
    ASSERT_STREQ(run.Exchange(kBeginPlay).Get("answer"), "ok");
    Message answer = run.Exchange(Shoot(c.betList));
    EXPECT_STREQ(answer.Get("answer"), c.accepted ? "ok" : "fail");
    if (c.accepted) {
      // The draw is not seeded, so only the bound is known: losing every round at 25 - 25 leaves
      // 0.
      EXPECT_GE(accountBalance, 0.0);
    } else {
      EXPECT_STREQ(answer.Get("errormsg"), kNotEnoughMoneyText);
      EXPECT_DOUBLE_EQ(accountBalance, c.balance);
    }
  }
}

// The balance fell after "BEGINPLAY" (a new player record): the loss cannot
// be booked, the answer is "fail" alone and the balance stays.
TEST_F(KenoServerTest, FailedBookingAnswersFailAndBooksNothing) {
  Open();
  // Picks a round that loses more than the 4 dollars set below.
  SeedFor(1, kTenNumbers, [](const std::vector<int>& hits) { return hits[0] < 5; });
  // Must follow Open: the server checks the stake against the 3000 it read at "BEGINPLAY", so the
  // play passes and only the booking fails.
  accountBalance = 4.0;
  Message answer = h.Exchange(Shoot("10,10,1,3,11,19,27,35,43,51,59,67,75"));
  EXPECT_STREQ(answer.Get("command"), "SHOOTANSWER");
  EXPECT_STREQ(answer.Get("answer"), "fail");
  EXPECT_STREQ(answer.Get("errormsg"), "DB_NOT_ENOUGH_MONEY_ERR");
  // Command, answer and error text only: the round already drawn is not sent.
  EXPECT_EQ(answer.tags.size(), 3u);
  EXPECT_EQ(h.Run(3), -2);
  EXPECT_DOUBLE_EQ(accountBalance, 4.0);
}

TEST_F(KenoServerTest, WrongCommandAtInit) {
  ExpectFailure(kBeginPlay, "CLIENTINITANSWER", "Got BEGINPLAY wanted CLIENTINIT");
}

TEST_F(KenoServerTest, WrongCommandAtBeginPlay) {
  ASSERT_STREQ(h.Exchange(kClientInit).Get("answer"), "ok");
  Message answer = h.Exchange(Shoot("3,1,1,5,17,42,0,0,0,0,0,0,0"));
  // Two "command" tags: Get finds the one named after the awaited command, while the one built
  // from the received name stands second in the list and has to be read by index.
  EXPECT_EQ(answer.Count("command"), 2);
  EXPECT_EQ(answer.tags[1].second, "SHOOTanswer");
  EXPECT_STREQ(answer.Get("command"), "BEGINPLAYANSWER");
  EXPECT_STREQ(answer.Get("errormsg"), "Got SHOOT wanted BEGINPLAY");
  EXPECT_EQ(h.Run(3), -2);
}

TEST_F(KenoServerTest, OtherCommandInsteadOfShootOrEndPlay) {
  Open();
  // Two commands would be accepted here, so the answer is named after the one received.
  ExpectFailure(kClientExit, "CLIENTEXITanswer", kExpectedShootOrEndText);
}

TEST_F(KenoServerTest, WrongCommandAfterAPlay) {
  Open();
  ASSERT_STREQ(h.Exchange(Shoot("3,1,1,5,17,42,0,0,0,0,0,0,0")).Get("answer"), "ok");
  ExpectFailure(kBeginPlay, "ENDPLAYANSWER", "Got BEGINPLAY wanted ENDPLAY");
}

// Once the game is left, only "CLIENTEXIT" is accepted; a new "BEGINPLAY" can't reopen it.
TEST_F(KenoServerTest, WrongCommandAfterLeaving) {
  Open();
  EndPlay();
  EXPECT_EQ(s.state, kWaitClientExit);
  ExpectFailure(kBeginPlay, "CLIENTEXITANSWER", "Got BEGINPLAY wanted CLIENTEXIT");
}

TEST_F(KenoServerTest, UnknownStateFails) {
  // A value that is no state of the protocol must end in the failed state within one step, without
  // any message from the client.
  s.state = 9;
  EXPECT_EQ(h.Run(1), -2);
  EXPECT_EQ(s.state, kFailed);
}

TEST(KenoCheckBetsTest, CodesInTheirOrder) {
  struct Case {
    int32_t spots, bet, rounds;
    double money;
    int code;
  };
  // Spots are judged before money: 11 spots at $100 with $1 gives the spots code. Only one round's
  // bet is compared, so 10 x 10 rounds passes with $10, and a bet of 3 passes because its legality
  // is not judged here.
  const Case cases[] = {
      {11, 100, 1, 1, kTooManySpots},  {2, 100, 1, 1, kTooFewSpots},
      {3, 11, 1, 10, kNotEnoughMoney}, {3, 10, 10, 10, kBetsOk},  // one round's bet
      {10, 1, 1, 1, kBetsOk},          {3, 3, 1, 3000, kBetsOk},
  };
  for (const Case& c : cases) {
    KenoServerState s;
    s.spots = c.spots;
    s.bet = c.bet;
    s.rounds = c.rounds;
    s.money = c.money;
    EXPECT_EQ(CheckKenoBets(s), c.code) << c.spots << " " << c.bet << " " << c.money;
  }
}

TEST(KenoDbErrorNameTest, NamesKenosCodes) {
  // Besides the named codes, the table tries 0, a positive value and negative ones without a name,
  // which share one fallback text.
  const std::pair<int, const char*> names[] = {
      {-1, "DB_INVALID_DATA_ERR"},       {-2, "DB_NOT_UNIQUE_ERR"},
      {-3, "DB_CUSTOMER_NOT_FOUND_ERR"}, {-4, "DB_INVALID_CONTENT_ERR"},
      {-5, "DB_NO_CREDITCARD_ERR"},      {-6, "DB_ACCOUNT_NOT_ZERO_ERR"},
      {-7, "DB_INVALID_CARD_ERR"},       {-8, "DB_NOT_ENOUGH_MONEY_ERR"},
      {-16, "DB_NO_PROPERTY_ERR"},       {0, "UNKNOWN DB ERROR"},
      {-9, "UNKNOWN DB ERROR"},          {-18, "UNKNOWN DB ERROR"},
      {1, "UNKNOWN DB ERROR"},
  };
  for (const auto& [code, name] : names) EXPECT_STREQ(DbErrorName(code), name) << code;
}

}  // namespace
}  // namespace keno
