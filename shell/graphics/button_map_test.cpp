// The button map: loading, the half-resolution hit test and the checked
// lookup for the button table.
#include "shell/graphics/button_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/graphics/dib_test_support.h"

namespace {

using bmp_test::Picture;
using bmp_test::TempDir;

// A map whose pixel (x, y) holds a distinct button number per corner and 0
// elsewhere.
Picture CornerMap(int width, int height) {
  // Pixels are listed from the top row down, whereas the loaded map holds its rows bottom-up.
  Picture p;
  p.width = width;
  p.height = height;
  p.pixels.assign(static_cast<size_t>(width) * height, 0);
  p.pixels[0] = 1;                                        // top-left
  p.pixels[width - 1] = 2;                                // top-right
  p.pixels[static_cast<size_t>(height - 1) * width] = 3;  // bottom-left
  p.pixels[static_cast<size_t>(height) * width - 1] = 4;  // bottom-right
  // Above 127, so a map byte read as signed would come out negative and fail.
  p.pixels[static_cast<size_t>(1) * width + 1] = 250;
  p.colours.assign(256, {0, 0, 0});
  return p;
}

// TearDown frees only the map loaded last, so a test calls Load once.
class ButtonMapTest : public ::testing::Test {
 protected:
  ButtonMap* Load(const Picture& p) {
    const std::string path = dir.Write("Btndata.dat", bmp_test::Encode(p));
    map = LoadButtonMap(path.c_str());
    return map;
  }
  void TearDown() override { FreeButtonMap(map); }
  TempDir dir;
  ButtonMap* map = nullptr;
};

TEST_F(ButtonMapTest, HitTestAtHalfResolution) {
  ASSERT_NE(Load(CornerMap(320, 240)), nullptr);
  EXPECT_EQ(map->width, 320);
  EXPECT_EQ(map->height, 240);
  EXPECT_EQ(map->stride, 320);
  // (0, 0) is the start of the last stored row.
  EXPECT_EQ(map->rows[239 * 320], 1);
  // Scene points are halved towards zero: 639 gives column 319, 640 gives 320 and is outside. For
  // the same reason -1 becomes 0 and still hits the corner button, while -2 becomes -1 and misses.
  struct Case {
    int x, y, want;
  };
  const Case cases[] = {
      {0, 0, 1},   {1, 1, 1},   {639, 0, 2},  {638, 1, 2},  {0, 479, 3},       {639, 479, 4},
      {2, 2, 250}, {3, 3, 250}, {4, 4, 0},    {2, 0, 0},    {-1, 0, 1},        {0, -1, 1},
      {-2, 0, -1}, {0, -2, -1}, {640, 0, -1}, {0, 480, -1}, {-1000000, 5, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HitTestButtonMap(map, c.x, c.y), c.want) << c.x << "," << c.y;
  }
}

TEST_F(ButtonMapTest, OddWidthUsesThePaddedStride) {
  // Rows are padded to a multiple of 4, so 321 becomes 324. Point (640, 0) is column 320 of the
  // top row, at offset 4 * 324 + 320; an unpadded stride would read the wrong byte.
  ASSERT_NE(Load(CornerMap(321, 5)), nullptr);
  EXPECT_EQ(map->stride, 324);
  EXPECT_EQ(HitTestButtonMap(map, 640, 0), 2);
  EXPECT_EQ(HitTestButtonMap(map, 640, 9), 4);
  EXPECT_EQ(HitTestButtonMap(map, 0, 9), 3);
  EXPECT_EQ(HitTestButtonMap(map, 0, 10), -1);
}

TEST_F(ButtonMapTest, ButtonAtKeepsToTheSceneAndTheTable) {
  ASSERT_NE(Load(CornerMap(320, 240)), nullptr);
  EXPECT_EQ(ButtonAt(map, 0, 0, 10), 1);
  EXPECT_EQ(ButtonAt(map, 639, 479, 10), 4);
  // The hit test alone would give 1 here, as -1 halves to 0; the scene check is what makes it 0.
  EXPECT_EQ(ButtonAt(map, -1, 0, 10), 0);  // left of the scene
  EXPECT_EQ(ButtonAt(map, 0, -1, 10), 0);
  EXPECT_EQ(ButtonAt(map, 640, 0, 10), 0);
  EXPECT_EQ(ButtonAt(map, 2, 2, 10), 0);  // 250 is not in a table of 10
  // A table of n entries has the numbers 0 to n - 1, so 250 needs at least 251 entries, and button
  // 1 is refused by a table of one.
  EXPECT_EQ(ButtonAt(map, 2, 2, 251), 250);
  EXPECT_EQ(ButtonAt(map, 0, 0, 1), 0);
  EXPECT_EQ(ButtonAt(nullptr, 0, 0, 10), 0);
  EXPECT_EQ(HitTestButtonMap(nullptr, 0, 0), -1);
}

TEST_F(ButtonMapTest, SmallMapGivesNoButtonBeyondIt) {
  // Ten map pixels cover 20 scene pixels: 19 halves to 9, the last one, and 20 to 10, outside.
  // These points lie inside the scene, so it is the hit test's -1 that becomes 0.
  ASSERT_NE(Load(CornerMap(10, 10)), nullptr);
  EXPECT_EQ(ButtonAt(map, 19, 19, 10), 4);
  EXPECT_EQ(ButtonAt(map, 20, 0, 10), 0);
  EXPECT_EQ(ButtonAt(map, 600, 400, 10), 0);
}

TEST_F(ButtonMapTest, RefusesBadFiles) {
  const std::vector<uint8_t> good = bmp_test::Encode(CornerMap(8, 4));
  struct Bad {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Bad> bad;
  bad.push_back({"scrambled", bmp_test::Scrambled(good)});
  // Each case changes its own copy of the good file, so the damage named is the only reason to
  // refuse it.
  auto damaged = [&](const char* name, auto change) {
    std::vector<uint8_t> b = good;
    change(b);
    bad.push_back({name, b});
  };
  // 30 bytes end within the two headers, which take 14 + 40.
  damaged("truncated", [](auto& b) { b.resize(30); });
  damaged("16 bits", [](auto& b) { bmp_test::Put16(b, bmp_test::kBitCount, 16); });
  damaged("taller than its pixels", [](auto& b) { bmp_test::Put32(b, bmp_test::kHeight, 400); });
  // The map keeps its sides as int16_t, which ends at 32767.
  damaged("wider than 16 bits", [](auto& b) { bmp_test::Put32(b, bmp_test::kWidth, 70000); });
  // The bytes are all there, but the header's file size leaves out 8 of them, one whole row of
  // this 8 pixel wide map.
  damaged("file size short of the rows", [](auto& b) {
    bmp_test::Put32(b, bmp_test::kFileSize, static_cast<uint32_t>(b.size() - 8));
  });
  for (const Bad& b : bad) {
    const std::string path = dir.Write("bad.dat", b.bytes);
    ButtonMap* loaded = LoadButtonMap(path.c_str());
    EXPECT_EQ(loaded, nullptr) << b.name;
    // Does nothing for the expected null, and frees the map should a bad file load after all.
    FreeButtonMap(loaded);
  }
  EXPECT_EQ(LoadButtonMap((dir.path() + "/missing.dat").c_str()), nullptr);
  FreeButtonMap(nullptr);
}

}  // namespace
