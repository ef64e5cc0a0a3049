#include "tools/caribbean_poker_assets.h"

#include <gtest/gtest.h>

#include "games/caribbean_poker/caribbean_poker_layout.h"
#include "shell/cards/card_sheet.h"

namespace resources {
namespace {

namespace L = caribbean_poker_layout;

class CaribbeanSheet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    colours_ = new TableColours(MakeTableColours());
    sheet_ = new Canvas(L::kSheetWidth, L::kSheetHeight, colours_->key);
    TextPainter text(colours_->palette);
    Art art{*sheet_, *colours_, text};
    DrawCaribbeanSheet(art);
  }
  static void TearDownTestSuite() {
    delete sheet_;
    delete colours_;
  }
  static TableColours* colours_;
  static Canvas* sheet_;
};
TableColours* CaribbeanSheet::colours_ = nullptr;
Canvas* CaribbeanSheet::sheet_ = nullptr;

// The win box is drawn keyed at its place and the win's text strip laid at
// its own: the box's painted rows end above the strip, and inside its frame
// nothing shows the table through it.
TEST_F(CaribbeanSheet, TheWinBoxEndsAboveItsTextStripAndHasNoHoles) {
  const L::Rect cell = L::kWinBox;
  const int stripTop = L::kWinTextAt.y - 1 - L::kWinBoxAt.y;  // in the cell's rows
  ASSERT_GT(stripTop, 20);
  ASSERT_LE(stripTop, cell.h);
  int lastPainted = -1;
  for (int y = 0; y < cell.h; ++y) {
    for (int x = 0; x < cell.w; ++x) {
      if (sheet_->At(cell.x + x, cell.y + y) != colours_->key) lastPainted = y;
    }
  }
  EXPECT_LT(lastPainted, stripTop) << "the strip covers the box's frame";
  EXPECT_GE(lastPainted, stripTop - kWinBoxGap - 1);
  // Inside the frame (away from the rounded corners) every pixel is painted.
  for (int y = 12; y < lastPainted - 12; ++y) {
    for (int x = 4; x < cell.w - 4; ++x) {
      ASSERT_NE(sheet_->At(cell.x + x, cell.y + y), colours_->key) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace resources
