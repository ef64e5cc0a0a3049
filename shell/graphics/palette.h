// The game's logical palette, made from the sprite sheet's colours and held
// for the life of the program.
#pragma once

#include "platform/platform.h"
#include "shell/graphics/dib.h"

class CGdiHandle {
 public:
  CGdiHandle();
  ~CGdiHandle();
  CGdiHandle(const CGdiHandle&) = delete;
  CGdiHandle& operator=(const CGdiHandle&) = delete;

  // A palette of the bitmap's colours (at most 256); 1 when one was made.
  int CreatePaletteFromDib(const CDib& dib);
  // Rebuilds the palette in the system palette's order around the static
  // colours; 0 (nothing changed) on a device without a palette, else 1.
  int MakeIdentityPalette(HDC dc);
  void Delete();

  HPALETTE handle;
};

extern CGdiHandle palette;
