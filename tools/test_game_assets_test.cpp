/*
 * Checks the palette, the drawn sheet and the layout it is drawn from. The fixture draws the sheet
 * once and its tests only read pixels from it, so they can run in any order. The layout test works
 * on rectangles alone and needs no canvas or fonts.
 */
#include "tools/test_game_assets.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/test_game/test_game_layout.h"

namespace resources {
namespace {

namespace L = test_game_layout;

// Requires a full palette, then inserts each colour into a set, where a repeat makes insert report
// false. With no repeats, the key colour can occur only once.
TEST(TablePalette, AllEntriesAreDistinctAndTheKeyIsUsedOnce) {
  const TableColours c = MakeTableColours();
  ASSERT_EQ(c.palette.used(), Palette::kSize);
  std::set<std::tuple<int, int, int>> seen;
  for (const Rgb& e : c.palette.entries()) EXPECT_TRUE(seen.insert({e.r, e.g, e.b}).second);
}

// The sheet drawn once for all the checks below.
class TestGameSheet : public ::testing::Test {
 protected:
  // The canvas and colours outlive this function for the tests to read. The painter is needed only
  // while drawing and refers to the palette, so it is a local that goes first.
  static void SetUpTestSuite() {
    colours_ = new TableColours(MakeTableColours());
    sheet_ = new Canvas(L::kSheetWidth, L::kSheetHeight, colours_->key);
    TextPainter text(colours_->palette);
    Art art{*sheet_, *colours_, text};
    DrawTestGameSheet(art);
  }
  static void TearDownTestSuite() {
    delete sheet_;
    delete colours_;
  }
  static uint8_t At(L::Point p) { return sheet_->At(p.x, p.y); }
  static uint8_t Centre(L::Rect r) { return sheet_->At(r.x + r.w / 2, r.y + r.h / 2); }
  static TableColours* colours_;
  static Canvas* sheet_;
};
TableColours* TestGameSheet::colours_ = nullptr;
Canvas* TestGameSheet::sheet_ = nullptr;

TEST_F(TestGameSheet, KeyPointsHoldTheKeyColour) {
  EXPECT_EQ(At(L::kTransparentPoint), colours_->key);
  EXPECT_EQ(At(L::kStatusFont.KeyPoint()), colours_->key);
}

TEST_F(TestGameSheet, TablePictureHasNoKeyColour) {
  for (int y = 0; y < L::kTable.h; ++y)
    for (int x = 0; x < L::kTable.w; ++x)
      ASSERT_NE(sheet_->At(x, y), colours_->key) << x << "," << y;
}

TEST_F(TestGameSheet, KeyedSpritesAreSolidInTheMiddle) {
  for (const auto& chip : L::kChips) EXPECT_NE(Centre(chip.src), colours_->key) << chip.value;
  for (const auto& die : L::kDieFaces) EXPECT_NE(Centre(die), colours_->key);
  for (const auto& card : L::kCardFaces) EXPECT_NE(Centre(card.src), colours_->key);
  EXPECT_NE(Centre(L::kCardBack), colours_->key);
  for (const auto& b : L::kButtons)
    for (const L::Point look : b.look)
      if (look.x >= 0) {
        // Probes 4 pixels in at half height, where the face is solid and clear of the rounded
        // corners.
        EXPECT_NE(sheet_->At(look.x + 4, look.y + b.scene.h / 2), colours_->key) << b.label;
      }
}

TEST_F(TestGameSheet, EveryGlyphButSpaceHasInkInsideItsCell) {
  // Starts one past firstChar, which is taken to be the space, a cell left fully keyed.
  for (int ch = L::kStatusFont.firstChar + 1; ch <= L::kStatusFont.lastChar; ++ch) {
    const L::Rect g = L::kStatusFont.Glyph(ch);
    int ink = 0;
    for (int y = g.y; y < g.y + g.h; ++y)
      for (int x = g.x; x < g.x + g.w; ++x) ink += sheet_->At(x, y) != colours_->key;
    EXPECT_GT(ink, 0) << static_cast<char>(ch);
  }
}

TEST(TestGameLayout, SpritesLieBelowTheTableInsideTheSheetWithoutOverlapping) {
  std::vector<L::Rect> sprites = {L::kMeter, L::kCardBack, L::kStatusFont.Strip()};
  for (const auto& c : L::kChips) sprites.push_back(c.src);
  for (const auto& d : L::kDieFaces) sprites.push_back(d);
  for (const auto& c : L::kCardFaces) sprites.push_back(c.src);
  for (const auto& b : L::kButtons)
    for (const L::Point look : b.look)
      if (look.x >= 0) sprites.push_back({look.x, look.y, b.scene.w, b.scene.h});
  for (size_t i = 0; i < sprites.size(); ++i) {
    const L::Rect a = sprites[i];
    EXPECT_GE(a.y, L::kTable.h);
    EXPECT_LE(a.x + a.w, L::kSheetWidth);
    EXPECT_LE(a.y + a.h, L::kSheetHeight);
    // Starting at i + 1 compares each pair once and no sprite with itself.
    for (size_t j = i + 1; j < sprites.size(); ++j) {
      const L::Rect b = sprites[j];
      // Rectangles that merely share an edge count as apart: one ending at x = 40 may sit beside
      // one starting at 40.
      const bool apart =
          a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
      EXPECT_TRUE(apart) << "sprites " << i << " and " << j;
    }
  }
  constexpr auto& font = L::kStatusFont;
  // The last glyph must end exactly two rows below the strip's origin.
  EXPECT_EQ(font.Glyph(font.lastChar).y + font.glyphHeight, font.origin.y + 2 * font.glyphHeight);
  // The table has two leading entries and then three per character from code 32, so the x of 'A'
  // (65) is at index 101.
  EXPECT_EQ(L::kFontTable[2 + 3 * ('A' - 32)], font.Glyph('A').x);
}

}  // namespace
}  // namespace resources
