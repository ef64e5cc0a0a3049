// Chip stacks from a game's chip sheet: pieces, counts, the chip a balance
// covers, and stacks drawn, erased, rendered and flown.
#include "shell/kits/chip_stacks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "shell/kits/chip_values.h"
#include "shell/ui/ui_test_support.h"

namespace {

using namespace chip_stacks;
using namespace ui_test;

constexpr auto& kValues = chips::kChipValues;
// Chips 0..4, the fraction chip and one piece of a game's own: 10x6 blocks
// below the table picture in colours 40..46.
constexpr Rect kSprites[7] = {{200, 500, 10, 6}, {212, 500, 10, 6}, {224, 500, 10, 6},
                              {236, 500, 10, 6}, {248, 500, 10, 6}, {260, 500, 10, 6},
                              {272, 500, 10, 6}};
constexpr uint8_t kColour0 = 40;
constexpr ChipSheet kWithFraction{
    .values = kValues, .sprites = kSprites, .fractionChip = true, .step = 3};
constexpr ChipSheet kWholeChips{
    .values = kValues, .sprites = std::span(kSprites).first(5), .fractionChip = false, .step = 4};

std::vector<int> Pieces(const ChipSheet& chips, float amount, int room = kMaxStackPieces) {
  StackPiece pieces[kMaxStackPieces];
  const int n = ChipPieces(chips, amount, std::span(pieces, static_cast<std::size_t>(room)));
  return std::vector<int>(pieces, pieces + n);
}

TEST(ChipPiecesTest, FewestChipsLargestAtTheBottomAndAFractionChipForCents) {
  EXPECT_EQ(Pieces(kWithFraction, 37.5f), (std::vector<int>{2, 1, 1, 0, 0, 5}));
  EXPECT_EQ(Pieces(kWithFraction, 0.01f), (std::vector<int>{5}));
  EXPECT_EQ(Pieces(kWithFraction, 499).size(), 15u);
  EXPECT_EQ(Pieces(kWithFraction, 1499).size(), 17u);
  EXPECT_EQ(Pieces(kWithFraction, 1499.5f).size(), 18u);
  // A sheet without a fraction chip shows the whole chips only.
  EXPECT_EQ(Pieces(kWholeChips, 631), (std::vector<int>{4, 3, 2, 1, 0}));
  EXPECT_EQ(Pieces(kWholeChips, 7.5f), (std::vector<int>{1, 0, 0}));
  EXPECT_TRUE(Pieces(kWholeChips, 0.5f).empty());
}

TEST(ChipPiecesTest, NothingForNoAmountAndNeverMoreThanTheRoom) {
  for (float bad : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(),
                    std::numeric_limits<float>::infinity()}) {
    EXPECT_TRUE(Pieces(kWithFraction, bad).empty()) << bad;
  }
  // 9999.99: 19 $500 chips and more; the last place is the fraction chip's.
  EXPECT_EQ(Pieces(kWithFraction, 9999.99f, 4), (std::vector<int>{4, 4, 4, 5}));
  EXPECT_EQ(Pieces(kWholeChips, 9999.99f, 4), (std::vector<int>{4, 4, 4, 4}));
  const std::vector<int> tall = Pieces(kWithFraction, 1e9f);
  EXPECT_EQ(tall.size(), static_cast<std::size_t>(kMaxStackPieces));
  EXPECT_EQ(tall.back(), 5);  // what the chips leave
  EXPECT_TRUE(Pieces(kWithFraction, 5, 0).empty());
}

TEST(ChipCountsTest, WholeChipsOfTheDollars) {
  EXPECT_EQ(WholeChipCount(kWithFraction, 37.5f), 5);
  EXPECT_EQ(WholeChipCount(kWithFraction, 1499.99f), 17);
  EXPECT_EQ(WholeChipCount(kWithFraction, 0.5f), 1);  // at least one
  EXPECT_EQ(WholeChipCount(kWithFraction, 0), 1);
  EXPECT_EQ(WholeChipCount(kWithFraction, -20), 1);
  EXPECT_EQ(WholeChipCount(kWithFraction, std::nanf("")), 1);
  EXPECT_EQ(WholeChipCount(kWithFraction, 1e12f), 2000000);  // read as a billion
}

