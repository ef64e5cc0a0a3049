// The house way's fixed tables at the edges of their entries.
#include "games/pai_gow_poker/pai_gow_house_way_tables.h"

#include <gtest/gtest.h>

namespace pai_gow {
namespace {

TEST(PaiGowHouseWayTablesTest, TwoPairSplitsUpToTheEntry) {
  struct Case {
    int32_t high, low, best, next;
    bool split;
  };
  // Most rows come in pairs around an entry, since the next single splits up to and including N.
  // KK/55 reads AJ: with an ace, 11 splits and 12 does not. A best single below S splits whatever
  // follows (13, 12), and one above S never does, as TT/44 shows with an ace and a 2.
  const Case cases[] = {
      {14, 13, 14, 14, true}, {14, 2, 13, 12, true},                           // aces: always
      {13, 12, 14, 12, true},                                                  // KK/QQ: a dot
      {13, 5, 14, 11, true},  {13, 5, 14, 12, false},  {13, 5, 13, 12, true},  // KK/55 A/J
      {12, 5, 14, 10, true},  {12, 5, 14, 11, false},                          // QQ/55 A/T
      {11, 10, 14, 12, true}, {11, 10, 14, 13, false},                         // JJ/TT A/Q
      {10, 4, 13, 11, true},  {10, 4, 13, 12, false},  {10, 4, 14, 2, false},  // TT/44 K/J
      {9, 2, 13, 8, true},    {9, 2, 13, 9, false},                            // 99/22 K/8
      {3, 2, 11, 9, true},    {3, 2, 11, 10, false},   {3, 2, 12, 5, false},   // 33/22 J/9
  };
  for (const Case& c : cases) {
    // A mismatch does not stop the loop, so the ranks streamed here are what identify the failing
    // row.
    EXPECT_EQ(SplitTwoPair(c.high, c.low, c.best, c.next), c.split)
        << c.high << "/" << c.low << " with " << c.best << "," << c.next;
  }
}

TEST(PaiGowHouseWayTablesTest, FullHouseSinglesFromTheEntryUp) {
  struct Case {
    int32_t pair, three, next;
    // True means the singles go in front, so a dot expects false here, while a dot in the two-pair
    // table expects true.
    bool singles;
  };
  // Here the entry is a minimum: 44 under KKK reads Q, so 12 passes and 11 fails. Aces use the
  // first row, which takes pairs of nine and up.
  const Case cases[] = {
      {9, 13, 13, false}, {14, 2, 13, false},  // a dot: the pair
      {8, 4, 13, true},   {8, 4, 12, false},   // 88 under 444: K
      {4, 13, 12, true},  {4, 13, 11, false},  // 44 under KKK: Q
      {2, 3, 10, true},   {2, 3, 9, false},    // 22 under 333: T
      {2, 13, 11, true},  {5, 14, 13, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FullHouseSinglesInFront(c.pair, c.three, c.next), c.singles)
        << c.pair << " under " << c.three << " next " << c.next;
  }
}

TEST(PaiGowHouseWayTablesTest, FourOfAKindSplits) {
  struct Case {
    int32_t four, best, next;
    bool split;
  };
  // Kings to sevens are tried on both sides of their limit for the next single. Fours below seven
  // reach the default case, which reads neither single, so their order in the last two rows does
  // not matter.
  const Case cases[] = {
      {14, 13, 12, true}, {13, 12, 11, true},  {13, 14, 11, true}, {13, 14, 12, false},
      {12, 14, 9, true},  {12, 14, 10, false}, {11, 14, 2, true},  {11, 14, 3, false},
      {11, 13, 12, true}, {10, 12, 11, true},  {10, 13, 11, true}, {10, 13, 12, false},
      {10, 14, 2, false}, {9, 13, 2, true},    {9, 13, 3, false},  {8, 11, 10, true},
      {8, 12, 10, true},  {8, 12, 11, false},  {7, 12, 2, true},   {7, 12, 3, false},
      {7, 14, 13, false}, {6, 2, 3, false},    {2, 3, 4, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FourOfAKindSplits(c.four, c.best, c.next), c.split)
        << c.four << " with " << c.best << "," << c.next;
  }
}

TEST(PaiGowHouseWayTablesTest, AceAndSecondInFrontOfAOnePairFlush) {
  // With H2 a jack, nines accept X up to and including 7, but tens need X strictly below 10.
  EXPECT_TRUE(AceAndSecondInFront(9, 7, 11));
  EXPECT_FALSE(AceAndSecondInFront(9, 8, 11));
  EXPECT_TRUE(AceAndSecondInFront(10, 9, 11));
  EXPECT_FALSE(AceAndSecondInFront(10, 10, 11));
  // With H2 a queen, the limit for jacks is the pair's own rank: 10 is below 11, and 11 is not.
  EXPECT_TRUE(AceAndSecondInFront(11, 10, 12));
  EXPECT_FALSE(AceAndSecondInFront(11, 11, 12));
  EXPECT_TRUE(AceAndSecondInFront(12, 13, 13));  // queens under A-K: always
  // The king case starts at sevens, so a pair of sixes fails even with the lowest X.
  EXPECT_FALSE(AceAndSecondInFront(6, 2, 13));
  EXPECT_FALSE(AceAndSecondInFront(9, 2, 10));  // H2 below a jack: never
}

}  // namespace
}  // namespace pai_gow
