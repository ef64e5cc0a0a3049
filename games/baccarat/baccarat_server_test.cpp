// The Baccarat server protocol driven by a scripted client: a whole session
// of several rounds with fixed deals, and every failure answer.
#include "games/baccarat/baccarat_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "games/baccarat/baccarat_server_test_support.h"
#include "shell/account/account.h"

namespace baccarat {
namespace {

using harness::Message;
using harness::MessageText;

// Cuts at each comma. A null text gives an empty vector, and a trailing comma adds no empty last
// part, since getline finds nothing after it.
std::vector<std::string> Split(const char* text) {
  std::vector<std::string> parts;
  std::stringstream in(text ? text : "");
  for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
  return parts;
}

class BaccaratServerTest : public ::testing::Test {
 protected:
  // The account balance is a global that outlives a test, so it is put back before the next one;
  // tests that need another balance set it before Open.
  void SetUp() override { accountBalance = 100.0; }

  // An ASSERT in a helper leaves just the helper, so a refused init marks the test failed but the
  // test body still runs on.
  void Open() { ASSERT_STREQ(h.Exchange(kClientInit).Get("answer"), "ok"); }
  // "BEGINPLAY" with the deal fixed to a round the test wants.
  BaccaratRound Begin(bool (*wanted)(const BaccaratRound&), BaccaratStakes stakes = {}) {
    // The seed has to be the last thing set before "BEGINPLAY" goes out: any draw from the
    // generator in between would shift the cards and the returned round would no longer match.
    const BaccaratRound round = FixDeal(wanted, stakes);
    Message begin = h.Exchange(kBeginPlay);
    EXPECT_STREQ(begin.Get("command"), "BEGINPLAYANSWER");
    EXPECT_STREQ(begin.Get("answer"), "ok");
    return round;
  }
  // "DEAL" and "ENDPLAY"; returns the fifteen values of "CARDS" and checks
  // the balance sent.
  std::vector<std::string> Deal(const char* bets, const char* moneyLeft) {
    Message answer = h.Exchange(DealText(bets));
    EXPECT_STREQ(answer.Get("command"), "DEALANSWER");
    EXPECT_STREQ(answer.Get("answer"), "ok")
        << (answer.Get("errormsg") ? answer.Get("errormsg") : "");
    EXPECT_STREQ(answer.Get("MONEYLEFT"), moneyLeft);
    std::vector<std::string> cards = Split(answer.Get("CARDS"));
    EXPECT_EQ(cards.size(), 15u);
    // A failed size check above does not stop the test, so the vector is brought to fifteen
    // entries to keep the callers' fixed indices in bounds.
    cards.resize(15);
    // The round has to be closed here, because after a "DEAL" the server takes nothing but
    // "ENDPLAY"; the next Begin depends on it.
    Message end = h.Exchange(kEndPlay);
    EXPECT_STREQ(end.Get("command"), "ENDPLAYANSWER");
    EXPECT_STREQ(end.Get("answer"), "ok");
    return cards;
  }
  // Sends a text and expects the failure answer with its text, then the end.
  void ExpectFailure(const std::string& text, const char* command, const char* errormsg) {
    harness::ExpectFailure(h, text, command, errormsg);
    EXPECT_EQ(s.state, kFailed);
  }

