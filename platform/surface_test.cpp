// 8-bit blits into a window's pixels on the headless backend.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_test_support.h"
#include "platform/window_surface.h"

namespace {

LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

using platform::detail::DirtyArea;

// Compares field by field, as RECT is a plain struct without an equality operator.
bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// An 8x6 bitmap whose stored row r (0 = bottom) and column c hold r * 16 + c,
// shown through a palette where index i is (i, 255 - i, 7).
class SurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseFreshRuntimeDir();
    WNDCLASS windowClass = {0, Proc, nullptr, "Surface"};
    ASSERT_TRUE(RegisterClass(&windowClass));
    window = CreateWindow("Surface", "s", WS_POPUP, 0, 0, 100, 80, 0, nullptr, nullptr);
    ASSERT_NE(window, 0u);
    dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    // LOGPALETTE already contains one entry, so this is room for one more than needed.
    std::vector<uint8_t> block(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = 256;
    for (int i = 0; i < 256; ++i) {
      // Red alone tells the index, so a colour read back shows exactly which stored pixel was
      // drawn.
      logical->palPalEntry[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7, 0};
    }
    palette = CreatePalette(logical);
    SelectPalette(dc, palette, FALSE);
    // Must follow the selection: blits take their colours from the realised palette, and without
    // this step they would not show the colours that Stored expects.
    RealizePalette(dc);

    // The width of 8 is already a multiple of 4, so the rows need no padding.
    bits.resize(8 * 6);
    for (int r = 0; r < 6; ++r) {
      for (int c = 0; c < 8; ++c) bits[r * 8 + c] = static_cast<uint8_t>(r * 16 + c);
    }
    // The header followed by a table of 256 indices of 16 bits each.
    info.resize(sizeof(BITMAPINFOHEADER) + 256 * 2);
    header.biSize = sizeof header;
    header.biWidth = 8;
    header.biHeight = 6;
    header.biPlanes = 1;
    header.biBitCount = 8;
    // Entry i holds i, so by default a pixel value is its own palette index.
    for (uint16_t i = 0; i < 256; ++i) std::memcpy(&info[sizeof header + 2 * i], &i, 2);
  }
  void TearDown() override { DeletePalette(palette); }

  // Passes the same size for source and destination. The header is copied in anew at every call,
  // so a test changes `header` and the next blit uses it, while the colour table behind it stays
  // as last written.
  int Blit(int x, int y, int w, int h, int xSrc, int ySrc, UINT usage = DIB_PAL_COLORS) {
    std::memcpy(info.data(), &header, sizeof header);
    return StretchDIBits(dc, x, y, w, h, xSrc, ySrc, w, h, bits.data(),
                         reinterpret_cast<const BITMAPINFO*>(info.data()), usage, SRCCOPY);
  }
  // The colour the window shows at a client point.
  COLORREF Shown(int x, int y) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    // A point outside the capture gives CLR_INVALID, which no drawn pixel can equal. The
    // coordinates are client ones as long as no scene has been set.
    if (!platform::CaptureWindow(window, &w, &h, &rgb) || x < 0 || y < 0 || x >= w || y >= h) {
      return CLR_INVALID;
    }
    const size_t at = (static_cast<size_t>(y) * w + x) * 3;
    return RGB(rgb[at], rgb[at + 1], rgb[at + 2]);
  }
  // The expected colour of a bitmap pixel: row 5, column 0 holds 80 and shows as (80, 175, 7).
  static COLORREF Stored(int row, int column) {
    const int index = row * 16 + column;
    return RGB(static_cast<uint8_t>(index), static_cast<uint8_t>(255 - index), 7);
  }

  HWND window = 0;
  HDC dc = nullptr;
  HPALETTE palette = nullptr;
  std::vector<uint8_t> bits;
  // Raw bytes, since the table behind the header holds indices in some tests and RGB quads in
  // others.
  std::vector<uint8_t> info;
  BITMAPINFOHEADER header{};
};

