/*
 * Tests logical palettes through their handles: finding the nearest colour, and reading, writing
 * and resizing entries. A helper builds the variable-length LOGPALETTE that CreatePalette expects.
 * The cases concentrate on the edges: duplicates, equal distances, ranges that run past the end,
 * and handles that are null or deleted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"

namespace {

// LOGPALETTE ends in an array whose length varies, so header and colours share one byte block
// sized for both. The block is freed on return, which works because CreatePalette copies the
// entries.
HPALETTE MakePalette(const std::vector<PALETTEENTRY>& entries) {
  std::vector<uint8_t> block(sizeof(LOGPALETTE) + entries.size() * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = static_cast<uint16_t>(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) logical->palPalEntry[i] = entries[i];
  return CreatePalette(logical);
}

TEST(Palette, NearestIndexTakesTheFirstExactMatchElseTheNearestColour) {
  const HPALETTE palette = MakePalette({{0, 0, 0, 0},
                                        {200, 10, 10, 0},
                                        {10, 200, 10, 0},
                                        {200, 10, 10, 0},  // a duplicate of 1
                                        {100, 100, 100, 0}});
  ASSERT_NE(palette, nullptr);
  const struct {
    COLORREF colour;
    UINT index;
  } cases[] = {
      {RGB(200, 10, 10), 1},  // not the later duplicate
      {RGB(0, 0, 0), 0},      {RGB(12, 190, 15), 2},
      {RGB(90, 110, 100), 4}, {RGB(255, 0, 0), 1},  // equally far from 1 and 3: the first
      {RGB(60, 60, 60), 4},  // squared distance 4800 to the grey, 10800 to black
      {RGB(50, 50, 50), 0},  // 7500 to each: the first
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetNearestPaletteIndex(palette, c.colour), c.index) << std::hex << c.colour;
  }
  EXPECT_EQ(GetNearestPaletteIndex(nullptr, RGB(1, 2, 3)), CLR_INVALID);
  EXPECT_TRUE(DeletePalette(palette));
  // A deleted handle is refused, not followed.
  EXPECT_EQ(GetNearestPaletteIndex(palette, RGB(1, 2, 3)), CLR_INVALID);
  // The first deletion removed the handle from the live set, so a second one is refused and frees
  // nothing.
  EXPECT_FALSE(DeletePalette(palette));
}

TEST(Palette, EntriesAreReadWrittenAndResizedWithinTheirCount) {
  // An empty list sets palNumEntries to 0, which CreatePalette refuses.
  EXPECT_EQ(MakePalette({}), nullptr);
  const HPALETTE palette = MakePalette({{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}});
  ASSERT_NE(palette, nullptr);
  // Without a buffer, start and count play no part and the size comes back.
  EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 3u);
  PALETTEENTRY read[4] = {};
  EXPECT_EQ(GetPaletteEntries(palette, 1, 4, read), 2u);  // only what is there
  EXPECT_EQ(read[0].peRed, 4);
  EXPECT_EQ(read[1].peBlue, 9);
  // The start equals the size, one past the last entry, so nothing is read.
  EXPECT_EQ(GetPaletteEntries(palette, 3, 1, read), 0u);

  const PALETTEENTRY written[2] = {{50, 60, 70, PC_NOCOLLAPSE}, {80, 90, 100, 0}};
  // Index 2 is the last of three, so just the first of the two colours fits. After the resize the
  // same call writes both.
  EXPECT_EQ(SetPaletteEntries(palette, 2, 2, written), 1u);
  ASSERT_TRUE(ResizePalette(palette, 256));
  EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 256u);
  EXPECT_EQ(SetPaletteEntries(palette, 2, 2, written), 2u);
  EXPECT_EQ(GetPaletteEntries(palette, 2, 2, read), 2u);
  EXPECT_EQ(read[1].peGreen, 90);
  EXPECT_EQ(read[0].peFlags, PC_NOCOLLAPSE);
  // Entries 0 to 3 hold colours and the resize filled 4 to 255 with black. Entry 0, (1, 2, 3), is
  // merely close at squared distance 14, so the exact match at 4 wins.
  EXPECT_EQ(GetNearestPaletteIndex(palette, RGB(0, 0, 0)), 4u);  // a new black entry
  EXPECT_FALSE(ResizePalette(palette, 0));
  DeletePalette(palette);
}

}  // namespace
