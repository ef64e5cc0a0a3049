/*
 * Checks the drawn Black Jack sheet and its button map against the layout table the game reads.
 * The fixture paints the sheet once, and its tests only read pixels from that shared canvas, so
 * their order does not matter. The button map test stands apart and builds its own map.
 */
#include "tools/black_jack_assets.h"

#include <gtest/gtest.h>

#include "games/black_jack/black_jack_layout.h"
#include "shell/cards/card_sheet.h"

namespace resources {
namespace {

namespace L = black_jack_layout;

// The sheet drawn once for all the checks below.
class BlackJackSheet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    colours_ = new TableColours(MakeTableColours());
    // The canvas starts out in the key colour, so a spot the drawing code missed still reads as
    // key and fails the checks below.
    sheet_ = new Canvas(L::kSheetWidth, L::kSheetHeight, colours_->key);
    TextPainter text(colours_->palette);
    Art art{*sheet_, *colours_, text};
    DrawBlackJackSheet(art);
  }
  static void TearDownTestSuite() {
    delete sheet_;
    delete colours_;
  }
  static uint8_t At(L::Point p) { return sheet_->At(p.x, p.y); }
  static uint8_t Centre(int x, int y, int w, int h) { return sheet_->At(x + w / 2, y + h / 2); }
  static TableColours* colours_;
  static Canvas* sheet_;
};
TableColours* BlackJackSheet::colours_ = nullptr;
Canvas* BlackJackSheet::sheet_ = nullptr;

TEST_F(BlackJackSheet, TheKeyColoursStandWhereTheGameReadsThem) {
  EXPECT_EQ(At(L::kTransparentPoint), colours_->key);
  EXPECT_EQ(At(L::kStatusFont.origin), colours_->key);
  EXPECT_EQ(At(L::kMarkerKeyPoint), colours_->key);
}

TEST_F(BlackJackSheet, TheTablePictureHasNoKeyColour) {
  for (int y = 0; y < L::kTable.h; ++y)
    for (int x = 0; x < L::kTable.w; ++x)
      ASSERT_NE(sheet_->At(x, y), colours_->key) << x << "," << y;
}

TEST_F(BlackJackSheet, CardsMarkerAndButtonLooksArePainted) {
  // The card sheet table: the back, and the queen of clubs at (583, 694).
  EXPECT_EQ(L::kCardSheetTable[0].x, 640);
  // Entry 0 is the back, so the values within a suit count from 1 and the queen is 12.
  EXPECT_EQ(L::kCardSheetTable[13 * CLUB + 12].x, 583);
  EXPECT_EQ(L::kCardSheetTable[13 * CLUB + 12].y, 694);
  for (const L::Point p : L::kCardSheetTable) {
    EXPECT_NE(Centre(p.x, p.y, L::kCardWidth, L::kCardHeight), colours_->key) << p.x << "," << p.y;
  }
  for (int k = 0; k < L::kMarkerFrames; ++k) {
    const L::Rect r = L::MarkerFrame(k);
    EXPECT_NE(Centre(r.x, r.y, r.w, r.h), colours_->key) << k;
  }
  for (const L::ButtonLayout& b : L::kButtons) {
    for (const L::Point look : b.look) {
      // A negative x marks a look the sheet does not hold; the drawing code skips it too.
      if (look.x >= 0) {
        EXPECT_NE(Centre(look.x, look.y, b.scene.w, b.scene.h), colours_->key) << b.id;
      }
    }
  }
}

TEST(BlackJackButtonMap, EachButtonHoldsItsIdAndNewGameSharesSplit) {
  const Canvas map = MakeButtonMap(BlackJackButtonAreas());
  for (const L::ButtonLayout& b : L::kButtons) {
    // Button 16 gets no area of its own in the map, so its centre must read as 9, the button whose
    // place it shares.
    const int expected = b.id == 16 ? 9 : b.id;
    // The map has half the scene's resolution: a centre at scene x 101 is looked up in column 50.
    EXPECT_EQ(map.At((b.scene.x + b.scene.w / 2) / 2, (b.scene.y + b.scene.h / 2) / 2), expected)
        << b.id;
  }
}

}  // namespace
}  // namespace resources