TEST_F(SurfaceTest, RowsComeBottomUpWithTheSourceYCountedFromTheBottom) {
  EXPECT_EQ(Shown(0, 0), RGB(0, 0, 0));  // nothing drawn yet
  EXPECT_EQ(Blit(0, 0, 8, 6, 0, 0), 6);
  EXPECT_EQ(Shown(0, 0), Stored(5, 0));  // the top row is the last one stored
  // The lowest client row drawn comes from the first row stored.
  EXPECT_EQ(Shown(7, 5), Stored(0, 7));
  EXPECT_EQ(Shown(8, 0), RGB(0, 0, 0));

  // Columns 2-4 of stored rows 1-2: the top of the rectangle is stored row 2.
  EXPECT_EQ(Blit(10, 20, 3, 2, 2, 1), 2);
  EXPECT_EQ(Shown(10, 20), Stored(2, 2));
  // Third column and second row of the rectangle: source column 2 + 2 = 4 and stored row 1 + 2 - 1
  // - 1 = 1.
  EXPECT_EQ(Shown(12, 21), Stored(1, 4));
  // One column to the right and one row below the rectangle: neither is touched.
  EXPECT_EQ(Shown(13, 20), RGB(0, 0, 0));
  EXPECT_EQ(Shown(10, 22), RGB(0, 0, 0));
}

TEST_F(SurfaceTest, BlitsAreCutToTheClientAreaAndToTheBitmap) {
  // The source position moves along with the cut. In the second case 3 columns and 2 rows are lost
  // at the left and top, so client point (0, 0) shows column 3 of stored row 5 - 2 = 3, and 4 of
  // the 6 rows are drawn.
  const struct {
    const char* what;
    int x, y, w, h, xSrc, ySrc;
    int rows;
    int probeX, probeY, storedRow, storedColumn;
  } cases[] = {
      {"past the right and bottom edge", 98, 78, 8, 6, 0, 0, 2, 99, 79, 4, 1},
      {"before the left and top edge", -3, -2, 8, 6, 0, 0, 4, 0, 0, 3, 3},
      {"a source wider and taller than the bitmap", 40, 40, 4, 4, 6, 4, 2, 41, 42, 5, 7},
      {"a source starting left of the bitmap", 40, 40, 4, 2, -2, 0, 2, 42, 40, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Blit(c.x, c.y, c.w, c.h, c.xSrc, c.ySrc), c.rows);
    EXPECT_EQ(Shown(c.probeX, c.probeY), Stored(c.storedRow, c.storedColumn));
  }
  // Rows of the bitmap that do not exist leave the window black.
  EXPECT_EQ(Shown(41, 40), RGB(0, 0, 0));
  EXPECT_EQ(Shown(40, 40), RGB(0, 0, 0));
  EXPECT_EQ(Blit(100, 0, 8, 6, 0, 0), 0);  // wholly outside
}

