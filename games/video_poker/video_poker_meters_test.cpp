// The credit meter: each operation as a table of cases, the sum kept over a
// long random run, the bet buttons, and the meters' exact trip through the
// button log.
#include "games/video_poker/video_poker_meters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "shell/restore/playback.h"

namespace video_poker {

void PrintTo(const CreditMeters& m, std::ostream* os) {
  *os << "{balance " << m.balance << ", credits " << m.credits << ", coins " << m.betCoins << "}";
}

namespace {

TEST(CreditMeters, InsertAndCashOutMoveMoneyOnlyWhenCovered) {
  const struct {
    CreditMeters before;
    Cents amount;
    bool moved;
    CreditMeters after;
  } cases[] = {
      {{10000, 0, 0}, 2500, true, {7500, 2500, 0}},
      {{30000, 0, 0}, 50000, false, {30000, 0, 0}},   // $500 with $300: nothing
      {{50000, 100, 2}, 50000, true, {0, 50100, 2}},  // the whole balance
      {{100, 0, 0}, -100, false, {100, 0, 0}},
      {{100, 0, 0}, 0, true, {100, 0, 0}},
  };
  for (const auto& c : cases) {
    CreditMeters m = c.before;
    EXPECT_EQ(InsertMoney(&m, c.amount), c.moved) << c.amount;
    EXPECT_EQ(m, c.after) << c.amount;
  }
  CreditMeters m{7500, 2000, 5};
  CashOut(&m);
  EXPECT_EQ(m, (CreditMeters{9500, 0, 5}));
}

TEST(CreditMeters, CoinsAreBetAsFarAsTheCreditsPayAndFiveAllow) {
  const struct {
    CreditMeters before;
    int32_t asked;
    Cents coinValue;
    int32_t added;
    CreditMeters after;
  } cases[] = {
      {{7500, 2500, 0}, 5, 100, 5, {7500, 2000, 5}},
      {{0, 300, 0}, 5, 100, 3, {0, 0, 3}},    // Bet max with $3 at $1: three coins
      {{0, 300, 3}, 5, 100, 2, {0, 100, 5}},  // no more than five in all
      {{0, 1000, 5}, 1, 100, 0, {0, 1000, 5}},
      {{0, 499, 0}, 1, 500, 0, {0, 499, 0}},  // not even one $5 coin
      {{0, 75, 1}, 5, 25, 3, {0, 0, 4}},
      {{0, 100, 0}, 0, 100, 0, {0, 100, 0}},
      {{0, 100, 0}, -2, 100, 0, {0, 100, 0}},
  };
  for (const auto& c : cases) {
    CreditMeters m = c.before;
    EXPECT_EQ(AddCoins(&m, c.asked, c.coinValue), c.added);
    EXPECT_EQ(m, c.after);
  }
}

TEST(CreditMeters, BetAgainGivesTheOldCoinsBackFirst) {
  CreditMeters m{0, 300, 2};  // $5 of credit in all at $1
  EXPECT_TRUE(BetAgain(&m, 5, 100));
  EXPECT_EQ(m, (CreditMeters{0, 0, 5}));
  EXPECT_FALSE(BetAgain(&m, 6, 100));
  EXPECT_FALSE(BetAgain(&m, 0, 100));
  EXPECT_EQ(m, (CreditMeters{0, 0, 5}));
  CreditMeters short_{0, 100, 1};  // $2 with the coin given back
  EXPECT_FALSE(BetAgain(&short_, 3, 100));
  EXPECT_EQ(short_, (CreditMeters{0, 100, 1}));

  // Changing the coin value after betting 2 coins of $5 gives the $10 back.
  CreditMeters v{1000, 500, 2};
  ReturnBet(&v, 500);
  EXPECT_EQ(v, (CreditMeters{1000, 1500, 0}));
}

TEST(CreditMeters, TheDrawGrowsTheCreditsByTheWinAndLeavesTheBalanceMeter) {
  // Balance 100, Insert $25, 5 coins of $1, a full house: 35 won, 130 left.
  CreditMeters m{7500, 2000, 5};
  TakeDraw(&m, 3500, 13000);
  EXPECT_EQ(m, (CreditMeters{7500, 5500, 5}));
  // A loss: nothing won, the stake gone.
  CreditMeters lost{7500, 2000, 5};
  TakeDraw(&lost, 0, 9500);
  EXPECT_EQ(lost, (CreditMeters{7500, 2000, 5}));
  // The account was lowered outside the game below the credits.
  CreditMeters lowered{7500, 2000, 5};
  TakeDraw(&lowered, 0, 1000);
  EXPECT_EQ(lowered, (CreditMeters{0, 1000, 5}));
}

TEST(CreditMeters, ARandomSessionKeepsTheSumAndNoMeterGoesNegative) {
  const Cents kInserts[] = {100, 500, 2500, 10000, 50000};
  std::mt19937 random(11);
  const Cents coins[] = {25, 100, 500};
  CreditMeters m{100000, 0, 0};
  Cents server = 100000;
  Cents coinValue = 100;
  for (int i = 0; i < 20000; ++i) {
    switch (random() % 7) {
      case 6:
        // A new coin value: the coins bet go back first.
        ReturnBet(&m, coinValue);
        coinValue = coins[random() % 3];
        break;
      case 0: InsertMoney(&m, kInserts[random() % 5]); break;
      case 1: CashOut(&m); break;
      case 2: AddCoins(&m, 1 + random() % 5, coinValue); break;
      case 3: BetAgain(&m, 1 + random() % 5, coinValue); break;
      case 4: ReturnBet(&m, coinValue); break;
      case 5: {
        // A booked round: the stake goes, a win comes.
        ReturnBet(&m, coinValue);
        if (AddCoins(&m, 1 + random() % 5, coinValue) == 0) break;
        const Cents stake = BetAmount(m, coinValue);
        const Cents won = (random() % 3 == 0) ? stake * (1 + random() % 4) : 0;
        server += won - stake;
        TakeDraw(&m, won, server);
        m.betCoins = 0;
        break;
      }
    }
    ASSERT_EQ(MetersTotal(m, coinValue), server) << "operation " << i;
    ASSERT_GE(m.balance, 0);
    ASSERT_GE(m.credits, 0);
    ASSERT_GE(m.betCoins, 0);
    ASSERT_LE(m.betCoins, 5);
  }
}

TEST(CreditMeters, BetMaxIsOfferedWheneverOneMoreCoinIsPaidFor) {
  const struct {
    CreditMeters m;
    Cents coinValue;
    BetButtonStates expected;  // cash out, bet one, bet max, deal
  } cases[] = {
      {{100, 0, 0}, 100, {false, false, false, false}},
      {{0, 300, 0}, 100, {true, true, true, false}},  // $3 of credit at $1
      {{0, 300, 2}, 100, {true, true, true, true}},
      {{0, 300, 5}, 100, {true, false, false, true}},  // five bet
      {{0, 99, 1}, 100, {true, false, false, true}},   // a part of a coin
      {{0, 0, 3}, 25, {false, false, false, true}},
  };
  for (const auto& c : cases) {
    const BetButtonStates b = BetButtonsFor(c.m, c.coinValue);
    EXPECT_EQ(b.cashOut, c.expected.cashOut);
    EXPECT_EQ(b.betOne, c.expected.betOne);
    EXPECT_EQ(b.betMax, c.expected.betMax);
    EXPECT_EQ(b.deal, c.expected.deal);
  }
}

TEST(LoggedAmounts, TravelExactlyOverTheWholeRangeOfABalance) {
  // clang-format off
  const int64_t cents[] = {0, 1, 7, 2500, 13107201, 16777217, 12345678901, (int64_t{1} << 30),
                           (int64_t{1} << 30) - 1, 999999999999999, kMaxBalanceCents};
  // clang-format on
  for (int64_t c : cents) {
    const LoggedAmount logged = EncodeLoggedAmount(c, 100);
    EXPECT_GE(logged.step, kLoggedValueStep);
    // The value field still holds the amount as a float of dollars.
    EXPECT_EQ(logged.value, static_cast<float>(static_cast<double>(c) / 100.0));
    int64_t back = -1;
    ASSERT_TRUE(DecodeLoggedAmount(logged.step, logged.value, 100, kMaxBalanceCents, &back)) << c;
    EXPECT_EQ(back, c);
  }
  // Through the "%f" text of a message as well.
  std::mt19937_64 random(3);
  for (int i = 0; i < 2000; ++i) {
    const int64_t c = static_cast<int64_t>(random() % (kMaxBalanceCents + 1));
    const LoggedAmount logged = EncodeLoggedAmount(c, 100);
    char text[64];
    std::snprintf(text, sizeof text, "%f", logged.value);
    const float read = std::strtof(text, nullptr);
    int64_t back = -1;
    ASSERT_TRUE(DecodeLoggedAmount(logged.step, read, 100, kMaxBalanceCents, &back)) << c;
    ASSERT_EQ(back, c);
  }
}

TEST(LoggedAmounts, EntriesThatHoldNoAmountAreRefused) {
  const LoggedAmount five = EncodeLoggedAmount(500, 100);
  const struct {
    int32_t step;
    float value;
    int64_t max;
  } cases[] = {
      {kLoggedValueStep - 1, 5.0f, kMaxBalanceCents},          // below the encoding
      {kLoggedValueStep + (1 << 30), 5.0f, kMaxBalanceCents},  // above it
      {five.step, -5.0f, kMaxBalanceCents},
      {five.step, std::nanf(""), kMaxBalanceCents},
      {five.step, 1e30f, kMaxBalanceCents},
      {five.step, 5.0f, 499},                 // above the limit
      {five.step, 5.0e6f, kMaxBalanceCents},  // value and step disagree
  };
  for (const auto& c : cases) {
    int64_t back = 77;
    EXPECT_FALSE(DecodeLoggedAmount(c.step, c.value, 100, c.max, &back))
        << c.step << " " << c.value;
    EXPECT_EQ(back, 77);
  }
  // Coins carry themselves.
  const LoggedAmount coins = EncodeLoggedAmount(3, 1);
  int64_t back = 0;
  ASSERT_TRUE(DecodeLoggedAmount(coins.step, coins.value, 1, 5, &back));
  EXPECT_EQ(back, 3);
  EXPECT_FALSE(DecodeLoggedAmount(EncodeLoggedAmount(6, 1).step, 6.0f, 1, 5, &back));
}

}  // namespace
}  // namespace video_poker
