// The screen buffer: clipping, the dirty-rectangle lists across frames, text
// with a bitmap font, and what a flush puts on a window.
#include "shell/graphics/screen_buffer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"
#include "platform/platform_test_support.h"
#include "shell/graphics/palette.h"

// gtest looks this up through the type's own namespace, so it stands outside the unnamed namespace
// below; failed list comparisons then print {x,y,width,height} instead of raw bytes.
void PrintTo(const CScreenBuffer::DirtyRect& r, std::ostream* out) {
  *out << "{" << r.x << "," << r.y << "," << r.width << "," << r.height << "}";
}

namespace {

using Rect = CScreenBuffer::DirtyRect;

// The low byte is palette index 7, the colour of the sprite's hole and of the font strip; draws
// given this key leave those pixels out.
constexpr int kKey = 7 | (1 << 24);
constexpr Rect kFull = {0, 0, 640, 480};

uint8_t At(const CDib& dib, int x, int y) {
  const uint8_t* p = dib.PixelAddress(x, y);
  // 0xEE is 238, above TableAt's highest value of 219 and unlike the other colours drawn here, so
  // a pixel without an address fails its comparison.
  return p ? *p : 0xEE;
}

// Table picture: pixel (x, y) = (x + y) % 200 + 20 (never the key 7 nor the
// sprite colours); below it a font strip whose background is the key 7.
uint8_t TableAt(int x, int y) { return static_cast<uint8_t>((x + y) % 200 + 20); }

class ScreenBufferTest : public ::testing::Test {
 protected:
  // The order matters: the sheet must hold its picture before Init, which paints the layers from
  // it, and the sprite's special columns and hole go over the plain fill of 1.
  void SetUp() override {
    ASSERT_EQ(sheet.Create(640, 520), 1);
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) *sheet.PixelAddress(x, y) = TableAt(x, y);
    }
    sheet.Fill(0, 480, 640, 40, 7);
    ASSERT_EQ(sprite.Create(30, 10), 1);
    sprite.Fill(0, 0, 30, 10, 1);
    sprite.Fill(0, 0, 1, 10, 2);  // left column marks where the source starts
    sprite.Fill(10, 0, 1, 10, 3);
    sprite.Fill(5, 5, 2, 2, 7);  // a transparent hole
    ASSERT_EQ(buffer.Init(nullptr, &sheet, 640, 480), 1);
  }
  // Copies only the first countA entries, so whatever the array holds past the count plays no part
  // in a comparison.
  std::vector<Rect> ListA() const { return {buffer.listA, buffer.listA + buffer.countA}; }
  std::vector<Rect> ListB() const { return {buffer.listB, buffer.listB + buffer.countB}; }

  CDib sheet, sprite;
  CScreenBuffer buffer;
};

TEST_F(ScreenBufferTest, InitPaintsBothLayersFromTheSheet) {
  EXPECT_EQ(ListA(), (std::vector<Rect>{kFull, kFull}));
  for (auto [x, y] : {std::pair{0, 0}, {639, 479}, {300, 200}}) {
    EXPECT_EQ(At(buffer.frame, x, y), TableAt(x, y));
    EXPECT_EQ(At(buffer.background, x, y), TableAt(x, y));
  }
  // The table right after the header is read as 16-bit palette indexes rather than RGB entries;
  // the first and the last are checked to equal their own position.
  const uint16_t* indices = reinterpret_cast<const uint16_t*>(
      reinterpret_cast<const uint8_t*>(buffer.bitmapInfo) + sizeof(BITMAPINFOHEADER));
  EXPECT_EQ(indices[0], 0);
  EXPECT_EQ(indices[255], 255);
  EXPECT_EQ(buffer.bitmapInfo->bmiHeader.biWidth, 640);
  EXPECT_EQ(buffer.bitmapInfo->bmiHeader.biHeight, 480);
  EXPECT_EQ(buffer.bitmapInfo->bmiHeader.biClrUsed, 0u);

  CScreenBuffer other;
  EXPECT_EQ(other.Init(nullptr, &sheet, 320, 240), 0);
  EXPECT_EQ(other.Flush(nullptr, 0, 0, 0), 0);  // never initialised: nothing to show
}