TEST_F(SurfaceTest, ACaptureIsOfTheSceneCutToTheClientArea) {
  // Puts the marker pixel at client point (40, 30); the probes below say where it lies in each
  // capture.
  ASSERT_EQ(Blit(40, 30, 8, 6, 0, 0), 6);
  const struct {
    const char* what;
    int x, y, w, h;      // the scene set
    int width, height;   // the capture's size
    int probeX, probeY;  // where the blit's top-left pixel is in the capture
  } cases[] = {
      {"a scene inside the client area", 40, 30, 20, 10, 20, 10, 0, 0},
      {"a scene past the right and bottom edge", 30, 20, 200, 200, 70, 60, 10, 10},
      {"a scene before the left and top edge", -10, -10, 60, 50, 50, 40, 40, 30},
      {"a scene wholly outside: the whole client area", 200, 200, 10, 10, 100, 80, 40, 30},
      {"an empty scene: the whole client area", 40, 30, 0, 0, 100, 80, 40, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Replaces the scene of the case before. The second one, from (30, 20) and 200 a side, is cut
    // to 70 by 60, and the marker appears at (40 - 30, 30 - 20).
    platform::SetWindowScene(window, c.x, c.y, c.w, c.h);
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(platform::CaptureWindow(window, &w, &h, &rgb));
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    ASSERT_EQ(rgb.size(), static_cast<size_t>(w) * h * 3);
    const size_t at = (static_cast<size_t>(c.probeY) * w + c.probeX) * 3;
    // A wrong origin or row length in the capture would put another pixel here.
    EXPECT_EQ(RGB(rgb[at], rgb[at + 1], rgb[at + 2]), Stored(5, 0));
  }
}

TEST_F(SurfaceTest, BadBlitsDrawNothing) {
  // One point is enough, as the blits below all aim at a rectangle starting at (0, 0).
  auto nothingDrawn = [&] { return Shown(0, 0) == RGB(0, 0, 0); };
  EXPECT_EQ(
      StretchDIBits(dc, 0, 0, 8, 6, 0, 0, 4, 6, bits.data(),
                    reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_PAL_COLORS, SRCCOPY),
      0);  // stretching
  EXPECT_EQ(
      StretchDIBits(dc, 0, 0, 8, 6, 0, 0, 8, 6, nullptr,
                    reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_PAL_COLORS, SRCCOPY),
      0);
  EXPECT_EQ(
      StretchDIBits(dc, 0, 0, 8, 6, 0, 0, 8, 6, bits.data(), nullptr, DIB_PAL_COLORS, SRCCOPY), 0);
  const struct {
    // The name shown on failure, and the function that makes one field of the header unusable.
    const char* what;
    void (*spoil)(BITMAPINFOHEADER*);
  } headers[] = {
      {"24 bits", [](BITMAPINFOHEADER* h) { h->biBitCount = 24; }},
      {"compressed", [](BITMAPINFOHEADER* h) { h->biCompression = 1; }},
      {"a short header", [](BITMAPINFOHEADER* h) { h->biSize = 12; }},
      {"top-down rows", [](BITMAPINFOHEADER* h) { h->biHeight = -6; }},
      {"no width", [](BITMAPINFOHEADER* h) { h->biWidth = 0; }},
      {"too many colours", [](BITMAPINFOHEADER* h) { h->biClrUsed = 257; }},
  };
  for (const auto& bad : headers) {
    SCOPED_TRACE(bad.what);
    // The working header is put back after each case, so every refusal has a single cause.
    const BITMAPINFOHEADER good = header;
    bad.spoil(&header);
    EXPECT_EQ(Blit(0, 0, 8, 6, 0, 0), 0);
    header = good;
    EXPECT_TRUE(nothingDrawn());
  }
  EXPECT_EQ(Blit(0, 0, 8, 6, 0, 0, 7), 0);  // no such colour use

  // The context handle is kept after its window is gone: it must lead to no surface, so the blit
  // returns 0 instead of writing to the old pixels.
  ASSERT_TRUE(DestroyWindow(window));
  EXPECT_EQ(Blit(0, 0, 8, 6, 0, 0), 0);
  EXPECT_EQ(WindowFromDC(dc), 0u);
}

TEST_F(SurfaceTest, ColourTablesAndRealisedPalettes) {
  // Only realising shows a newly selected palette's colours.
  std::vector<uint8_t> block(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = 2;
  logical->palPalEntry[0] = {9, 9, 9, 0};
  logical->palPalEntry[1] = {1, 2, 3, 0};
  // Two entries only, so that index 2 has no colour of its own.
  const HPALETTE small = CreatePalette(logical);
  EXPECT_EQ(SelectPalette(dc, small, FALSE), palette);
  // Drawn between selecting and realising, so it still uses the fixture's palette.
  Blit(0, 0, 2, 1, 0, 0);
  EXPECT_EQ(Shown(1, 0), Stored(0, 1));
  EXPECT_EQ(RealizePalette(dc), 2u);
  // Selected back but not realised, so the small palette's colours remain in force for the blits
  // that follow.
  EXPECT_EQ(SelectPalette(dc, palette, FALSE), small);  // the colours stay realised
  Blit(0, 0, 3, 1, 0, 0);
  EXPECT_EQ(Shown(0, 0), RGB(9, 9, 9));
  EXPECT_EQ(Shown(1, 0), RGB(1, 2, 3));
  EXPECT_EQ(Shown(2, 0), RGB(0, 0, 0));  // past the small palette

  // A colour table of indices maps pixel values before the palette.
  header.biClrUsed = 2;
  std::memcpy(info.data(), &header, sizeof header);
  // Swaps the first two indices: value 0 takes entry 1, which is (1, 2, 3), and value 1 takes
  // entry 0, which is (9, 9, 9).
  const uint16_t table[2] = {1, 0};
  std::memcpy(&info[sizeof header], table, sizeof table);
  bits[0] = 0;
  bits[1] = 1;
  bits[2] = 2;  // past the table
  Blit(0, 5, 3, 1, 0, 0);
  EXPECT_EQ(Shown(0, 5), RGB(1, 2, 3));
  EXPECT_EQ(Shown(1, 5), RGB(9, 9, 9));
  // Black because the table has two entries, although the value 2 itself is a valid index.
  EXPECT_EQ(Shown(2, 5), RGB(0, 0, 0));

  // RGB colour tables are used as they stand.
  const RGBQUAD quads[2] = {{30, 20, 10, 0}, {3, 2, 1, 0}};
  // Overwrites the index table in place; biClrUsed is still 2, so only these two quads are read.
  std::memcpy(&info[sizeof header], quads, sizeof quads);
  Blit(0, 7, 2, 1, 0, 0, DIB_RGB_COLORS);
  // An RGBQUAD starts with blue, so {30, 20, 10} is red 10, green 20, blue 30.
  EXPECT_EQ(Shown(0, 7), RGB(10, 20, 30));
  EXPECT_EQ(Shown(1, 7), RGB(1, 2, 3));
  DeletePalette(small);
}

TEST_F(SurfaceTest, TheDeviceIsTrueColourWithoutASystemPalette) {
  EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, 0);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), 0);
  EXPECT_EQ(GetDeviceCaps(dc, NUMRESERVED), 20);
  EXPECT_EQ(GetDeviceCaps(GetDC(0), BITSPIXEL), 32);
  // The setting belongs to the process. Each call returns the one before it, and the second puts
  // the initial value back for later tests.
  EXPECT_EQ(SetSystemPaletteUse(dc, SYSPAL_NOSTATIC), static_cast<UINT>(SYSPAL_STATIC));
  EXPECT_EQ(SetSystemPaletteUse(dc, SYSPAL_STATIC), static_cast<UINT>(SYSPAL_NOSTATIC));
  PALETTEENTRY entries[4];
  EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 4, entries), 0u);
  EXPECT_EQ(GetDC(window), dc);  // one context per window
  EXPECT_EQ(WindowFromDC(dc), window);
  // A handle that was never given out leads to no window.
  EXPECT_EQ(WindowFromDC(reinterpret_cast<HDC>(0x1234567)), 0u);
}

