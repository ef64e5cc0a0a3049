/*
 * Draws parts of the art kit into an in-memory sheet and checks the palette indices that land
 * there. The fixture takes its sheet, colours and text painter from KitSheet, and GoogleTest
 * builds a new one for each test, so no drawing carries over between tests. The checks compare
 * indices with the key, with each other or with a colour looked up in the palette, not with stored
 * pictures.
 */
#include "tools/card_kit.h"

#include <gtest/gtest.h>

#include "tools/card_kit_test_support.h"

namespace resources::card_kit {
namespace {

namespace S = card_sheet;

struct Kit : ::testing::Test, KitSheet {};

// The text boxes draw glyphs keyed on palette index 0 and the font is keyed
// on its blank's top-left pixel: both must be the glyphs' background.
TEST_F(Kit, FontBackgroundIsPaletteIndexZeroAndGlyphsAreInked) {
  ASSERT_EQ(colours.key, 0);
  // A new sheet already holds the key, index 0. Filling it with grey first means that a 0 read
  // back was put there by DrawStatusFont.
  sheet.Fill(colours.grey.At(0.5));
  DrawStatusFont(art, colours.palette[colours.yellow.At(1.0)]);
  EXPECT_EQ(sheet.At(S::kStatusFont.KeyPoint().x, S::kStatusFont.KeyPoint().y), 0);
  for (char ch : {'A', '$', '7', 'w', '}'}) {
    const S::Rect g = S::kStatusFont.Glyph(ch);
    int ink = 0, other = 0;
    for (int y = g.y; y < g.y + g.h; ++y)
      for (int x = g.x; x < g.x + g.w; ++x) {
        const uint8_t i = sheet.At(x, y);
        // DrawStatusFont takes an Rgb, not an index, so the expected ink is whichever index
        // Nearest returns for that yellow.
        ink += i == colours.palette.Nearest(colours.palette[colours.yellow.At(1.0)]);
        other += i != 0 && i != colours.palette.Nearest(colours.palette[colours.yellow.At(1.0)]);
      }
    EXPECT_GE(ink, 8) << ch;
    EXPECT_EQ(other, 0) << ch << ": every pixel is glyph or key";
  }
}

TEST_F(Kit, TextBoxStripIsFramedOnTheTopTheBottomAndTheLeftAndHoldsNoKey) {
  const Box strip{5, 919, S::TextBoxStripWidth(39), S::kTextBoxStripHeight};
  EXPECT_EQ(strip.w, 319);
  EXPECT_EQ(strip.h, 15);
  DrawTextBoxStrip(art, strip);
  // The top and left lines share one gold, so the corner pixel serves as reference for both. The
  // bottom line has its own shade and its first pixel is covered by the left line, which is why
  // the bottom check starts at x + 1.
  const uint8_t frame = sheet.At(strip.x, strip.y);
  for (int x = strip.x; x < strip.right(); ++x) EXPECT_EQ(sheet.At(x, strip.y), frame);
  for (int y = strip.y; y < strip.bottom(); ++y) EXPECT_EQ(sheet.At(strip.x, y), frame);
  const uint8_t bottom = sheet.At(strip.x + 10, strip.bottom() - 1);
  for (int x = strip.x + 1; x < strip.right(); ++x)
    EXPECT_EQ(sheet.At(x, strip.bottom() - 1), bottom);
  for (int y = strip.y + 1; y < strip.bottom() - 1; ++y)
    for (int x = strip.x + 1; x < strip.right(); ++x) {
      // The inside runs up to the right edge, as no line closes that end.
      const uint8_t i = sheet.At(x, y);
      ASSERT_NE(i, colours.key);
      EXPECT_LT(colours.palette[i].r, 60) << "dark inside, for light text";
    }
}

TEST_F(Kit, ButtonLooksDifferAndCarryTheirLabel) {
  // At 36 pixels high these cells take the larger shape, and 57 wide is not over 80, so its type
  // size is 13.
  const Box cells[3] = {{0, 0, 57, 36}, {0, 40, 57, 36}, {0, 80, 57, 36}};
  for (int look = 0; look < 3; ++look)
    DrawButtonLook(art, cells[look], "DEAL", static_cast<ButtonLook>(look));
  std::vector<std::vector<uint8_t>> looks;
  for (const Box& b : cells) {
    std::vector<uint8_t> px;
    for (int y = b.y; y < b.bottom(); ++y)
      for (int x = b.x; x < b.right(); ++x) px.push_back(sheet.At(x, y));
    looks.push_back(px);
  }
  EXPECT_NE(looks[0], looks[1]);
  EXPECT_NE(looks[1], looks[2]);
  EXPECT_NE(looks[0], looks[2]);
  // The label against a blank button of the same look.
  DrawButtonLook(art, {100, 40, 57, 36}, "", ButtonLook::kEnabled);
  int differing = 0;
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 57; ++x) differing += sheet.At(x, 40 + y) != sheet.At(100 + x, 40 + y);
  EXPECT_GE(differing, 40);
}

}  // namespace
}  // namespace resources::card_kit
