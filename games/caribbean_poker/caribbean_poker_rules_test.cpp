// The table rules: the ante check at its edges, every line of the pay table
// with the royal flush's cap, and the deal's draw order.
#include "games/caribbean_poker/caribbean_poker_rules.h"

#include <gtest/gtest.h>

#include "platform/platform.h"

namespace caribbean_poker {
namespace {

TEST(CaribbeanRulesTest, AnteCheckInItsOrder) {
  struct Case {
    const char* text;
    Cents money;
    AnteError error;
    Cents ante;
  };
  const Case cases[] = {
      {"5", 300000, AnteError::kNone, 500},  // exactly the minimum
      {"500.000000", 300000, AnteError::kNone, 50000},
      {"12.50", 300000, AnteError::kNone, 1250},
      {"100", 30000, AnteError::kNone, 10000},  // 300 / 100 = 3
      {nullptr, 300000, AnteError::kNoTag, 0},
      {"", 300000, AnteError::kNotANumber, 0},
      {"ten", 300000, AnteError::kNotANumber, 0},
      {"nan", 300000, AnteError::kNotANumber, 0},
      {"NAN", 300000, AnteError::kNotANumber, 0},
      {"inf", 300000, AnteError::kNotANumber, 0},
      {"-inf", 300000, AnteError::kNotANumber, 0},
      {"10abc", 300000, AnteError::kNotANumber, 0},
      {"10 ", 300000, AnteError::kNotANumber, 0},
      {"4.99", 300000, AnteError::kOutOfLimits, 0},
      {"500.01", 300000, AnteError::kOutOfLimits, 0},
      {"0", 300000, AnteError::kOutOfLimits, 0},
      {"-10", 300000, AnteError::kOutOfLimits, 0},
      {"10.005", 300000, AnteError::kOutOfLimits, 0},  // not a whole cent
      {"1e300", 300000, AnteError::kOutOfLimits, 0},
      {"100", 29900, AnteError::kAboveThirdOfBalance, 0},  // 299 / 100 < 3
      {"100", 29999, AnteError::kAboveThirdOfBalance, 0},
      {"5", -100, AnteError::kAboveThirdOfBalance, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(no tag)");
    Cents ante = 0;
    EXPECT_EQ(CheckAnte(c.text, 500, 50000, c.money, &ante), c.error);
    EXPECT_EQ(ante, c.ante);
  }
  EXPECT_STREQ(AnteErrorText(AnteError::kNoTag), "Can't find bet tag");
  EXPECT_STREQ(AnteErrorText(AnteError::kNotANumber), "Can't get bet data");
  EXPECT_STREQ(AnteErrorText(AnteError::kOutOfLimits), "Invalid ante amount");
  EXPECT_STREQ(AnteErrorText(AnteError::kAboveThirdOfBalance), "Ante is less than 1/3 of total");
  EXPECT_EQ(AnteErrorText(AnteError::kNone), nullptr);
}

// Ante 10, call 20: what each showdown credits or debits.
TEST(CaribbeanRulesTest, PayTableLines) {
  struct Case {
    int comparison;
    CallSettlement want;
  };
  const Case cases[] = {
      {kDealerNotQualifies, {2000, 0, kDealerNotQualified}},
      {0, {1000, 0, kPush}},
      {kHighCard, {2000 + 2000, 0, kPlayerWins}},
      {kOnePair, {2000 + 2000, 0, kPlayerWins}},
      {kTwoPair, {2000 + 4000, 0, kPlayerWins}},
      {kThreeOfAKind, {2000 + 6000, 0, kPlayerWins}},
      {kStraight, {2000 + 8000, 0, kPlayerWins}},
      {kFlush, {2000 + 10000, 0, kPlayerWins}},
      {kFullHouse, {2000 + 14000, 0, kPlayerWins}},
      {kFourOfAKind, {2000 + 40000, 0, kPlayerWins}},
      {kStraightFlush, {2000 + 100000, 0, kPlayerWins}},
      {kRoyalFlush, {2000 + 400000, 0, kPlayerWins}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comparison);
    EXPECT_EQ(SettleCall(c.comparison, 1000), c.want);
  }
  // Whatever the dealer wins with, the call is lost and nothing is credited.
  for (int comparison = -11; comparison <= -1; ++comparison) {
    SCOPED_TRACE(comparison);
    EXPECT_EQ(SettleCall(comparison, 1000), (CallSettlement{0, 2000, kDealerWins}));
  }
}

TEST(CaribbeanRulesTest, RoyalFlushWinIsCapped) {
  struct Case {
    Cents ante;
    Cents credit;
  };
  const Case cases[] = {
      {10000, 20000 + 4000000},   // call 200: 200:1 is 40000, under the cap
      {12500, 25000 + 5000000},   // call 250: exactly the cap
      {12501, 25002 + 5000000},   // one cent more is capped
      {50000, 100000 + 5000000},  // call 1000: 200000 capped at 50000
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ante);
    EXPECT_EQ(SettleCall(kRoyalFlush, c.ante).credit, c.credit);
  }
  // The straight flush's 50:1 is not capped.
  EXPECT_EQ(SettleCall(kStraightFlush, 50000).credit, 100000 + 5000000);
  EXPECT_EQ(CallWin(kStraightFlush, 200000), 10000000);
}

TEST(CaribbeanRulesTest, DealDrawsFromTheListOfCardsLeft) {
  CrtSrand(7);
  const int r0 = CrtRand();
  const int r1 = CrtRand();
  CrtSrand(7);
  int32_t cards[kDealSize];
  DealCards(cards);
  // The first draw indexes all 52 codes; the second the 51 left, shifted down.
  EXPECT_EQ(cards[0], r0 % 52);
  const int second = r1 % 51;
  EXPECT_EQ(cards[1], second < cards[0] ? second : second + 1);
  bool seen[kDeckSize] = {};
  for (int32_t code : cards) {
    ASSERT_TRUE(card_code::IsStandardCode(code));
    EXPECT_FALSE(seen[code]) << code;
    seen[code] = true;
  }
}

}  // namespace
}  // namespace caribbean_poker