TEST(ChipCountsTest, LargestChip) {
  EXPECT_EQ(LargestChipValue(kWithFraction, 0), 0);
  EXPECT_EQ(LargestChipValue(kWithFraction, -3), -3);
  EXPECT_EQ(LargestChipValue(kWithFraction, 4), 1);
  EXPECT_EQ(LargestChipValue(kWithFraction, 37), 25);
  EXPECT_EQ(LargestChipValue(kWithFraction, 499), 100);
  EXPECT_EQ(LargestChipValue(kWithFraction, 1200), 500);
}

TEST(AffordableChipTest, FallsToACoveredChipAndNeverRises) {
  constexpr int kNone = 6;
  struct Case {
    Cents free;
    int chosen;
    int expected;
  };
  const Case cases[] = {
      {6000, 4, 2},                             // $500 chosen, free 60: $25
      {50, 1, kNone},                           // nothing covered
      {50, kNone, kNone},    {60000, 4, 4},     // covered: stays
      {1000, 3, 1},                             // free 10: $5
      {40000, kNone, 3},                        // none becomes the largest covered below $500
      {60000, kNone, kNone},                    // none stays while the $500 chip is covered
      {10000, 0, 0},                            // a smaller chip is never raised
      {2499, 2, 1},                             // below $25: the $5 chip
      {499, 2, 0},                              // below $25 and $5: the $1 chip
      {99, 0, kNone},        {-500, 4, kNone},  // more bet than money
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.free);
    SCOPED_TRACE(c.chosen);
    EXPECT_EQ(AffordableChip(kWithFraction, c.chosen, kNone, c.free), c.expected);
  }
}

class ChipStackDrawing : public UiSheet {
 protected:
  void SetUp() override {
    UiSheet::SetUp();
    for (int i = 0; i < 7; ++i) {
      const Rect& r = kSprites[i];
      sheetDib.Fill(r.x, r.y, r.w, r.h, kColour0 + i);
    }
    // Each piece's top-left pixel is keyed.
    for (const Rect& r : kSprites) *sheetDib.PixelAddress(r.x, r.y) = kKey;
  }
  static uint8_t InFrame(int x, int y) {
    const uint8_t* p = screenBuffer.frame.PixelAddress(x, y);
    return p ? *p : 0xEE;
  }
};

TEST_F(ChipStackDrawing, PiecesStepUpWithTheJitterWrappingRound) {
  const StackPiece pieces[] = {4, 2, 6};
  const int8_t jitter[] = {1, -1};
  DrawStack(kWholeChips, pieces, {100, 200}, jitter);
  // kWholeChips has no sprite for piece 6: it is left out.
  EXPECT_EQ(Shown(101, 205), kColour0 + 4);  // bottom piece, one right
  EXPECT_EQ(Shown(110, 205), kColour0 + 4);
  EXPECT_EQ(Shown(111, 205), kTable);
  EXPECT_EQ(Shown(100, 205), kTable);
  EXPECT_EQ(Shown(99, 201), kColour0 + 2);  // 4 up, one left
  EXPECT_EQ(Shown(99, 196), kTable);        // its keyed corner
  for (int y = 180; y < 196; ++y) EXPECT_EQ(ColumnsOf(kTable, 90, y, 30), 30) << y;

  DrawStack(kWithFraction, pieces, {300, 200}, jitter);
  EXPECT_EQ(Shown(310, 199), kColour0 + 6);  // third piece: jitter[0] again, 6 up
  EXPECT_EQ(Shown(301, 194), kTable);
  EXPECT_EQ(Shown(299, 198), kColour0 + 2);
}

