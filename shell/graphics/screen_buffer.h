// The 640x480 two-layer compositor with dirty rectangles, flushed once per
// frame: the background layer holds the persistent picture, the frame layer
// the background plus this frame's sprites.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "shell/graphics/dib.h"
#include "shell/graphics/sheet_layout.h"

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// A bitmap font whose glyphs lie in a CDib: [0] glyph height, [1] transparent
// colour index, then source x, source y and width for each character from 32
// to 125.
constexpr int kFontFirstChar = sheet_layout::kFontTableFirstChar;  // 32
constexpr int kFontLastChar = sheet_layout::kFontTableLastChar;    // 125
constexpr int kFontTableSize = sheet_layout::kFontTableSize;       // 284
typedef int16_t FontTable[kFontTableSize];

// Cut a rectangle to 640x480 in place (the source moves with the cut);
// 0 when nothing is left.
int ClipToScreen(int* x, int* y, int* width, int* height);
int ClipToScreenSource(int* x, int* y, int* sx, int* sy, int* width, int* height);

class CScreenBuffer {
 public:
  struct DirtyRect {
    int32_t x, y, width, height;
    bool operator==(const DirtyRect&) const = default;
  };
  static constexpr int kMaxDirty = 50;

  CScreenBuffer();
  ~CScreenBuffer();
  CScreenBuffer(const CScreenBuffer&) = delete;
  CScreenBuffer& operator=(const CScreenBuffer&) = delete;

  // Creates both layers (only 640x480 is accepted) and paints them from the
  // sheet (not owned). 1, or 0 when the buffers cannot be had.
  int Init(HDC dc, CDib* sheet, int width, int height);
  // Draws into the background layer and shows it in the frame layer.
  void DrawToBackground(int dx, int dy, const CDib* source, int sx, int sy, int width, int height,
                        int key);
  // Draws into the frame layer only, for this frame.
  void DrawSprite(int dx, int dy, const CDib* source, int sx, int sy, int width, int height,
                  int key);
  // Records a rectangle of the frame layer that the caller drew into itself
  // (a texture-mapped sprite): flushed and erased like a sprite's, cut to the
  // scene.
  void MarkDrawn(int x, int y, int width, int height);
  // Puts the sheet's table picture back into both layers at this rectangle.
  void RestoreBackground(int x, int y, int width, int height);
  // Draws text into the background layer with a bitmap font; a line feed
  // starts a new line (glyph height - 2 lower), other characters outside
  // 32-125 are drawn as spaces.
  void DrawString(const CDib* font, const int16_t* table, const char* text, int x, int y, int key);
  // mode 0: the previous frame's rectangles, then this frame's; mode 1: the
  // whole scene. Then erases this frame's sprites. Nothing reaches a null dc.
  int Flush(HDC dc, int originX, int originY, int mode);
  // flags bit 2: both layers from the sheet; else bit 1: erase this frame's
  // sprites and empty this frame's list.
  void Invalidate(int flags);
  void Free();

  // A 40-byte header and the 256 u16 indices 0..255 (for DIB_PAL_COLORS).
  BITMAPINFO* bitmapInfo;
  CDib frame;
  CDib background;
  CDib* sheet;
  DirtyRect listA[kMaxDirty];  // this frame
  int countA;
  DirtyRect listB[kMaxDirty];  // flushed in the previous frame
  int countB;
  int width, height;

 private:
  void Record(int x, int y, int width, int height);
  void CopyToWindow(HDC dc, const DirtyRect& r, int originX, int originY) const;
};

extern CScreenBuffer screenBuffer;
// Where the scene's top-left corner sits in the window's client area.
extern int drawOriginX;
extern int drawOriginY;
