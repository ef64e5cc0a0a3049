#include "tools/chip_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tools/card_kit_test_support.h"

namespace resources::card_kit {
namespace {

namespace S = card_sheet;

struct Chips : ::testing::Test, KitSheet {
  // The chip's body colour: the mean of a patch of the inlay left of the
  // printed value.
  Rgb Body(S::Rect r, int left = 7) const {
    int red = 0, green = 0, blue = 0;
    for (int y = 8; y < 11; ++y)
      for (int x = left; x < left + 2; ++x) {
        const Rgb c = colours.palette[sheet.At(r.x + x, r.y + y)];
        red += c.r, green += c.g, blue += c.b;
      }
    return Rgb{static_cast<uint8_t>(red / 6), static_cast<uint8_t>(green / 6),
               static_cast<uint8_t>(blue / 6)};
  }
};

TEST_F(Chips, EachValueHasItsOwnColour) {
  DrawChipSprites(art);
  const Rgb white = Body(S::ChipLit(0)), red = Body(S::ChipLit(1)), green = Body(S::ChipLit(2)),
            black = Body(S::ChipLit(3)), purple = Body(S::ChipLit(4)), half = Body(S::kHalfChip, 9);
  EXPECT_GT(white.r + white.g + white.b, 3 * 200);
  EXPECT_GT(red.r, 2 * red.g);
  EXPECT_GT(green.g, 2 * green.r);
  EXPECT_LT(black.r + black.g + black.b, 3 * 60);
  EXPECT_GT(purple.r, purple.g + 30);
  EXPECT_GT(purple.b, purple.g + 30);
  EXPECT_GT(half.r, 150);
  EXPECT_GT(half.g, 120);
  EXPECT_LT(half.b, half.g - 50) << "the half chip is yellow";
}

TEST_F(Chips, EveryValueAndLookDiffers) {
  std::vector<std::vector<uint8_t>> cells;
  const double values[] = {0.5, 1, 5, 25, 100, 500};
  for (double value : values)
    for (ChipShade shade : {ChipShade::kTable, ChipShade::kLit, ChipShade::kPressed}) {
      DrawChip(art, 0, 0, value, shade);
      cells.push_back(Cell({0, 0, S::kChipWidth, S::kChipHeight}));
    }
  for (double value : values) {
    DrawChipEdge(art, {0, 0, S::kChipWidth, 5}, value);
    cells.push_back(Cell({0, 0, S::kChipWidth, 5}));
  }
  for (size_t i = 0; i < cells.size(); ++i)
    for (size_t j = i + 1; j < cells.size(); ++j)
      EXPECT_NE(cells[i], cells[j]) << i << " and " << j;
}

TEST_F(Chips, TheValueIsPrintedOnTheInlay) {
  // Same colours, different numbers: only the printing tells $1 from a $1
  // whose label was left off, so the inlay must hold more than its body.
  DrawChip(art, 0, 0, 100, ChipShade::kLit);
  int light = 0;
  for (int y = 5; y < 15; ++y)
    for (int x = 8; x < 24; ++x) light += colours.palette[sheet.At(x, y)].r > 150;
  EXPECT_GE(light, 15) << "the white digits of the $100 chip";
}

// The sheet lays the half chip's cell over the pressed $1 chip's lower left
// corner: both sprites must leave the shared pixels transparent, or each
// would carry a sliver of the other.
TEST_F(Chips, HalfChipAndPressedDollarChipLeaveTheirSharedCornerTransparent) {
  DrawChipSprites(art);
  const S::Rect half = S::kHalfChip, pressed = S::ChipPressed(0);
  const int x0 = std::max(half.x, pressed.x), x1 = std::min(half.x + half.w, pressed.x + pressed.w);
  const int y0 = std::max(half.y, pressed.y), y1 = std::min(half.y + half.h, pressed.y + pressed.h);
  ASSERT_LT(x0, x1);
  ASSERT_LT(y0, y1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) EXPECT_EQ(sheet.At(x, y), colours.key) << x << "," << y;
  EXPECT_EQ(sheet.At(S::kKeyPoint.x, S::kKeyPoint.y), colours.key);
  EXPECT_NE(sheet.At(half.x + half.w / 2, half.y + half.h / 2), colours.key);
  EXPECT_NE(sheet.At(pressed.x + pressed.w / 2, pressed.y + pressed.h / 2), colours.key);
}

TEST_F(Chips, StackedFourPixelsApartEachChipShowsItsEdge) {
  // Draw a $5 on a $25 the way stacks do; the $25's edge shows below.
  Canvas lower(S::kChipWidth, S::kChipHeight + S::kChipStackStep, colours.key);
  Art a{lower, colours, text};
  DrawChip(a, 0, S::kChipStackStep, 25, ChipShade::kLit);
  Canvas upper(S::kChipWidth, S::kChipHeight, colours.key);
  Art b{upper, colours, text};
  DrawChip(b, 0, 0, 5, ChipShade::kLit);
  lower.Copy(upper, {0, 0, S::kChipWidth, S::kChipHeight}, 0, 0, colours.key);
  int green = 0;
  for (int y = S::kChipHeight; y < S::kChipHeight + S::kChipStackStep; ++y)
    for (int x = 0; x < S::kChipWidth; ++x) {
      const Rgb c = colours.palette[lower.At(x, y)];
      green += lower.At(x, y) != colours.key && c.g > c.r;
    }
  EXPECT_GE(green, 20);
}

}  // namespace
}  // namespace resources::card_kit