TEST_F(SurfaceTest, ResizingKeepsWhatOverlapsAndAddsBlack) {
  Blit(0, 0, 8, 6, 0, 0);
  // Its last pixel is at (99, 55), the old right edge but above the new height of 60.
  Blit(92, 50, 8, 6, 0, 0);
  // SWP_NOMOVE makes the zero position count for nothing; the width grows from 100 to 120 and the
  // height shrinks from 80 to 60.
  ASSERT_TRUE(SetWindowPos(window, 0, 0, 0, 120, 60, SWP_NOMOVE | SWP_NOZORDER));
  EXPECT_EQ(Shown(7, 5), Stored(0, 7));
  // Rows are now 120 pixels long instead of 100, so this holds only if each row was moved to its
  // new place and not copied as one block.
  EXPECT_EQ(Shown(99, 55), Stored(0, 7));
  EXPECT_EQ(Shown(100, 55), RGB(0, 0, 0));
  EXPECT_EQ(Shown(119, 59), RGB(0, 0, 0));
  // Row 60 was cut off, so the capture no longer reaches it.
  EXPECT_EQ(Shown(0, 60), CLR_INVALID);
  const std::string path = platform::RuntimeDir() + "/shot.png";
  ASSERT_TRUE(platform::SaveWindowPng(window, path));
  EXPECT_TRUE(platform::FileExists(path));
  // The folder does not exist, and the failed save has to be reported.
  EXPECT_FALSE(platform::SaveWindowPng(window, platform::RuntimeDir() + "/no/such/folder.png"));
}