TEST(ClipToScreenTest, CutsAndMovesTheSource) {
  struct Case {
    int x, y, sx, sy, w, h;
    int ok;
    int wantX = 0, wantY = 0, wantSx = 0, wantSy = 0, wantW = 0, wantH = 0;
  };
  // In the first case 10 columns lie left of the screen, so x becomes 0, the source x 10 and the
  // width 20. In the second the cut is at the right and bottom, leaving 640 - 630 = 10 by 480 -
  // 475 = 5 with the source unmoved.
  const Case cases[] = {
      {-10, 5, 0, 0, 30, 8, 1, 0, 5, 10, 0, 20, 8},
      {630, 475, 3, 4, 30, 30, 1, 630, 475, 3, 4, 10, 5},
      {5, -3, 1, 1, 4, 4, 1, 5, 0, 1, 4, 4, 1},
      {640, 0, 0, 0, 10, 10, 0},
      {-10, 0, 0, 0, 10, 10, 0},  // x + width = 0
      {0, 480, 0, 0, 10, 10, 0},
      {0, -10, 0, 0, 10, 10, 0},
      {-9, 0, 0, 0, 10, 10, 1, 0, 0, 9, 0, 1, 10},
      {0, 0, 0, 0, 0, 10, 0},
  };
  for (const Case& c : cases) {
    // The function rewrites its arguments in place, so it works on copies and the case stays
    // intact for the comparison.
    int x = c.x, y = c.y, sx = c.sx, sy = c.sy, w = c.w, h = c.h;
    ASSERT_EQ(ClipToScreenSource(&x, &y, &sx, &sy, &w, &h), c.ok) << c.x << "," << c.y;
    if (!c.ok) continue;
    EXPECT_EQ((std::vector<int>{x, y, sx, sy, w, h}),
              (std::vector<int>{c.wantX, c.wantY, c.wantSx, c.wantSy, c.wantW, c.wantH}));
  }
}

TEST_F(ScreenBufferTest, SpriteLastsOneFrame) {
  // Without a device context the flush still does its list work: the current list A becomes the
  // previous list B, and A empties.
  buffer.Flush(nullptr, 0, 0, 0);
  EXPECT_EQ(ListB(), (std::vector<Rect>{kFull, kFull}));
  EXPECT_TRUE(ListA().empty());

  buffer.DrawSprite(100, 50, &sprite, 0, 0, 30, 10, kKey);
  EXPECT_EQ(ListA(), (std::vector<Rect>{{100, 50, 30, 10}}));
  EXPECT_EQ(At(buffer.frame, 100, 50), 2);
  EXPECT_EQ(At(buffer.frame, 105, 55), TableAt(105, 55));  // the hole shows the table
  // The background layer does not receive the sprite, so the table is still there to be put back
  // by the flush.
  EXPECT_EQ(At(buffer.background, 100, 50), TableAt(100, 50));

  // Frame n: the sprite's rectangle is flushed, then erased from the layer.
  buffer.Flush(nullptr, 0, 0, 0);
  EXPECT_EQ(ListB(), (std::vector<Rect>{{100, 50, 30, 10}}));
  EXPECT_TRUE(ListA().empty());
  EXPECT_EQ(At(buffer.frame, 100, 50), TableAt(100, 50));

  // Frame n+1 draws nothing: the old rectangle is copied once more (showing
  // the table there) and the list empties.
  buffer.Flush(nullptr, 0, 0, 0);
  EXPECT_TRUE(ListB().empty());
}

