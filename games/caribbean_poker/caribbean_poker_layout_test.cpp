// The Caribbean Poker layout: every sprite the game cuts lies inside the
// sheet (a blit that would read past it draws nothing), and every button and
// card place lies on the scene.
#include "games/caribbean_poker/caribbean_poker_layout.h"

#include <gtest/gtest.h>

namespace caribbean_poker_layout {
namespace {

bool InSheet(const Rect& r) {
  return r.x >= 0 && r.y >= 0 && r.x + r.w <= kSheetWidth && r.y + r.h <= kSheetHeight;
}
bool OnScene(const Rect& r) { return r.x >= 0 && r.y >= 0 && r.x + r.w <= 640 && r.y + r.h <= 480; }

TEST(CaribbeanLayout, EverySpriteLiesInsideTheSheet) {
  for (const ButtonLayout& b : kButtons) {
    EXPECT_TRUE(OnScene(b.scene)) << b.id;
    for (const Point& look : b.look) {
      if (look.x < 0) continue;
      EXPECT_TRUE(InSheet({look.x, look.y, b.scene.w, b.scene.h})) << "button " << b.id;
    }
  }
  for (int code = 0; code < 52; ++code) EXPECT_TRUE(InSheet(CardFace(code))) << code;
  for (const Rect& r : kFlightSprites) EXPECT_TRUE(InSheet(r)) << r.x << "," << r.y;
  for (int chip = 0; chip < 5; ++chip) EXPECT_TRUE(InSheet(ChipLit(chip))) << chip;
  EXPECT_TRUE(InSheet(kHalfChip));
  EXPECT_TRUE(InSheet(kWinBox));
  EXPECT_TRUE(
      InSheet({kTextStrip.x, kTextStrip.y, kTextStripWidth, card_sheet::kTextBoxStripHeight}));
  EXPECT_TRUE(InSheet(kStatusFont.Strip()));
  for (const Point& slot : kCardSlots)
    EXPECT_TRUE(OnScene({slot.x, slot.y, kCardWidth, kCardHeight}));
}

}  // namespace
}  // namespace caribbean_poker_layout
