#include "tools/caribbean_poker_assets.h"

#include <gtest/gtest.h>

#include "games/caribbean_poker/caribbean_poker_layout.h"
#include "shell/cards/card_sheet.h"
#include "tools/table_sheet.h"

namespace resources {
namespace {

namespace L = caribbean_poker_layout;

// The sheet drawn once for all the checks below.
class CaribbeanSheet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    drawn_ = new TableSheet(L::kSheetWidth, L::kSheetHeight, DrawCaribbeanSheet);
  }
  static void TearDownTestSuite() { delete drawn_; }
  static TableSheet* drawn_;
};
TableSheet* CaribbeanSheet::drawn_ = nullptr;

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
      if (drawn_->canvas.At(cell.x + x, cell.y + y) != drawn_->colours.key) lastPainted = y;
    }
  }
  EXPECT_LT(lastPainted, stripTop) << "the strip covers the box's frame";
  EXPECT_GE(lastPainted, stripTop - kWinBoxGap - 1);
  // Inside the frame (away from the rounded corners) every pixel is painted.
  for (int y = 12; y < lastPainted - 12; ++y) {
    for (int x = 4; x < cell.w - 4; ++x) {
      ASSERT_NE(drawn_->canvas.At(cell.x + x, cell.y + y), drawn_->colours.key) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace resources