// What the sdl backend shows after a frame: the rectangles drawn, each area
// once, or the whole window when they are too many to keep.
TEST_F(SurfaceTest, BlitsRecordTheRectanglesTheyDrewCutToTheClientArea) {
  DirtyArea& dirty = platform::detail::SurfaceOf(window)->dirty;
  // Realising the palette in SetUp marks the whole window, and while that mark is set no
  // rectangles are collected.
  dirty.Clear();
  Blit(10, 20, 8, 6, 0, 0);
  Blit(96, 77, 8, 6, 0, 0);    // cut to the client area's corner
  Blit(10, 20, 8, 6, 0, 0);    // the same area again, as the next frame's flush does
  Blit(12, 22, 4, 3, 0, 0);    // inside the first
  Blit(200, 200, 8, 6, 0, 0);  // outside: nothing drawn, nothing dirty
  // Five blits leave two areas: the repeat and the one inside the first add nothing, and the one
  // outside returns before recording.
  ASSERT_EQ(dirty.count, 2);
  EXPECT_FALSE(dirty.whole);
  EXPECT_TRUE(SameRect(dirty.rects[0], {10, 20, 18, 26}));
  // Starting at (96, 77) in a client area of 100 by 80, 4 columns and 3 rows remain.
  EXPECT_TRUE(SameRect(dirty.rects[1], {96, 77, 100, 80}));
  Blit(8, 18, 8, 6, 0, 0);  // overlapping, neither inside the other: both kept
  EXPECT_EQ(dirty.count, 3);

  dirty.Clear();
  Blit(11, 21, 2, 2, 0, 0);
  Blit(13, 22, 3, 2, 0, 0);
  Blit(10, 20, 8, 6, 0, 0);  // around both: only it is kept
  // The last blit drops both earlier rectangles and takes their place.
  ASSERT_EQ(dirty.count, 1);
  EXPECT_TRUE(SameRect(dirty.rects[0], {10, 20, 18, 26}));

  dirty.Clear();
  // A step of 2 in y gives each rectangle another top, so that none swallows another, and the
  // remainder of 92 keeps all 8 columns inside the width of 100.
  for (int i = 0; i < DirtyArea::kRoom; ++i) Blit(i * 3 % 92, i * 2, 8, 6, 0, 0);
  EXPECT_EQ(dirty.count, DirtyArea::kRoom);
  EXPECT_FALSE(dirty.whole);
  // One more than fits: the list gives way to the mark for the whole window.
  Blit(50, 70, 2, 2, 0, 0);
  EXPECT_TRUE(dirty.whole);
  // The count is back at 0 by now, so Empty has to look at the mark as well.
  EXPECT_FALSE(dirty.Empty());
  dirty.Clear();
  EXPECT_TRUE(dirty.Empty());
}