TEST_F(ScreenBufferTest, ClippedSpriteAndDroppedRectangles) {
  buffer.Flush(nullptr, 0, 0, 0);
  // Columns 0 to 9 fall off the left edge, so 30 - 10 = 20 columns remain, starting with the one
  // of colour 3.
  buffer.DrawSprite(-10, 5, &sprite, 0, 0, 30, 10, -1);
  EXPECT_EQ(ListA(), (std::vector<Rect>{{0, 5, 20, 10}}));
  EXPECT_EQ(At(buffer.frame, 0, 5), 3);  // source column 10

  // A rectangle that only touches the screen's edge counts as outside: x = 640 here, and -30 + 30
  // = 0 on the next line.
  buffer.DrawSprite(640, 5, &sprite, 0, 0, 30, 10, -1);
  buffer.DrawSprite(-30, 5, &sprite, 0, 0, 30, 10, -1);
  buffer.DrawSprite(10, 480, &sprite, 0, 0, 30, 10, -1);
  // Source rectangle past the sprite's edge: nothing copied, nothing recorded.
  buffer.DrawSprite(10, 10, &sprite, 20, 0, 30, 10, -1);
  buffer.DrawToBackground(640, 0, &sprite, 0, 0, 30, 10, -1);
  buffer.RestoreBackground(-5, 0, 5, 5);
  EXPECT_EQ(buffer.countA, 1);
}

TEST_F(ScreenBufferTest, ADrawingOfItsOwnInTheFrameLayerLastsOneFrameAsASprite) {
  buffer.Flush(nullptr, 0, 0, 0);
  // The second flush also empties list B, so no full rectangle from Init can hide a missing mark.
  buffer.Flush(nullptr, 0, 0, 0);
  *buffer.frame.PixelAddress(630, 470) = 77;
  buffer.MarkDrawn(630, 470, 20, 20);  // cut to the scene
  buffer.MarkDrawn(700, 0, 5, 5);      // wholly outside: nothing
  EXPECT_EQ(ListA(), (std::vector<Rect>{{630, 470, 10, 10}}));
  buffer.Flush(nullptr, 0, 0, 0);
  EXPECT_EQ(At(buffer.frame, 630, 470), TableAt(630, 470));
}

TEST_F(ScreenBufferTest, FiftyFirstRectangleTurnsIntoFullScreen) {
  buffer.Flush(nullptr, 0, 0, 0);
  // A pitch of 12 puts the last sprite at 49 * 12 = 588, ending at 598, so none is clipped and
  // each adds its own rectangle.
  for (int i = 0; i < 50; ++i) buffer.DrawSprite(i * 12, 0, &sprite, 0, 0, 10, 10, -1);
  ASSERT_EQ(buffer.countA, 50);
  EXPECT_EQ(buffer.listA[49], (Rect{588, 0, 10, 10}));
  buffer.Flush(nullptr, 0, 0, 0);
  EXPECT_EQ(buffer.countB, 50);

  for (int i = 0; i < 50; ++i) buffer.DrawSprite(i * 12, 100, &sprite, 0, 0, 10, 10, -1);
  buffer.DrawSprite(0, 200, &sprite, 0, 0, 10, 10, -1);
  // The list holds 50; the next entry throws them away for one full rectangle, after which
  // counting goes on from 1.
  EXPECT_EQ(ListA(), (std::vector<Rect>{kFull}));
  buffer.DrawSprite(5, 300, &sprite, 0, 0, 10, 10, -1);
  EXPECT_EQ(ListA(), (std::vector<Rect>{kFull, {5, 300, 10, 10}}));

  // Every sprite is erased by the flush, the ones before the collapse too.
  buffer.Flush(nullptr, 0, 0, 0);
  EXPECT_EQ(ListB(), (std::vector<Rect>{kFull, {5, 300, 10, 10}}));
  // This sprite was recorded only before the collapse, so the full rectangle has to cover its
  // erasure.
  EXPECT_EQ(At(buffer.frame, 12, 100), TableAt(12, 100));
  EXPECT_EQ(At(buffer.frame, 0, 200), TableAt(0, 200));
}

TEST_F(ScreenBufferTest, FullFlushKeepsThePreviousList) {
  buffer.Flush(nullptr, 0, 0, 0);
  buffer.DrawSprite(10, 10, &sprite, 0, 0, 5, 5, -1);
  buffer.Flush(nullptr, 0, 0, 0);
  buffer.DrawSprite(200, 200, &sprite, 0, 0, 5, 5, -1);
  // The last argument asks for a full flush. The sprite is erased and list A emptied as usual, but
  // list B keeps the rectangle of the frame before instead of taking the one at (200, 200).
  buffer.Flush(nullptr, 0, 0, 1);
  EXPECT_EQ(ListB(), (std::vector<Rect>{{10, 10, 5, 5}}));
  EXPECT_TRUE(ListA().empty());
  EXPECT_EQ(At(buffer.frame, 200, 200), TableAt(200, 200));
}

