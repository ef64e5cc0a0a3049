#include "tools/button_map.h"

#include <gtest/gtest.h>

#include "tests/test_game/test_game_layout.h"
#include "tools/bmp_writer.h"
#include "tools/test_game_assets.h"

namespace resources {
namespace {

// The game's hit test: scene (x, y) reads map pixel (x / 2, y / 2).
int HitTest(const Canvas& map, int x, int y) { return map.At(x / 2, y / 2); }

TEST(ButtonMap, PaintsEachRectangleAtHalfResolution) {
  const Canvas map = MakeButtonMap({{3, {10, 20, 8, 6}}});
  EXPECT_EQ(map.width(), 320);
  EXPECT_EQ(map.height(), 240);
  for (int my = 9; my <= 13; ++my)
    for (int mx = 4; mx <= 9; ++mx) {
      const bool inside = mx >= 5 && mx <= 8 && my >= 10 && my <= 12;
      EXPECT_EQ(map.At(mx, my), inside ? 3 : 0) << mx << "," << my;
    }
}

TEST(ButtonMap, LaterAreaWinsWhereTheyOverlapAndOvalsLeaveCornersEmpty) {
  const Canvas map = MakeButtonMap({{1, {0, 0, 40, 40}}, {2, {20, 20, 40, 40}, true}});
  EXPECT_EQ(map.At(5, 5), 1);
  EXPECT_EQ(map.At(15, 15), 2);  // centre of the oval, over area 1
  EXPECT_EQ(map.At(10, 10), 1);  // oval's corner: area 1 shows through
  EXPECT_EQ(map.At(29, 29), 0);  // oval's far corner: nothing
  EXPECT_EQ(map.At(20, 15), 2);  // oval's right edge midpoint
}

TEST(ButtonMap, RefusesIdsThatDoNotFitAPixel) {
  EXPECT_THROW(MakeButtonMap({{256, {0, 0, 4, 4}}}), std::invalid_argument);
  EXPECT_THROW(MakeButtonMap({{0, {0, 0, 4, 4}}}), std::invalid_argument);
}

TEST(ButtonMap, FileIsPlainWithThePixelValuesBottomUp) {
  Canvas map = MakeButtonMap({{7, {0, 0, 2, 2}}});  // top-left map pixel only
  const auto b = EncodeButtonMap(map);
  ASSERT_EQ(b.size(), 54u + 1024u + 320u * 240u);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  const size_t lastRow = 54 + 1024 + 320 * 239;  // the top row is stored last
  EXPECT_EQ(b[lastRow], 7);
  EXPECT_EQ(b[lastRow + 1], 0);
  EXPECT_EQ(b[54 + 1024], 0);
}

TEST(TestGameButtonMap, EveryButtonIsHitAtItsCentreAndValuesFitTheTable) {
  namespace L = test_game_layout;
  const Canvas map = MakeButtonMap(TestGameButtonAreas());
  for (const auto& b : L::kButtons) {
    EXPECT_EQ(HitTest(map, b.scene.x + b.scene.w / 2, b.scene.y + b.scene.h / 2), b.id) << b.label;
    EXPECT_EQ(HitTest(map, b.scene.x + 1, b.scene.y + b.scene.h / 2), b.id)
        << b.label << " left edge";
  }
  for (uint8_t v : map.pixels()) ASSERT_LT(v, L::kButtonCount);
  EXPECT_EQ(HitTest(map, 320, 40), 0);  // the title
}

}  // namespace
}  // namespace resources