  BaccaratServerState s;
  // The lambda works on s through this, so s is declared first: it is built before the harness and
  // destroyed after it. The last argument is the user, here 1.
  harness::ServerHarness h{[this](CComm* c) { return BaccaratServerProtocol(&s, c, 1); }};
};

// The last three values of "CARDS": result kind, win, winner.
std::vector<std::string> Outcome(const std::vector<std::string>& cards) {
  // With fewer than three values, end() - 3 would point before the start; the empty result then
  // simply fails the caller's comparison.
  if (cards.size() < 3) return {};
  return {cards.end() - 3, cards.end()};
}

TEST_F(BaccaratServerTest, WholeSessionOfSeveralRounds) {
  Message init = h.Exchange(kClientInit);
  EXPECT_STREQ(init.Get("command"), "CLIENTINITANSWER");
  const char* order[] = {"command", "answer", "MONEYAMOUNT", "MINBET", "MAXBET", "MAXTABLE"};
  // ASSERT and not EXPECT, because the loop below indexes init.tags by the expected count. The
  // loop pins the order of the tags, which Get alone would not show.
  ASSERT_EQ(init.tags.size(), std::size(order));
  for (size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(init.tags[i].first, order[i]);
  EXPECT_STREQ(init.Get("MONEYAMOUNT"), "100.000000");
  EXPECT_STREQ(init.Get("MINBET"), "5.000000");
  EXPECT_STREQ(init.Get("MAXBET"), "500.000000");
  EXPECT_STREQ(init.Get("MAXTABLE"), "500.000000");

  // A player natural: no third cards, the undrawn cards' points still sent.
  const BaccaratRound natural = Begin([](const BaccaratRound& r) {
    // The sum is taken without modulo 10, so 9 and 9, which also counts 8, is passed over; the
    // search merely has to find one natural.
    return r.winner == kPlayerWins && r.points[kP1] + r.points[kP2] >= 8 &&
           r.points[kP1] + r.points[kP2] <= 9;
  });
  // 100 less the stake of 10 is 90, and the win of 20, stake included, makes 110.
  std::vector<std::string> cards = Deal("10.000000,0.000000,0.000000", "110.000000");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(cards[i], std::to_string(natural.cards[i]));
  // 100 is the code sent in place of a card that was not drawn.
  EXPECT_EQ(cards[kP3], "100");
  EXPECT_EQ(cards[kB3], "100");
  // The fifteen values are six card codes, six points from index 6, then the three outcome values.
  for (int i = 0; i < kDealSize; ++i) EXPECT_EQ(cards[6 + i], std::to_string(natural.points[i]));
  EXPECT_EQ(Outcome(cards), (std::vector<std::string>{"0", "20.000000", "0"}));
  EXPECT_DOUBLE_EQ(accountBalance, 110.0);

  // The rows share one running balance, so their order matters: 110 - 20 + 39 = 129, 129 - 30 + 30
  // = 129, 129 - 35 + 45 = 139 and 139 - 10 + 0 = 129. A row added or moved changes the balances
  // expected after it.
  const struct {
    const char* what;
    bool (*deal)(const BaccaratRound&);
    const char* bets;
    const char* moneyLeft;
    std::vector<std::string> outcome;  // result kind, win, winner
  } rounds[] = {
      {"banker 20 wins 39",
       BankerWins,
       "0.000000,20.000000,0.000000",
       "129.000000",
       {"1", "39.000000", "1"}},
      // clang-format off
      {"a tie returns the player and banker stakes", Tie, "10.000000,20.000000,0.000000",
       "129.000000", {"3", "30.000000", "2"}},
      {"a tie stake pays 8 to 1 and the player and banker stakes are lost", Tie,
       "10.000000,20.000000,5.000000", "139.000000", {"2", "45.000000", "2"}},
      {"the player stake loses to the banker; stakes left out are 0", BankerWins, "10",
       "129.000000", {"3", "0.000000", "1"}},
      // clang-format on
  };
  for (const auto& round : rounds) {
    SCOPED_TRACE(round.what);
    Begin(round.deal);
    EXPECT_EQ(Outcome(Deal(round.bets, round.moneyLeft)), round.outcome);
  }
  EXPECT_DOUBLE_EQ(accountBalance, 129.0);

  // This "BEGINPLAY" is followed by "ENDPLAY" with no deal, which is how a client leaves: the
  // server then waits for "CLIENTEXIT" and not for another round.
  Message begin = h.Exchange(kBeginPlay);
  EXPECT_STREQ(begin.Get("MONEYAMOUNT"), "129.000000");
  EXPECT_STREQ(h.Exchange(kEndPlay).Get("command"), "ENDPLAYANSWER");
  harness::ExpectClientExit(h);
  EXPECT_EQ(s.state, kEnded);
  // A session that ended properly reports -1, where the failed ones below report -2.
  EXPECT_EQ(h.Run(1), -1);
}

TEST_F(BaccaratServerTest, DrawnThirdCardsAreSentWithTheirCodes) {
  Open();
  const BaccaratRound round = Begin([](const BaccaratRound& r) {
    // Both third cards must be drawn so that all twelve codes and points are compared with real
    // cards, and the player must win so that the tie stake of 25 is lost: 100 - 25 = 75.
    return r.cards[kP3] != kNotDrawn && r.cards[kB3] != kNotDrawn && r.winner == kPlayerWins;
  });
  const std::vector<std::string> cards = Deal("0,0,25", "75.000000");
  for (int i = 0; i < kDealSize; ++i) {
    EXPECT_EQ(cards[i], std::to_string(round.cards[i]));
    EXPECT_EQ(cards[6 + i], std::to_string(round.points[i]));
  }
  // Kind 3, nothing paid, although the player won: there was no stake on the player. Kind and
  // winner are separate values.
  EXPECT_EQ(cards[12], "3");
  EXPECT_EQ(cards[14], "0");
}

TEST_F(BaccaratServerTest, AnswerIsOfferedAgainUntilTaken) {
  // The client sends its init once. After the refusal NextAnswer must still find the answer, and
  // the state must have moved on to waiting for "BEGINPLAY".
  harness::ExpectAnswerRefused(h, kClientInit);
  EXPECT_STREQ(h.NextAnswer().Get("command"), "CLIENTINITANSWER");
  EXPECT_EQ(s.state, kWaitBeginPlay);
}

TEST_F(BaccaratServerTest, WrongCommandAtInit) {
  Message answer = h.Exchange(kBeginPlay);
  // The failure answer carries two "command" tags, the expected answer's name and then the
  // received command with "answer" added, so they are read by position and not with Get.
  ASSERT_EQ(answer.Count("command"), 2);
  EXPECT_EQ(answer.tags[0].second, "CLIENTINITANSWER");
  EXPECT_EQ(answer.tags[1].second, "BEGINPLAYanswer");
  EXPECT_STREQ(answer.Get("errormsg"), "Got BEGINPLAY wanted CLIENTINIT");
  EXPECT_EQ(h.Run(3), -2);
}

TEST_F(BaccaratServerTest, AccountFailureAtInitNamesTheCode) {
  // User 0 is unknown to the account: the limits cannot be read.
  harness::ServerHarness run{[this](CComm* c) { return BaccaratServerProtocol(&s, c, 0); }};
  harness::ExpectFailure(run, kClientInit, "CLIENTINITANSWER", "DB_INVALID_DATA_ERR");
}

TEST_F(BaccaratServerTest, WrongCommandWhereBeginPlayIsDue) {
  Open();
  ExpectFailure(DealText("10,0,0"), "BEGINPLAYANSWER", "Got DEAL wanted BEGINPLAY");
}

TEST_F(BaccaratServerTest, OnlyDealOrEndPlayAfterBeginPlay) {
  Open();
  Begin(PlayerWins);
  Message answer = h.Exchange(kClientExit);
  // Guards the access to tags[0]. Unlike the failure at init, the first tag here is built from the
  // received command, as two commands would have been valid.
  ASSERT_FALSE(answer.empty());
  EXPECT_EQ(answer.tags[0].second, "CLIENTEXITanswer");
  EXPECT_STREQ(answer.Get("answer"), "fail");
  EXPECT_STREQ(answer.Get("errormsg"), kExpectedDealOrEndText);
  EXPECT_EQ(h.Run(3), -2);
}

TEST_F(BaccaratServerTest, DealWithoutBetsTag) {
  Open();
  Begin(PlayerWins);
  // The command is right but the message has no "BETS" tag, which has its own error text, apart
  // from that for unreadable bets.
  ExpectFailure(MessageText({{"command", "DEAL"}}), "DEALANSWER", kNoBetTagText);
}

// A "DEAL" with the bets on a table of its own must fail with the text and
// book nothing.
void ExpectDealRefused(const char* bets, const char* errormsg) {
  SCOPED_TRACE(bets);
  // The callers loop over many bets, so each call starts from a full balance, a new state and a
  // new session; a failed one cannot affect the next.
  accountBalance = 100.0;
  BaccaratServerState fresh;
  harness::ServerHarness run{[&fresh](CComm* c) { return BaccaratServerProtocol(&fresh, c, 1); }};
  ASSERT_STREQ(run.Exchange(kClientInit).Get("answer"), "ok");
  ASSERT_STREQ(run.Exchange(kBeginPlay).Get("answer"), "ok");
  harness::ExpectFailure(run, DealText(bets), "DEALANSWER", errormsg);
  EXPECT_EQ(accountBalance, 100.0);
  // No part of a bad text may stay behind, even when its first amounts were readable. The state
  // counts money in hundredths, so 10000 is the untouched 100.00.
  EXPECT_EQ(fresh.stakes.Total(), 0);
  EXPECT_EQ(fresh.money, 10000);
}

// Covers signs, exponents, hexadecimal, spaces, fractions of a cent, empty or surplus fields and
// trailing text. Fewer than three amounts are not an error in themselves: other tests send "10"
// and "10,5".
TEST(BaccaratDealRefusalTest, AmountsThatAreNotNumbersInRange) {
  // clang-format off
  for (const char* bets : {"", "abc", "nan,0,0", "0,nan,0", "0,0,-nan", "inf", "10,-5,0",
                           "-10,0,0", "+10,0,0", "1e2,0,0", "0x10", "10.005,0,0", "10,0,0,0",
                           "10,", ",10", " 10,0,0", "10 ,0,0", "10,0,0junk",
                           "99999999999999999999", "1000000000.01"}) {
    // clang-format on
    ExpectDealRefused(bets, kBadBetDataText);
  }
}

TEST(BaccaratDealRefusalTest, StakesOutsideTheLimits) {
  // 4 and 4.99 are under the minimum of 5 and 501 is over the maximum. The last two keep each
  // stake within 500 but total 600 and 501, over the table's limit. A stake of 0 is exempt from
  // the minimum.
  for (const char* bets : {"4,0,0", "0,4.99,0", "0,0,501", "300,300,0", "200,200,101"}) {
    ExpectDealRefused(bets, kInvalidBetText);
  }
}

TEST_F(BaccaratServerTest, StakesAboveTheBalanceAreRefused) {
  accountBalance = 15.0;
  Open();
  Begin(PlayerWins);
  // Either stake of 10 would fit the balance of 15, but together they need 20, so the sum is what
  // gets refused and nothing is debited.
  ExpectFailure(DealText("10.000000,10.000000,0.000000"), "DEALANSWER", kMoneyWriteText);
  EXPECT_EQ(accountBalance, 15.0);
  EXPECT_EQ(s.money, 1500);
}

TEST_F(BaccaratServerTest, WholeBalanceMayBeStaked) {
  accountBalance = 15.0;
  Open();
  // All 15 are debited first; the banker's 5 comes back with 4.75.
  Begin(BankerWins);
  // 15 - 15 + 9.75 = 9.75; the player's 10 is lost.
  Deal("10,5", "9.750000");
  EXPECT_DOUBLE_EQ(accountBalance, 9.75);
}

TEST_F(BaccaratServerTest, WrongCommandAfterTheDeal) {
  Open();
  Begin(PlayerWins);
  ASSERT_STREQ(h.Exchange(DealText("10,0,0")).Get("answer"), "ok");
  ExpectFailure(kBeginPlay, "ENDPLAYANSWER", "Got BEGINPLAY wanted ENDPLAY");
}

TEST_F(BaccaratServerTest, WrongCommandWhenLeaving) {
  Open();
  Begin(PlayerWins);
  // "ENDPLAY" straight after "BEGINPLAY" means leaving, so a new "BEGINPLAY" is refused here,
  // though it is accepted after a round that was dealt.
  ASSERT_STREQ(h.Exchange(kEndPlay).Get("answer"), "ok");
  ExpectFailure(kBeginPlay, "CLIENTEXITANSWER", "Got BEGINPLAY wanted CLIENTEXIT");
}

TEST_F(BaccaratServerTest, StateOutsideTheTableFails) {
  // 13 lies outside the protocol's states; the call must end in kFailed without any message from
  // the client.
  s.state = 13;
  EXPECT_EQ(h.Run(1), -2);
  EXPECT_EQ(s.state, kFailed);
}

}  // namespace
}  // namespace baccarat