TEST_F(ChipStackDrawing, NoJitterAndAnEmptyStack) {
  const StackPiece pieces[] = {0, 0};
  DrawStack(kWithFraction, pieces, {50, 60}, {});
  EXPECT_EQ(Shown(50, 60), kColour0);  // the second chip covers the first's corner
  EXPECT_EQ(Shown(50, 57), kTable);
  EXPECT_EQ(Shown(59, 65), kColour0);
  EXPECT_EQ(Shown(60, 65), kTable);
  Forget();
  DrawStack(kWithFraction, {}, {50, 60}, {});
  EXPECT_EQ(Drawn(), 0);
}

TEST_F(ChipStackDrawing, RestoringTheAreaTakesTheStackAndItsJitterOff) {
  const StackPiece pieces[] = {4, 3, 2, 1};
  const int8_t jitter[] = {-1, 1};
  DrawStack(kWithFraction, pieces, {100, 200}, jitter);
  screenBuffer.background.Fill(90, 190, 1, 1, 99);   // outside the area
  screenBuffer.background.Fill(111, 205, 1, 1, 99);  // just right of it
  RestoreStackArea(kWithFraction, {100, 200}, 4);
  for (int y = 188; y < 206; ++y) EXPECT_EQ(ColumnsOf(kTable, 99, y, 12), 12) << y;
  EXPECT_EQ(Shown(90, 190), 99);
  EXPECT_EQ(Shown(111, 205), 99);
  // Near the top of the scene the area is cut at 0.
  DrawStack(kWithFraction, pieces, {100, 4}, jitter);
  RestoreStackArea(kWithFraction, {100, 4}, 4);
  EXPECT_EQ(ColumnsOf(kTable, 99, 0, 12), 12);
  EXPECT_EQ(ColumnsOf(kTable, 99, 9, 12), 12);
}

TEST_F(ChipStackDrawing, RenderedStackLiesInItsBitmapOnTheKeyColour) {
  CDib target;
  ASSERT_EQ(target.Create(14, 20), 1);
  target.Fill(0, 0, 14, 20, 99);
  const StackPiece pieces[] = {0, 1, 2, 3, 4, 5};
  const int8_t jitter[] = {0, 2};
  RenderStack(&target, kWithFraction, pieces, {1, 12}, jitter);
  EXPECT_EQ(*target.PixelAddress(1, 12), kKey);  // keyed corner, key underneath
  EXPECT_EQ(*target.PixelAddress(2, 17), kColour0);
  EXPECT_EQ(*target.PixelAddress(12, 14), kColour0 + 1);  // 3 up, 2 right
  EXPECT_EQ(*target.PixelAddress(0, 0), kKey);
  // The top piece is cut at the bitmap's top edge.
  EXPECT_EQ(*target.PixelAddress(3, 0), kColour0 + 5);
  EXPECT_EQ(*target.PixelAddress(12, 2), kColour0 + 5);
  EXPECT_EQ(*target.PixelAddress(1, 3), kColour0 + 4);
  EXPECT_EQ(*target.PixelAddress(13, 19), kKey);
  RenderStack(nullptr, kWithFraction, pieces, {0, 0}, jitter);
  target.Free();
}

TEST_F(ChipStackDrawing, AFlyingStackMovesInAStraightLineAsThisFramesSprite) {
  CDib stack;
  ASSERT_EQ(stack.Create(10, 10), 1);
  stack.Fill(0, 0, 10, 10, kColour0);
  *stack.PixelAddress(0, 0) = kKey;
  for (auto [step, x, y] : {std::tuple{0, 100, 300}, {10, 200, 250}, {20, 300, 200}}) {
    SCOPED_TRACE(step);
    screenBuffer.Invalidate(1);
    DrawFlyingStack(stack, {100, 300}, {300, 200}, step, 20);
    EXPECT_EQ(InFrame(x + 1, y), kColour0);
    EXPECT_EQ(InFrame(x + 9, y + 9), kColour0);
    EXPECT_EQ(InFrame(x, y), kTable);  // keyed
    EXPECT_EQ(InFrame(x + 10, y), kTable);
    EXPECT_EQ(Shown(x + 1, y), kTable);  // not in the background
  }
  stack.Free();
}

}  // namespace
