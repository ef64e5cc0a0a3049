// The Keno sheet and button map: the key points the game reads, a table
// picture without the key colour, sprites that draw where the game puts
// them, and a map whose every id is a button of the table.
#include "tools/keno_assets.h"

#include <gtest/gtest.h>

#include "games/keno/keno_layout.h"
#include "tools/table_sheet.h"

namespace resources {
namespace {

namespace L = keno_layout;

// The sheet drawn once for all the checks below.
class KenoSheet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    table_ = new TableSheet(L::kSheetWidth, L::kSheetHeight, DrawKenoSheet);
  }
  static void TearDownTestSuite() {
    delete table_;
    table_ = nullptr;
  }
  static uint8_t At(L::Point p) { return table_->canvas.At(p.x, p.y); }
  static TableSheet* table_;
  static inline const TableColours* colours_ = nullptr;
  static inline const Canvas* sheet_ = nullptr;
  void SetUp() override {
    colours_ = &table_->colours;
    sheet_ = &table_->canvas;
  }
};
TableSheet* KenoSheet::table_ = nullptr;

TEST_F(KenoSheet, KeyPointsAndTheScrollersDots) {
  EXPECT_EQ(At(L::kTransparentPoint), colours_->key);
  EXPECT_EQ(At(L::kStatusFont.KeyPoint()), colours_->key);
  EXPECT_NE(At(L::kLedLitPoint), At(L::kLedDarkPoint));
  EXPECT_NE(At(L::kLedLitPoint), colours_->key);
  EXPECT_NE(At(L::kLedDarkPoint), colours_->key);
}

TEST_F(KenoSheet, TheTablePictureHasNoKeyColour) {
  for (int y = 0; y < L::kTable.h; ++y) {
    for (int x = 0; x < L::kTable.w; ++x)
      ASSERT_NE(sheet_->At(x, y), colours_->key) << x << "," << y;
  }
}

// A ball lets the number show through its middle and is round; the marked
// looks differ from the board's cells; the marker and the lit and pressed
// buttons are painted.
TEST_F(KenoSheet, SpritesAreWhereTheGameTakesThem) {
  for (int k = 0; k < L::kBallFrames; ++k) {
    const L::Rect f = L::BallFrame(k);
    EXPECT_EQ(sheet_->At(f.x + f.w / 2, f.y + f.h / 2), colours_->key) << k;
    EXPECT_EQ(sheet_->At(f.x, f.y), colours_->key) << k;
    EXPECT_NE(sheet_->At(f.x + 1, f.y + f.h / 2), colours_->key) << k;
  }
  for (int n = 1; n <= 80; ++n) {
    const L::Rect cell = L::CellRect(n);
    const L::Point marked = L::MarkedSource(n);
    EXPECT_NE(sheet_->At(marked.x + 3, marked.y + 3), sheet_->At(cell.x + 3, cell.y + 3)) << n;
    EXPECT_NE(sheet_->At(marked.x + 3, marked.y + 3), colours_->key) << n;
  }
  for (const L::Rect& marker : {L::kWinMarker, L::kWinMarkerFlash}) {
    EXPECT_NE(sheet_->At(marker.x + marker.w / 2, marker.y + marker.h / 2), colours_->key);
  }
  for (const L::ButtonLayout& b : L::kButtons) {
    for (int look = 1; look < 3; ++look) {
      const L::Point at = b.look[look];
      if (at.x < 0) continue;
      EXPECT_NE(sheet_->At(at.x + b.scene.w / 2, at.y + b.scene.h / 2), colours_->key) << b.id;
    }
  }
}

TEST(KenoButtonMap, EveryCellAndButtonIsHitAtItsPlace) {
  const Canvas map = MakeButtonMap(KenoButtonAreas());
  auto idAt = [&](int x, int y) { return static_cast<int>(map.At(x / 2, y / 2)); };
  for (int n = 1; n <= 80; ++n) {
    const L::Rect cell = L::CellRect(n);
    EXPECT_EQ(idAt(cell.x + cell.w / 2, cell.y + cell.h / 2), L::kFirstCell + n - 1) << n;
  }
  for (const L::ButtonLayout& b : L::kButtons) {
    const int want = b.id == 16 ? 12 : b.id;  // New Game has Play ten rounds' place
    EXPECT_EQ(idAt(b.scene.x + b.scene.w / 2, b.scene.y + b.scene.h / 2), want) << b.id;
  }
  for (int y = 0; y < map.height(); ++y) {
    for (int x = 0; x < map.width(); ++x) ASSERT_LT(map.At(x, y), L::kButtonCount);
  }
}

}  // namespace
}  // namespace resources
