/*
 * Builds the scene in two bitmap layers and sends changed rectangles, or the whole scene, to the
 * window. Background drawing lands in the background layer and is copied to the frame layer,
 * sprites go to the frame alone, and both record their clipped rectangle in listA. Flush copies
 * rectangles to the device and then has Invalidate repaint the listA areas of the frame from the
 * background, which erases the sprites. Init must succeed first, as Flush returns 0 without its
 * buffers.
 */
#include "shell/graphics/screen_buffer.h"

#include <algorithm>
#include <cstdlib>

CScreenBuffer screenBuffer;
int drawOriginX = 0;
int drawOriginY = 0;

namespace {

// Cuts one axis to [0, limit); the source coordinate moves with the start.
void ClipAxis(int* pos, int* src, int* size, int limit) {
  // A start of -5 with size 20 becomes start 0 with size 15, and the source moves on by 5 so the
  // visible part stays the same.
  if (*pos < 0) {
    *size += *pos;
    *src -= *pos;
    *pos = 0;
  }
  if (static_cast<long long>(*pos) + *size > limit) *size = limit - *pos;
}

}  // namespace

int ClipToScreenSource(int* x, int* y, int* sx, int* sy, int* width, int* height) {
  if (static_cast<long long>(*x) + *width < 1 || *x >= kScreenWidth ||
      static_cast<long long>(*y) + *height < 1 || *y >= kScreenHeight) {
    return 0;
  }
  ClipAxis(x, sx, width, kScreenWidth);
  ClipAxis(y, sy, height, kScreenHeight);
  // Catches sizes the first test lets through: x 5 with width -2 adds up to 3, yet nothing is left
  // to draw.
  return *width >= 1 && *height >= 1 ? 1 : 0;
}

int ClipToScreen(int* x, int* y, int* width, int* height) {
  int sx = 0;
  int sy = 0;
  return ClipToScreenSource(x, y, &sx, &sy, width, height);
}

CScreenBuffer::CScreenBuffer()
    // clang-format off
    : bitmapInfo(nullptr), sheet(nullptr), listA(), countA(0), listB(), countB(0), width(0),
      height(0) {}
// clang-format on

CScreenBuffer::~CScreenBuffer() { Free(); }

void CScreenBuffer::Free() {
  frame.Free();
  background.Free();
  std::free(bitmapInfo);
  bitmapInfo = nullptr;
  countA = 0;
  countB = 0;
}

int CScreenBuffer::Init(HDC, CDib* sheetDib, int layerWidth, int layerHeight) {
  // Flush and the clipping work on the fixed scene size.
  if (layerWidth != kScreenWidth || layerHeight != kScreenHeight) return 0;
  Free();
  if (!frame.Create(layerWidth, layerHeight) || !background.Create(layerWidth, layerHeight)) {
    Free();
    return 0;
  }
  // A 40-byte header plus 256 two-byte indices, 552 bytes; DIB_PAL_COLORS reads the table as
  // indices into the device's palette, not as colours.
  const size_t infoSize = sizeof(BITMAPINFOHEADER) + 256 * sizeof(uint16_t);
  bitmapInfo = static_cast<BITMAPINFO*>(std::calloc(1, infoSize));
  if (!bitmapInfo) {
    Free();
    return 0;
  }
  bitmapInfo->bmiHeader = frame.header->bmiHeader;
  bitmapInfo->bmiHeader.biClrUsed = 0;
  uint16_t* indices = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(bitmapInfo) +
                                                  sizeof(BITMAPINFOHEADER));
  for (int i = 0; i < 256; ++i) indices[i] = static_cast<uint16_t>(i);

  sheet = sheetDib;
  width = layerWidth;
  height = layerHeight;
  countA = 0;
  countB = 0;
  // Recorded by hand so that the first flush covers the whole scene even without a sheet.
  // Invalidate(3) takes only the flag 2 branch and so keeps this entry.
  Record(0, 0, kScreenWidth, kScreenHeight);
  Invalidate(3);
  return 1;
}

void CScreenBuffer::Record(int x, int y, int w, int h) {
  if (countA < kMaxDirty) {
    listA[countA++] = {x, y, w, h};
  } else {
    // The 51st rectangle replaces the first 50 with one for the whole scene, which covers them all
    // and keeps the count within both lists.
    listA[0] = {0, 0, kScreenWidth, kScreenHeight};
    countA = 1;
  }
}