TEST_F(ScreenBufferTest, BackgroundDrawingStaysUntilRestored) {
  buffer.Flush(nullptr, 0, 0, 0);
  // Goes into both layers, so the erasing at each flush brings the drawing back rather than the
  // bare table.
  buffer.DrawToBackground(300, 300, &sprite, 0, 0, 30, 10, kKey);
  EXPECT_EQ(ListA(), (std::vector<Rect>{{300, 300, 30, 10}}));
  buffer.Flush(nullptr, 0, 0, 0);
  buffer.Flush(nullptr, 0, 0, 0);
  EXPECT_EQ(At(buffer.frame, 300, 300), 2);
  EXPECT_EQ(At(buffer.background, 301, 300), 1);
  EXPECT_EQ(At(buffer.frame, 305, 305), TableAt(305, 305));

  // The area spans columns 295 to 314, so column 315 is the first part of the drawing it leaves.
  buffer.RestoreBackground(295, 295, 20, 20);
  EXPECT_EQ(ListA(), (std::vector<Rect>{{295, 295, 20, 20}}));
  EXPECT_EQ(At(buffer.frame, 300, 300), TableAt(300, 300));
  EXPECT_EQ(At(buffer.background, 300, 300), TableAt(300, 300));
  EXPECT_EQ(At(buffer.background, 315, 300), 1);  // outside the restored part

  buffer.Invalidate(2);
  EXPECT_EQ(At(buffer.background, 315, 300), TableAt(315, 300));
}

class DrawStringTest : public ScreenBufferTest {
 protected:
  void SetUp() override {
    ScreenBufferTest::SetUp();
    for (int16_t& v : font) v = 0;
    font[0] = 13;
    font[1] = 7;
    // Every character is the space glyph at (0, 481), width 5, unless set.
    for (int c = 32; c <= 125; ++c) Glyph(c, 0, 481, 5);
    // These replace entries the loop above has filled, so they have to follow it.
    Glyph('A', 10, 481, 6);
    Glyph('B', 20, 481, 4);
    Glyph('C', 30, 481, 3);
    sheet.Fill(10, 481, 6, 13, 60);
    sheet.Fill(20, 481, 4, 13, 61);
    sheet.Fill(30, 481, 3, 13, 62);
    buffer.Flush(nullptr, 0, 0, 0);
  }
  void Glyph(int c, int x, int y, int w) {
    const int g = c - 32;
    font[2 + 3 * g] = static_cast<int16_t>(x);
    font[3 + 3 * g] = static_cast<int16_t>(y);
    font[4 + 3 * g] = static_cast<int16_t>(w);
  }
  FontTable font;
};

TEST_F(DrawStringTest, LinesGlyphsAndTheShownRectangle) {
  buffer.DrawString(&sheet, font, "AB\nC", 100, 200, font[1] | (1 << 24));
  // The rectangle: widest line (6 + 1 + 4 + 1) by (11 + 13).
  EXPECT_EQ(ListA(), (std::vector<Rect>{{100, 200, 12, 24}}));
  EXPECT_EQ(At(buffer.background, 100, 200), 60);
  EXPECT_EQ(At(buffer.background, 105, 212), 60);
  EXPECT_EQ(At(buffer.background, 106, 200), TableAt(106, 200));  // blank column
  EXPECT_EQ(At(buffer.background, 107, 200), 61);
  EXPECT_EQ(At(buffer.background, 100, 211), 62);  // C one line lower: 13 - 2
  EXPECT_EQ(At(buffer.background, 103, 211), 60);  // the lines overlap: A shows beside C
  EXPECT_EQ(At(buffer.frame, 107, 200), 61);
  buffer.Flush(nullptr, 0, 0, 0);
  EXPECT_EQ(At(buffer.frame, 107, 200), 61);  // it lies in the background
}

