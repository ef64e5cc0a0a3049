// Black Jack rules: the payout of a hand, the dealer's drawing rule, the
// half loss of a doubled hand and the bets a message may carry.
#include "games/black_jack/black_jack_rules.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace black_jack {
namespace {

// Builds a hand in the order given, which matters for a dealer: the first value is the up card.
// Suits simply cycle through 0 to 3. Values run from 1 for an ace to 13 for a king.
CardHand Hand(std::initializer_list<int32_t> values) {
  CardHand hand;
  ClearHand(&hand);
  int32_t suit = 0;
  for (int32_t v : values) AddCardToHand(&hand, suit++ % 4, v);
  return hand;
}

// Each row plays one finished hand against one finished dealer hand. The rows are grouped around
// the places where the total alone does not decide: a blackjack against a longer 21, the same two
// cards after a split, and a bust on both sides.
TEST(BlackJackRulesTest, WinFactor) {
  struct Case {
    const char* what;
    std::initializer_list<int32_t> player;
    std::initializer_list<int32_t> dealer;
    bool split;
    Payout expected;
  };
  const Case cases[] = {
      {"blackjack against 17", {1, 13}, {10, 7}, false, Payout::kBlackJack},
      {"blackjack against a dealer bust", {1, 12}, {10, 6, 9}, false, Payout::kBlackJack},
      {"blackjack against three-card 21", {1, 12}, {10, 6, 5}, false, Payout::kBlackJack},
      {"blackjack against blackjack", {11, 1}, {1, 10}, false, Payout::kPush},
      {"three-card 21 against blackjack", {1, 5, 5}, {13, 1}, false, Payout::kLose},
      {"20 against blackjack", {10, 10}, {1, 13}, false, Payout::kLose},
      {"split ace and king is only 21", {1, 13}, {10, 9}, true, Payout::kWin},
      {"split ace and king against three-card 21", {1, 13}, {10, 6, 5}, true, Payout::kPush},
      {"split ace and king against blackjack", {1, 13}, {1, 13}, true, Payout::kLose},
      {"higher wins", {10, 9}, {10, 8}, false, Payout::kWin},
      {"lower loses", {10, 7}, {10, 8}, false, Payout::kLose},
      {"equal pushes", {10, 8}, {9, 9}, false, Payout::kPush},
      {"soft 18 against 17", {1, 7}, {10, 7}, false, Payout::kWin},
      {"soft 17 against soft 17", {1, 6}, {6, 1}, false, Payout::kPush},
      {"bust loses against a dealer bust", {10, 6, 10}, {10, 6, 10}, false, Payout::kLose},
      {"dealer bust pays even money", {10, 2}, {10, 6, 9}, false, Payout::kWin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Player and dealer hands are built afresh for each row, so no row depends on the one before.
    EXPECT_EQ(WinFactor(Hand(c.player), c.split, Hand(c.dealer)), c.expected);
  }
}

TEST(BlackJackRulesTest, PayoutFlagsAndAmounts) {
  EXPECT_STREQ(PayoutFlag(Payout::kWin), "WIN");
  EXPECT_STREQ(PayoutFlag(Payout::kBlackJack), "WIN2.5");
  EXPECT_STREQ(PayoutFlag(Payout::kPush), "PUSH");
  EXPECT_STREQ(PayoutFlag(Payout::kLose), "LOOSE");
  EXPECT_EQ(WinAmount(Payout::kBlackJack, 1000), 1500);
  // 1001 * 3 / 2 is 1501.5 before the cut, so the half cent is dropped.
  EXPECT_EQ(WinAmount(Payout::kBlackJack, 1001), 1501);  // cut to the cent
  EXPECT_EQ(WinAmount(Payout::kWin, 1000), 1000);
  EXPECT_EQ(WinAmount(Payout::kPush, 1000), 0);
  EXPECT_EQ(InsuranceFor(1000), 500);
  // The odd cent is dropped here as well: 1001 / 2 gives 500.
  EXPECT_EQ(InsuranceFor(1001), 500);
  EXPECT_EQ(InsuranceWin(500), 1000);
}

// The stake passed in is the already doubled 2000, so giving up half means losing the original
// 1000. The rows change one condition at a time: the doubling, the order of the dealer's two
// cards, and whether the dealer's 20 or 21 is a blackjack at all.
TEST(BlackJackRulesTest, DoubledHandLosesHalfOnlyToATenUpBlackJack) {
  struct Case {
    const char* what;
    std::initializer_list<int32_t> dealer;
    bool doubled;
    Cents loss;
  };
  const Case cases[] = {
      {"king up blackjack, doubled", {13, 1}, true, 1000},
      {"king up blackjack, not doubled", {13, 1}, false, 2000},
      {"ace up blackjack, doubled", {1, 13}, true, 2000},
      {"ten up 20, doubled", {10, 10}, true, 2000},
      {"ten up three-card 21, doubled", {10, 1, 10}, true, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LossAmount(2000, c.doubled, Hand(c.dealer)), c.loss);
  }
}

// The pair {1, 6} and {6, 1} shows that a soft 17 stands whichever card came first. {1, 5, 10} is
// the opposite case: the ace can no longer count 11, so the total falls back to 16 and the dealer
// draws.
TEST(BlackJackRulesTest, DealerDrawsTo16AndStandsOnSoft17) {
  struct Case {
    std::initializer_list<int32_t> dealer;
    bool draws;
  };
  const Case cases[] = {
      {{1, 6}, false}, {{10, 6}, true}, {{10, 7}, false}, {{1, 5}, true},   {{1, 5, 10}, true},
      {{1, 1}, true},  {{6, 1}, false}, {{2, 3}, true},   {{12, 1}, false},
  };
  for (const Case& c : cases) {
    const CardHand dealer = Hand(c.dealer);
    // The message prints the card count and best total, since this table has no names for its
    // rows.
    EXPECT_EQ(DealerTakesCard(dealer), c.draws) << dealer.count << " " << BestTotal(dealer);
  }
}

// Covers the decision made before any card is drawn, so the dealer hands here hold two cards that
// would call for a draw by themselves. A false result therefore comes from the player's hands and
// not from the dealer's total.
TEST(BlackJackRulesTest, WhenTheDealerPlaysAtAll) {
  struct Case {
    const char* what;
    std::initializer_list<int32_t> hand1;
    std::initializer_list<int32_t> hand2;
    bool split;
    std::initializer_list<int32_t> dealer;
    bool draws;
  };
  const Case cases[] = {
      {"busted hand", {10, 6, 10}, {}, false, {10, 5}, false},
      {"blackjack against a 9 up", {1, 13}, {}, false, {9, 5}, false},
      {"blackjack against a 2 up", {1, 13}, {}, false, {2, 5}, false},
      {"blackjack against a ten up", {1, 13}, {}, false, {10, 5}, true},
      {"blackjack against an ace up", {1, 13}, {}, false, {1, 5}, true},
      {"standing hand", {10, 7}, {}, false, {9, 5}, true},
      {"both split hands busted", {8, 10, 9}, {8, 10, 5}, true, {10, 5}, false},
      {"one split hand standing", {8, 10, 9}, {8, 10}, true, {10, 5}, true},
      {"split ace and king against a 9 up", {1, 13}, {1, 9}, true, {9, 5}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty second list stands for a round without a split, where DealerDraws does not look at
    // hand2.
    EXPECT_EQ(DealerDraws(Hand(c.hand1), Hand(c.hand2), c.split, Hand(c.dealer)), c.draws);
  }
}

TEST(BlackJackRulesTest, SplittablePairs) {
  EXPECT_TRUE(IsSplittablePair(Hand({8, 8})));
  EXPECT_TRUE(IsSplittablePair(Hand({10, 13})));  // ten-valued cards pair up
  EXPECT_TRUE(IsSplittablePair(Hand({1, 1})));
  EXPECT_FALSE(IsSplittablePair(Hand({9, 10})));
  // Three equal cards are refused because a split needs exactly two.
  EXPECT_FALSE(IsSplittablePair(Hand({8, 8, 8})));
}

// The limits are 500 and 50000 cents, both inclusive. Text that begins with something strtod
// accepts but is not a plain amount, such as "nan", "1e1" or "10.005", counts as out of range;
// text with no number at all is reported as not a number.
TEST(BlackJackRulesTest, BetsFromAMessage) {
  struct Case {
    const char* text;
    BetError error;
    Cents bet;
  };
  const Case cases[] = {
      {"10.000000", BetError::kNone, 1000}, {"5", BetError::kNone, 500},
      {"500.00", BetError::kNone, 50000},   {" 12.5", BetError::kNone, 1250},
      {"4.99", BetError::kOutOfRange, 0},   {"500.01", BetError::kOutOfRange, 0},
      {"nan", BetError::kOutOfRange, 0},    {"inf", BetError::kOutOfRange, 0},
      {"-10", BetError::kOutOfRange, 0},    {"10.005", BetError::kOutOfRange, 0},
      {"1e1", BetError::kOutOfRange, 0},    {"10abc", BetError::kOutOfRange, 0},
      {"0", BetError::kOutOfRange, 0},      {"abc", BetError::kNotANumber, 0},
      {"", BetError::kNotANumber, 0},       {"  ", BetError::kNotANumber, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Cents bet = 0;
    EXPECT_EQ(ParseBet(c.text, 500, 50000, &bet), c.error);
    // bet starts at 0 and the failing rows expect 0, which checks that a refused bet leaves the
    // output alone.
    EXPECT_EQ(bet, c.bet);
  }
  Cents bet = 0;
  // Kept out of the table because SCOPED_TRACE there is given the text itself.
  EXPECT_EQ(ParseBet(nullptr, 500, 50000, &bet), BetError::kNotANumber);
}

}  // namespace
}  // namespace black_jack
