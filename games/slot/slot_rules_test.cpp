// The reel strip, every pay rule at every coin count, and the reading of a
// spin's bet.
#include "games/slot/slot_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace slot {
namespace {

TEST(SlotStripTest, StopsShowTheirSymbols) {
  // A second copy of the strip, written out here so that a changed stop in the rules header fails
  // the test.
  const int32_t expected[kStops] = {4, 0, 1, 0, 2, 0, 6, 0, 3, 0, 2,
                                    0, 1, 0, 4, 0, 3, 0, 5, 0, 2, 0};
  int count[kTopSymbol + 1] = {};
  for (int stop = 0; stop < kStops; ++stop) {
    EXPECT_EQ(ReelStrip[stop], expected[stop]) << "stop " << stop;
    if (stop % 2 == 1) {
      EXPECT_EQ(ReelStrip[stop], 0) << "odd stop " << stop << " is blank";
    }
    // The symbol itself is the index, so a strip value outside 0 to 6 would write past the array.
    ++count[ReelStrip[stop]];
  }
  // 6 and 5 on one stop each, 4 and 3 on two, 2 on three, 1 on two.
  const int perSymbol[kTopSymbol + 1] = {11, 2, 3, 2, 2, 1, 1};
  // The expected counts add up to 22, one for each stop.
  for (int symbol = 0; symbol <= kTopSymbol; ++symbol) EXPECT_EQ(count[symbol], perSymbol[symbol]);
}

// One combination of stops for each pay row, with the coins each column returns.
struct PayCase {
  // Stop numbers, not symbols: stop 18 shows a 5 and stop 0 a 4.
  int32_t stops[3];
  int32_t code;
  int32_t coins[3];  // for 1, 2 and 3 coins
};
// Where a symbol has several stops, the triples mix them, as 4, 10 and 20 all show a 2. The last
// rows are near misses: a single 1 spoils the mixed row but pays as one 1, while a 6 beside 4 and
// 2 pays nothing.
constexpr PayCase kPayCases[] = {
    {{6, 6, 6}, kThreeSixes, {1000, 2000, 5000}},
    {{18, 18, 18}, kThreeFives, {250, 500, 750}},
    {{0, 14, 0}, kThreeFours, {50, 100, 150}},
    {{8, 16, 16}, kThreeThrees, {25, 50, 75}},
    {{4, 10, 20}, kThreeTwos, {10, 20, 30}},
    {{2, 12, 2}, kThreeOnes, {10, 20, 30}},
    {{0, 14, 8}, kMixedTwoToFour, {4, 8, 12}},  // 4, 4, 3
    {{4, 8, 0}, kMixedTwoToFour, {4, 8, 12}},   // 2, 3, 4
    {{2, 12, 1}, kTwoOnes, {4, 8, 12}},         // 1, 1, blank
    {{2, 6, 12}, kTwoOnes, {4, 8, 12}},         // 1, 6, 1
    {{2, 1, 1}, kOneOne, {2, 4, 6}},            // 1, blank, blank
    {{4, 8, 2}, kOneOne, {2, 4, 6}},            // 2, 3, 1: not the mixed row
    {{6, 6, 18}, kNoWin, {0, 0, 0}},            // 6, 6, 5
    {{1, 3, 5}, kNoWin, {0, 0, 0}},             // three blanks
    {{0, 4, 6}, kNoWin, {0, 0, 0}},             // 4, 2, 6
};

TEST(SlotPayTest, EveryRowAtEveryCoinCountInAnyReelOrder) {
  for (const PayCase& c : kPayCases) {
    const int32_t* st = c.stops;
    // All six reel orders of the three stops. Rows with equal stops repeat some orders, which
    // costs only time.
    const int32_t orders[6][3] = {{st[0], st[1], st[2]}, {st[0], st[2], st[1]},
                                  {st[1], st[0], st[2]}, {st[1], st[2], st[0]},
                                  {st[2], st[0], st[1]}, {st[2], st[1], st[0]}};
    for (int coins = 1; coins <= kMaxCoins; ++coins) {
      for (const auto& o : orders) {
        // SpinAt takes the stops as given, so the whole path from strip to pay table runs without
        // the random draw of SpinReels.
        const SlotSpin spin = SpinAt(o[0], o[1], o[2], coins);
        EXPECT_EQ(spin.code, c.code) << o[0] << "," << o[1] << "," << o[2];
        // Columns count from 0, so a bet of 1 coin reads coins[0].
        EXPECT_EQ(spin.winCoins, c.coins[coins - 1]) << "code " << c.code << " coins " << coins;
      }
    }
  }
}

TEST(SlotPayTest, OutsideTheTablePaysNothing) {
  // Coins run from 1 to 3 and codes from 0 to 9; these calls step just past each end.
  EXPECT_EQ(SlotPayCoins(kThreeSixes, 0), 0);
  EXPECT_EQ(SlotPayCoins(kThreeSixes, 4), 0);
  EXPECT_EQ(SlotPayCoins(-1, 1), 0);
  EXPECT_EQ(SlotPayCoins(kWinCodes, 1), 0);
  // Stop 22 is one past the strip. SpinAt must refuse it before looking up a symbol, and hands
  // back an empty spin.
  EXPECT_EQ(SpinAt(22, 0, 0, 1).winCoins, 0);
  EXPECT_EQ(SpinAt(0, -1, 0, 1).winCoins, 0);
}

TEST(SlotBetTest, ReadsCoinsAndValueExactly) {
  struct Case {
    const char* text;
    int64_t microCoins;
    int32_t wholeCoins;
    Cents value;
    Cents stake;
  };
  // The stake is microCoins x cents / 1000000, so "1.5,1" gives 1500000 x 100 / 1000000 = 150,
  // while its pay column is cut down to 1. "3,0.3" shows that the rounding error of 0.3 in binary
  // does not cost it its 30 cents, and the last case that exponents are read.
  const Case cases[] = {
      {"1.000000,0.250000", 1000000, 1, 25, 25},
      {"3.000000,5.000000", 3000000, 3, 500, 1500},
      {"2.000000,1.000000", 2000000, 2, 100, 200},
      {"2,2", 2000000, 2, 200, 400},    // a $2 machine from an edited options file
      {"1.5,1", 1500000, 1, 100, 150},  // paid from the 1-coin column
      {"3,0.3", 3000000, 3, 30, 90},
      {"1e0,25e-2", 1000000, 1, 25, 25},
  };
  for (const Case& c : cases) {
    SlotBet bet;
    // Stops at the first refused text, since the fields checked below are only filled on success.
    ASSERT_EQ(ParseSlotBet(c.text, &bet), SlotBetError::kNone) << c.text;
    EXPECT_EQ(bet.microCoins, c.microCoins) << c.text;
    EXPECT_EQ(bet.wholeCoins, c.wholeCoins) << c.text;
    EXPECT_EQ(bet.coinValue, c.value) << c.text;
    EXPECT_EQ(bet.stake, c.stake) << c.text;
  }
}

TEST(SlotBetTest, RefusesWhatIsNotTwoNumbersInBounds) {
  struct Case {
    const char* text;
    SlotBetError error;
  };
  // The first eight fail as text: the second number runs from the first comma to the end, so
  // "1,1,1" leaves something over, and a leading blank is not skipped. The rest convert but break
  // a bound. "1,1e999" belongs there because a value too large for a double is turned into nan,
  // and "1.1234567,1" because it is finer than a millionth of a coin.
  const Case cases[] = {
      {"", SlotBetError::kNotNumbers},
      {"1", SlotBetError::kNotNumbers},
      {"1,", SlotBetError::kNotNumbers},
      {",1", SlotBetError::kNotNumbers},
      {"one,1", SlotBetError::kNotNumbers},
      {"1,1,1", SlotBetError::kNotNumbers},
      {"1,1x", SlotBetError::kNotNumbers},
      {" 1,1", SlotBetError::kNotNumbers},
      {"0,1", SlotBetError::kOutOfBounds},
      {"0.999999,1", SlotBetError::kOutOfBounds},
      {"4,1", SlotBetError::kOutOfBounds},
      {"3.000001,1", SlotBetError::kOutOfBounds},
      {"-1,1", SlotBetError::kOutOfBounds},
      {"1,0.2", SlotBetError::kOutOfBounds},
      {"1,0.249999", SlotBetError::kOutOfBounds},
      {"1,5.01", SlotBetError::kOutOfBounds},
      {"1,0", SlotBetError::kOutOfBounds},
      {"1,-1", SlotBetError::kOutOfBounds},
      {"nan,1", SlotBetError::kOutOfBounds},
      {"1,nan", SlotBetError::kOutOfBounds},
      {"inf,1", SlotBetError::kOutOfBounds},
      {"1,inf", SlotBetError::kOutOfBounds},
      {"1,1e999", SlotBetError::kOutOfBounds},
      {"1,0.333", SlotBetError::kOutOfBounds},   // not whole cents
      {"1.5,0.25", SlotBetError::kOutOfBounds},  // a stake of 37.5 cents
      {"1.1234567,1", SlotBetError::kOutOfBounds},
  };
  for (const Case& c : cases) {
    SlotBet bet;
    // A marker that no case would produce, to show that a refused text leaves the caller's bet
    // untouched.
    bet.stake = 777;
    EXPECT_EQ(ParseSlotBet(c.text, &bet), c.error) << c.text;
    EXPECT_EQ(bet.stake, 777) << "written on failure: " << c.text;
  }
  SlotBet bet;
  // Null is refused like text without numbers, before anything is read from it.
  EXPECT_EQ(ParseSlotBet(nullptr, &bet), SlotBetError::kNotNumbers);
}

TEST(SlotBetTest, NetIsTheReturnLessTheStake) {
  SlotBet bet;
  ASSERT_EQ(ParseSlotBet("2,0.25", &bet), SlotBetError::kNone);
  // 4 coins x 25 cents less the stake of 50 leaves 50.
  EXPECT_EQ(SpinNet(bet, 4), 50);  // a 2-coin spin at $0.25 winning 4 coins
  EXPECT_EQ(SpinNet(bet, 2), 0);   // a win equal to the coins bet
  EXPECT_EQ(SpinNet(bet, 0), -50);
  ASSERT_EQ(ParseSlotBet("1.5,1", &bet), SlotBetError::kNone);
  // The stake counts the half coin though the pay column does not: 2 x 100 - 150 = 50, and a loss
  // costs the full 150.
  EXPECT_EQ(SpinNet(bet, 2), 50);
  EXPECT_EQ(SpinNet(bet, 0), -150);
}

}  // namespace
}  // namespace slot