TEST_F(SurfaceTest, RealisingOtherColoursMakesTheWholeWindowDirty) {
  DirtyArea& dirty = platform::detail::SurfaceOf(window)->dirty;
  dirty.Clear();
  // SetUp realised these colours already, so nothing needs showing again.
  RealizePalette(dc);  // the same colours again
  EXPECT_TRUE(dirty.Empty());
  std::vector<uint8_t> block(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = 2;
  logical->palPalEntry[0] = {1, 2, 3, 0};
  logical->palPalEntry[1] = {4, 5, 6, 0};
  HPALETTE other = CreatePalette(logical);
  SelectPalette(dc, other, FALSE);
  EXPECT_EQ(RealizePalette(dc), 2u);
  // No blit took place: the change of colours alone marks the window.
  EXPECT_TRUE(dirty.whole);
  DeletePalette(other);
}

// A window whose class redraws on resize starts black, border and all, so
// nothing of the picture drawn at the old size stays beside the new one.
TEST_F(SurfaceTest, AClassThatRedrawsOnResizeStartsBlackAfterOne) {
  // `kept` tells whether the picture drawn before the resize is still there after it.
  struct Case {
    UINT classStyle;
    int width, height;
    bool kept;
  };
  // Each style acts only when its own dimension changes: CS_HREDRAW clears on a new width,
  // CS_VREDRAW on a new height. Without either, the overlapping part is kept.
  const Case cases[] = {
      {CS_HREDRAW | CS_VREDRAW, 120, 90, false},
      {CS_HREDRAW, 120, 80, false},
      {CS_HREDRAW, 100, 90, true},  // the same width
      {CS_VREDRAW, 100, 90, false},
      {CS_VREDRAW, 120, 80, true},  // the same height
      {0, 120, 90, true},
  };
  WNDCLASS redraws = {CS_HREDRAW | CS_VREDRAW, Proc, nullptr, "RedrawsBoth"};
  WNDCLASS across = {CS_HREDRAW, Proc, nullptr, "RedrawsAcross"};
  WNDCLASS down = {CS_VREDRAW, Proc, nullptr, "RedrawsDown"};
  ASSERT_TRUE(RegisterClass(&redraws) && RegisterClass(&across) && RegisterClass(&down));
  for (const Case& c : cases) {
    // The class carries the style, so the case picks its class by name; style 0 is the class SetUp
    // registered.
    const char* name = c.classStyle == (CS_HREDRAW | CS_VREDRAW) ? "RedrawsBoth"
                       : c.classStyle == CS_HREDRAW              ? "RedrawsAcross"
                       : c.classStyle == CS_VREDRAW              ? "RedrawsDown"
                                                                 : "Surface";
    // Replaces the fixture's window and context, so that Blit and Shown work on this one. The
    // palette has to be selected and realised again, as those colours belong to a surface.
    window = CreateWindow(name, "s", WS_POPUP, 0, 0, 100, 80, 0, nullptr, nullptr);
    dc = GetDC(window);
    SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    Blit(0, 0, 8, 6, 0, 0);
    // Creating, realising and drawing have marked areas already; what is found below must come
    // from the resize.
    platform::detail::SurfaceOf(window)->dirty.Clear();
    ASSERT_TRUE(SetWindowPos(window, 0, 0, 0, c.width, c.height, SWP_NOMOVE | SWP_NOZORDER));
    EXPECT_EQ(Shown(7, 5), c.kept ? Stored(0, 7) : RGB(0, 0, 0)) << name << " " << c.width;
    // The new bottom right corner lies outside the old 100 by 80 area in every case, so it is
    // black even where the picture is kept.
    EXPECT_EQ(Shown(c.width - 1, c.height - 1), RGB(0, 0, 0)) << name;
    // Holds for the kept pictures too: a new size means showing everything again.
    EXPECT_TRUE(platform::detail::SurfaceOf(window)->dirty.whole) << name;
    DestroyWindow(window);
  }
}

}  // namespace
