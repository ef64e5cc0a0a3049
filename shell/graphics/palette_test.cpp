// The palette made from a bitmap, the identity step on a true-colour display,
// and remapping a bitmap onto a palette.
#include "shell/graphics/palette.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"
#include "platform/platform_test_support.h"

namespace {

// Asks for 300 entries, more than the 256 that CreatePaletteFromDib can make, so the returned
// count is the palette's true size and the vector is trimmed to it.
std::vector<PALETTEENTRY> EntriesOf(HPALETTE p) {
  std::vector<PALETTEENTRY> entries(300);
  entries.resize(GetPaletteEntries(p, 0, 300, entries.data()));
  return entries;
}

// A bitmap whose colour i is (red 255 - i, green i / 2, blue 3 * i) and
// whose pixel (x, y) is x + 16 * y.
void MakeColoured(CDib& dib) {
  ASSERT_EQ(dib.Create(16, 16), 1);
  RGBQUAD* colours = dib.GetColorTable();
  for (int i = 0; i < 256; ++i) {
    // Blue is cut to a byte, so it wraps from colour 86 on: 3 * 86 is 258 and is stored as 2.
    colours[i] = {static_cast<uint8_t>(3 * i), static_cast<uint8_t>(i / 2),
                  static_cast<uint8_t>(255 - i), 0};
  }
  // The 16 x 16 pixels take each value from 0 to 255 exactly once, so every colour is used by one
  // pixel.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) *dib.PixelAddress(x, y) = static_cast<uint8_t>(x + 16 * y);
  }
}

TEST(PaletteTest, MadeFromTheBitmapsColours) {
  CDib dib;
  MakeColoured(dib);
  CGdiHandle holder;
  ASSERT_EQ(holder.CreatePaletteFromDib(dib), 1);
  std::vector<PALETTEENTRY> entries = EntriesOf(holder.handle);
  ASSERT_EQ(entries.size(), 256u);
  EXPECT_EQ(entries[10].peRed, 245);
  EXPECT_EQ(entries[10].peGreen, 5);
  EXPECT_EQ(entries[10].peBlue, 30);
  EXPECT_EQ(entries[10].peFlags, 0);

  // Limits the bitmap to its first 16 colours; the second call must replace the held 256-entry
  // palette, not add to it.
  dib.header->bmiHeader.biClrUsed = 16;
  ASSERT_EQ(holder.CreatePaletteFromDib(dib), 1);
  EXPECT_EQ(EntriesOf(holder.handle).size(), 16u);

  CDib empty;
  EXPECT_EQ(holder.CreatePaletteFromDib(empty), 0);
  EXPECT_NE(holder.handle, nullptr);  // the held palette stays
  holder.Delete();
  EXPECT_EQ(holder.handle, nullptr);
  // A second Delete finds a null handle and must be harmless, as the destructor calls it once
  // more.
  holder.Delete();
}

LRESULT Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }

TEST(PaletteTest, IdentityStepChangesNothingOnATrueColourDisplay) {
  platform::UseFreshRuntimeDir();
  WNDCLASS windowClass = {0, Proc, nullptr, "PaletteTest"};
  ASSERT_TRUE(RegisterClass(&windowClass));
  HWND window = CreateWindow("PaletteTest", "p", WS_POPUP, 0, 0, 64, 64, 0, nullptr, nullptr);
  HDC dc = GetDC(window);
  ASSERT_NE(dc, nullptr);
  CDib dib;
  MakeColoured(dib);
  dib.header->bmiHeader.biClrUsed = 16;
  CGdiHandle holder;
  ASSERT_EQ(holder.CreatePaletteFromDib(dib), 1);
  EXPECT_EQ(holder.MakeIdentityPalette(dc), 0);
  // On a 256-colour palette device the step would have resized the palette to 256 entries, so 16
  // shows that it stopped at the capability check.
  EXPECT_EQ(EntriesOf(holder.handle).size(), 16u);
  DestroyWindow(window);
}

