// The pile data: every spot has its point and its place in the drawing
// order, piles of any height keep their chips and offsets, and the areas a
// change repaints cover the whole pile.
#include "games/roulette/roulette_piles.h"

#include <gtest/gtest.h>

#include <set>

namespace roulette {
namespace {

TEST(RoulettePileTest, EverySpotHasAPointAndOnePlaceInTheOrder) {
  std::set<BetSpot> ordered(std::begin(kPileOrder), std::end(kPileOrder));
  EXPECT_EQ(ordered.size(), 154u);
  EXPECT_EQ(*ordered.begin(), kFirstSpot);
  EXPECT_EQ(*ordered.rbegin(), kLastSpot);
  for (BetSpot id = kFirstSpot; id <= kLastSpot; ++id) {
    const Point p = SpotPoint(id);
    EXPECT_TRUE(p.x > 100 && p.x < 620 && p.y > 100 && p.y < 420) << id;
  }
  EXPECT_EQ(SpotPoint(31).x, 0);
  EXPECT_EQ(SpotPoint(186).x, 0);
  EXPECT_EQ(SpotPoint(32).x, 208);
  EXPECT_EQ(SpotPoint(169).y, 258);
  EXPECT_EQ(SpotPoint(185).x, 282);
}

TEST(RoulettePileTest, StraightSpotsOfTheResults) {
  EXPECT_EQ(StraightSpot(0), kZero);
  EXPECT_EQ(StraightSpot(37), kDoubleZero);
  EXPECT_EQ(StraightSpot(1), 32);
  EXPECT_EQ(StraightSpot(17), 94);
  EXPECT_EQ(StraightSpot(36), 168);
  EXPECT_EQ(StraightSpot(38), 0);
  EXPECT_EQ(StraightSpot(-1), 0);
  // Each is a straight: it pays 35 and wins for its own number.
  for (int n = 0; n < kResults; ++n) {
    EXPECT_EQ(SpotOddsTable[StraightSpot(n)], 35) << n;
  }
}

TEST(RoulettePileTest, APileTallerThanTheOffsetTableIsWhole) {
  // $9999: 19 x $500, 4 x $100, 3 x $25, 4 x $5, 4 x $1, 34 chips.
  EXPECT_EQ(PileHeight(9999), 34);
  PileChip chips[kMaxShownChips];
  ASSERT_EQ(PileChips(9999, kPayoutPoint, chips), 34);
  const int expected[] = {19, 4, 3, 4, 4};
  int at = 0;
  for (int chip = 4; chip >= 0; --chip) {
    for (int i = 0; i < expected[4 - chip]; ++i) EXPECT_EQ(chips[at++].chip, chip);
  }
  for (int i = 0; i < 34; ++i) {
    EXPECT_EQ(chips[i].place.x, 168 + kPileOffsets[i % 29] - 11) << i;
    EXPECT_EQ(chips[i].place.y, 332 - 3 * i - 8) << i;
  }
  // The 30th chip takes the first offset again.
  EXPECT_EQ(chips[29].place.x, chips[0].place.x);
}

TEST(RoulettePileTest, OnlyChipsThatReachTheSceneAreGiven) {
  const Point at{300, 30};
  EXPECT_EQ(VisibleChips(at), 13);  // chip 12 spans rows -14 .. 1
  EXPECT_EQ(ShownHeight(1000000000, at), 13);
  EXPECT_EQ(ShownHeight(7, at), 3);
  PileChip chips[kMaxShownChips];
  EXPECT_EQ(PileChips(1000000000, at, chips), 13);
  EXPECT_EQ(chips[12].place.y + kChipHeight - 1, 1);
  EXPECT_EQ(PileChips(0, at, chips), 0);
  EXPECT_EQ(PileChips(-5, at, chips), 0);
  EXPECT_EQ(PileHeight(0), 0);
  // The tallest pile the scene shows fits the room given for it.
  EXPECT_LE(VisibleChips({0, 479}), kMaxShownChips);
  // A short buffer takes the bottom chips.
  EXPECT_EQ(PileChips(1000, at, std::span<PileChip>(chips, 1)), 1);
  EXPECT_EQ(chips[0].chip, 4);
}

TEST(RoulettePileTest, AreasCoverThePileAndStopAtTheTop) {
  const Point at{200, 300};
  const Rect column = SpotColumn(at, 10);
  EXPECT_EQ(column.x, 188);
  EXPECT_EQ(column.w, 24);
  EXPECT_EQ(column.y, 262);
  EXPECT_EQ(column.y + column.h, 312);
  const Rect around = AroundColumn(at, 10);
  EXPECT_EQ(around.x, 186);
  EXPECT_EQ(around.w, 29);
  EXPECT_EQ(around.y, 196);
  EXPECT_EQ(around.y + around.h, 309);
  const Rect area = PileArea(at, 10);
  EXPECT_EQ(area.x, 188);
  EXPECT_EQ(area.y, 262);
  EXPECT_EQ(area.w, 24);
  EXPECT_EQ(area.h, 46);
  // Every chip of the pile lies inside the area it is erased with.
  PileChip chips[kMaxShownChips];
  const int n = PileChips(5000, at, chips);
  ASSERT_EQ(n, 10);
  for (int i = 0; i < n; ++i) {
    EXPECT_GE(chips[i].place.x, area.x);
    EXPECT_LE(chips[i].place.x + kChipWidth, area.x + area.w);
    EXPECT_GE(chips[i].place.y, area.y);
    EXPECT_LE(chips[i].place.y + kChipHeight, area.y + area.h);
  }
  const Rect high = PileArea({200, 20}, 40);
  EXPECT_EQ(high.y, 0);
  EXPECT_EQ(high.h, 28);
  EXPECT_EQ(AroundColumn({200, 20}, 40).y, 0);
}

}  // namespace
}  // namespace roulette