void CScreenBuffer::MarkDrawn(int x, int y, int w, int h) {
  if (ClipToScreen(&x, &y, &w, &h)) Record(x, y, w, h);
}

void CScreenBuffer::DrawToBackground(int dx, int dy, const CDib* source, int sx, int sy, int w,
                                     int h, int key) {
  if (!source || !ClipToScreenSource(&dx, &dy, &sx, &sy, &w, &h)) return;
  if (!source->Blit(&background, dx, dy, sx, sy, w, h, key)) return;
  // Copies the finished background, not the source, so pixels skipped by the key show the
  // persistent picture. Sprites already drawn there are covered, so they have to be drawn
  // afterwards.
  if (!background.Blit(&frame, dx, dy, dx, dy, w, h, -1)) return;
  Record(dx, dy, w, h);
}

void CScreenBuffer::DrawSprite(int dx, int dy, const CDib* source, int sx, int sy, int w, int h,
                               int key) {
  if (!source || !ClipToScreenSource(&dx, &dy, &sx, &sy, &w, &h)) return;
  if (source->Blit(&frame, dx, dy, sx, sy, w, h, key)) Record(dx, dy, w, h);
}

void CScreenBuffer::RestoreBackground(int x, int y, int w, int h) {
  if (!ClipToScreen(&x, &y, &w, &h)) return;
  DrawToBackground(x, y, sheet, x, y, w, h, -1);
}

void CScreenBuffer::DrawString(const CDib* font, const int16_t* table, const char* text, int x0,
                               int y0, int key) {
  if (!font || !table || !text) return;
  const int glyphHeight = table[0];
  int x = x0;
  int y = y0;
  int widest = x0;
  for (const char* p = text; *p != '\0'; ++p) {
    // Bytes 128 to 255 turn negative here and so fall below the first character.
    int c = static_cast<signed char>(*p);
    if (c == '\n') {
      y += glyphHeight - 2;
      x = x0;
      continue;
    }
    if (c < kFontFirstChar || c > kFontLastChar) c = kFontFirstChar;
    const int g = c - kFontFirstChar;
    const int glyphWidth = table[4 + 3 * g];
    font->Blit(&background, x, y, table[2 + 3 * g], table[3 + 3 * g], glyphWidth, glyphHeight, key);
    x += glyphWidth + 1;
    widest = std::max(widest, x);
  }
  // The glyphs went into the background only; this copies their common box to the frame and
  // records it once. Without glyphs the width is 0 and clipping rejects it.
  DrawSprite(x0, y0, &background, x0, y0, widest - x0, (y - y0) + glyphHeight, -1);
}

void CScreenBuffer::CopyToWindow(HDC dc, const DirtyRect& r, int originX, int originY) const {
  // The source rectangle is counted from the bottom row of the bitmap: y 100 with height 50 starts
  // at 480 - 50 - 100 = 330.
  StretchDIBits(dc, r.x + originX, r.y + originY, r.width, r.height, r.x,
                kScreenHeight - r.height - r.y, r.width, r.height, frame.bits, bitmapInfo,
                DIB_PAL_COLORS, SRCCOPY);
}

int CScreenBuffer::Flush(HDC dc, int originX, int originY, int mode) {
  if (!bitmapInfo || !frame.bits) return 0;
  if (mode == 1) {
    if (dc) CopyToWindow(dc, {0, 0, kScreenWidth, kScreenHeight}, originX, originY);
  } else {
    if (dc) {
      // The frame was cleared of these sprites after the last flush, but the window still shows
      // them until these areas are sent again.
      for (int i = 0; i < countB; ++i) CopyToWindow(dc, listB[i], originX, originY);
    }
    countB = 0;
    for (int i = 0; i < countA; ++i) {
      listB[countB++] = listA[i];
      if (dc) CopyToWindow(dc, listA[i], originX, originY);
    }
  }
  Invalidate(1);
  return 1;
}

void CScreenBuffer::Invalidate(int flags) {
  if (flags & 2) {
    if (sheet) DrawToBackground(0, 0, sheet, 0, 0, kScreenWidth, kScreenHeight, -1);
    return;
  }
  if (flags & 1) {
    for (int i = 0; i < countA; ++i) {
      const DirtyRect& r = listA[i];
      // Blits directly because DrawToBackground would record each rectangle again and grow the
      // list during the loop.
      background.Blit(&frame, r.x, r.y, r.x, r.y, r.width, r.height, -1);
    }
    countA = 0;
  }
}