TEST_F(DrawStringTest, CharactersOutsideTheFontAreSpaces) {
  // '~' is 126, one past the last glyph, the tab lies below 32, and 200 turns negative where char
  // is signed, so both ends of the range are tried.
  const char text[] = {'A', static_cast<char>(200), '~', 'B', '\t', 'C', 0};
  buffer.DrawString(&sheet, font, text, 10, 10, kKey);
  // A (6+1), two spaces (5+1 each), B (4+1), a space, C (3+1).
  EXPECT_EQ(ListA(), (std::vector<Rect>{{10, 10, 7 + 6 + 6 + 5 + 6 + 4, 13}}));
  // 7 + 6 + 6 = 19 puts B after A and two spaces; B's 5 and another space's 6 then put C at 30.
  EXPECT_EQ(At(buffer.background, 10 + 19, 10), 61);
  EXPECT_EQ(At(buffer.background, 10 + 30, 10), 62);
}

// What a flush puts on a real window of the platform.
class FlushToWindowTest : public ScreenBufferTest {
 protected:
  static LRESULT Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }
  void SetUp() override {
    platform::UseFreshRuntimeDir();
    ScreenBufferTest::SetUp();
    WNDCLASS windowClass = {0, Proc, nullptr, "FlushTest"};
    ASSERT_TRUE(RegisterClass(&windowClass));
    window = CreateWindow("FlushTest", "flush", WS_POPUP | WS_VISIBLE, 0, 0, 700, 520, 0, nullptr,
                          nullptr);
    ASSERT_NE(window, 0u);
    dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    // A grey palette: index i shows as (i, i, i).
    CDib grey;
    ASSERT_EQ(grey.Create(1, 1), 1);
    ASSERT_EQ(greyPalette.CreatePaletteFromDib(grey), 1);
    SelectPalette(dc, greyPalette.handle, FALSE);
    RealizePalette(dc);
  }
  // The grey level the window shows at client point (x, y).
  int Shown(int x, int y) {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    // A failed capture or a point outside the window gives -1, which equals no palette index.
    if (!platform::CaptureWindow(window, &w, &h, &rgb) || x >= w || y >= h) return -1;
    return rgb[(static_cast<size_t>(y) * w + x) * 3];
  }
  HWND window = 0;
  HDC dc = nullptr;
  CGdiHandle greyPalette;
};

TEST_F(FlushToWindowTest, SpriteShownForOneFrameAtTheOrigin) {
  buffer.Flush(dc, 20, 10, 1);
  EXPECT_EQ(Shown(20, 10), TableAt(0, 0));
  EXPECT_EQ(Shown(20 + 639, 10 + 479), TableAt(639, 479));

  buffer.DrawSprite(100, 50, &sprite, 0, 0, 30, 10, kKey);
  buffer.Flush(dc, 20, 10, 0);
  EXPECT_EQ(Shown(120, 60), 2);
  EXPECT_EQ(Shown(121, 60), 1);
  EXPECT_EQ(Shown(125, 65), TableAt(105, 55));

  // Nothing was drawn, yet the sprite disappears from the window, because the flush also copies
  // the previous frame's rectangles.
  buffer.Flush(dc, 20, 10, 0);
  EXPECT_EQ(Shown(120, 60), TableAt(100, 50));
  EXPECT_EQ(Shown(121, 60), TableAt(101, 50));
}

TEST_F(FlushToWindowTest, FullFlushShowsThisFramesSprites) {
  buffer.Flush(dc, 0, 0, 0);
  buffer.DrawSprite(0, 470, &sprite, 0, 0, 30, 10, -1);
  buffer.Flush(dc, 0, 0, 1);
  EXPECT_EQ(Shown(0, 479), 2);
  EXPECT_EQ(Shown(10, 470), 3);
  DestroyWindow(window);
  // The device context still belongs to the window just destroyed; the list work must go on all
  // the same.
  buffer.DrawSprite(0, 0, &sprite, 0, 0, 30, 10, -1);
  buffer.Flush(dc, 0, 0, 0);  // a destroyed window: drawing is a no-op
  EXPECT_TRUE(ListA().empty());
}

}  // namespace
