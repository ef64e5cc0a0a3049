// The 640x480 two-layer compositor with dirty rectangles, flushed once per
// frame. The drawing arrives with the window; until then Flush draws nothing.
#pragma once

#include "platform/platform.h"

class CScreenBuffer {
 public:
  // mode 0: the dirty rectangles of this and the previous frame; mode 1: all.
  int Flush(HDC dc, int originX, int originY, int mode);
};

extern CScreenBuffer screenBuffer;
// Where the scene's top-left corner sits in the window's client area.
extern int drawOriginX;
extern int drawOriginY;