TEST(MapToPaletteTest, SameColoursLeaveTheBitmapAlone) {
  CDib dib;
  MakeColoured(dib);
  CGdiHandle holder;
  ASSERT_EQ(holder.CreatePaletteFromDib(dib), 1);
  const std::vector<uint8_t> before(dib.bits, dib.bits + dib.bitsSize);
  ASSERT_EQ(dib.MapToPalette(holder.handle), 1);
  EXPECT_EQ(std::vector<uint8_t>(dib.bits, dib.bits + dib.bitsSize), before);
  // A remap that rewrites the table sets this field to 256, as the next test expects, so 0 shows
  // the header was left alone too.
  EXPECT_EQ(dib.header->bmiHeader.biClrUsed, 0u);
}

TEST(MapToPaletteTest, PixelsMoveToThePalettesIndices) {
  CDib dib;
  MakeColoured(dib);
  // The same colours in reverse order, so colour i sits at 255 - i.
  CDib reversed;
  MakeColoured(reversed);
  RGBQUAD* r = reversed.GetColorTable();
  const RGBQUAD* c = dib.GetColorTable();
  for (int i = 0; i < 256; ++i) r[i] = c[255 - i];
  CGdiHandle holder;
  ASSERT_EQ(holder.CreatePaletteFromDib(reversed), 1);

  ASSERT_EQ(dib.MapToPalette(holder.handle), 1);
  EXPECT_EQ(*dib.PixelAddress(0, 0), 255);
  // Pixel (3, 2) held 3 + 16 * 2 = 35, and colour 35 sits at 255 - 35 = 220 in the reversed
  // palette.
  EXPECT_EQ(*dib.PixelAddress(3, 2), 255 - 35);
  EXPECT_EQ(dib.GetColorTable()[0].rgbRed, 0);  // colour 255's red
  EXPECT_EQ(dib.GetColorTable()[0].rgbBlue, static_cast<uint8_t>(3 * 255));
  EXPECT_EQ(dib.header->bmiHeader.biClrUsed, 256u);
  // Colour 40 is at index 215 in the new table.
  const RGBQUAD moved = dib.GetColorTable()[*dib.PixelAddress(8, 2)];
  // Pixel (8, 2) held 40. Its index has changed, but looking it up in the new table must still
  // give colour 40, with red 215 and green 20.
  EXPECT_EQ(moved.rgbRed, 255 - 40);
  EXPECT_EQ(moved.rgbGreen, 20);
}

TEST(MapToPaletteTest, ShortPaletteLeavesTheRestBlack) {
  CDib dib;
  MakeColoured(dib);
  CDib small;
  MakeColoured(small);
  small.GetColorTable()[0] = dib.GetColorTable()[1];  // colour 1 is first, so something moves
  small.header->bmiHeader.biClrUsed = 4;
  CGdiHandle holder;
  ASSERT_EQ(holder.CreatePaletteFromDib(small), 1);
  ASSERT_EQ(dib.MapToPalette(holder.handle), 1);
  // Pixel (1, 0) held index 1, and the small palette has that colour at index 0.
  EXPECT_EQ(*dib.PixelAddress(1, 0), 0);
  // The palette has only four entries, so index 100 lies past its end; the OR of the three
  // channels is 0 only when all of them are 0.
  const RGBQUAD tail = dib.GetColorTable()[100];
  EXPECT_EQ(tail.rgbRed | tail.rgbGreen | tail.rgbBlue, 0);
}

TEST(MapToPaletteTest, NoPaletteChangesNothing) {
  CDib dib;
  MakeColoured(dib);
  const std::vector<uint8_t> before(dib.bits, dib.bits + dib.bitsSize);
  EXPECT_EQ(dib.MapToPalette(nullptr), 0);
  EXPECT_EQ(std::vector<uint8_t>(dib.bits, dib.bits + dib.bitsSize), before);
  // A bitmap that was never created must be refused as well, without a palette to look at.
  CDib empty;
  EXPECT_EQ(empty.MapToPalette(nullptr), 0);
}

}  // namespace
