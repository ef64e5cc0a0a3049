// 8-bit device-independent bitmaps held in memory: the sprite sheet, the
// screen buffer's layers and the games' work bitmaps. Pixels are palette
// indices, rows stored bottom-up and padded to 4 bytes; every operation takes
// x to the right and y downward from the top-left pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/platform.h"

// The 14-byte file header of a bitmap file, as read field by field.
struct BITMAPFILEHEADER {
  uint16_t bfType;  // "BM" = 0x4D42
  uint32_t bfSize;
  uint16_t bfReserved1;
  uint16_t bfReserved2;
  uint32_t bfOffBits;  // offset of the pixel bytes from the start of the file
};

// Text of the last failure of a CDib operation; only written.
extern const char* dibError;

// Bytes per stored row of an 8-bit bitmap of this width.
inline int DibStride(int width) { return (width + 3) & ~3; }

// The largest width or height a bitmap file may declare.
constexpr int kDibMaxSide = 16384;

// The key the drawing calls take to leave out the source pixels of this
// palette index (bit 24 marks a key; -1 copies every pixel).
constexpr int ColourKey(int index) { return index | 0x1000000; }

class CDib {
 public:
  CDib();
  ~CDib();
  CDib(const CDib&) = delete;
  CDib& operator=(const CDib&) = delete;

  void Free();

  // 1 unless the header's size field is 12 (a core header).
  static int IsInfoHeader(const BITMAPINFOHEADER* header);
  // 2, 16 or 256 by bit count (else 0); a non-zero colours-used field of an
  // info header counts instead.
  static int CountColors(const BITMAPINFOHEADER* header);
  int GetNumColors() const;
  RGBQUAD* GetColorTable() const;  // none when empty
  int32_t GetWidth() const;        // 0 when empty
  int32_t GetHeight() const;       // 0 when empty
  int Stride() const { return DibStride(GetWidth()); }
  bool IsEmpty() const { return header == nullptr; }

  // Every blit into this bitmap and every fill is cut to this rectangle
  // (right and bottom exclusive) and to the bitmap itself.
  void SetClipRect(int left, int top, int right, int bottom);
  // Reads the clip rectangle back; any out pointer may be none.
  void GetClipRect(int* left, int* top, int* right, int* bottom) const;

  // A blank bitmap with a grey colour table; 1, or 0 with the object empty.
  int Create(int width, int height);
  // Opens the file (path spelling as the games write it) and reads it.
  int Load(const char* path);
  // Reads a bitmap file, plain or scrambled, from the start of an open file.
  // On failure the object keeps its previous image.
  int Read(FILE* file);
  // The scrambled-only reader: the file must be scrambled (its every byte
  // goes through the inverse transform before "BM" is looked for), so a plain
  // file is refused with "Not a (windows) bitmap file". Header sizes are
  // checked against the file as Read checks them; on failure the object keeps
  // its previous image.
  int ReadScrambled(FILE* file);
  int LoadScrambled(const char* path);
  // Moves every pixel to the palette's index of its colour and copies the
  // palette's colours into the colour table. 1 on success.
  int MapToPalette(HPALETTE palette);

  // Address of pixel (x, y), or none (with dibError set).
  uint8_t* PixelAddress(int x, int y);
  const uint8_t* PixelAddress(int x, int y) const;

  // Copies the rectangle (sx, sy, width, height) of this bitmap to (dx, dy)
  // of the destination, cut to the destination's clip rectangle. key -1
  // copies every pixel; any other key leaves source pixels equal to its low
  // byte out. A source rectangle that does not lie inside this bitmap after
  // the cut copies nothing. 1 when something was copied.
  int Blit(CDib* destination, int dx, int dy, int sx, int sy, int width, int height, int key) const;
  // Sets a rectangle (cut to the clip rectangle) to the colour's low byte.
  int Fill(int x, int y, int width, int height, int colour);

  // The BITMAPINFO block: 40-byte header and room for 256 colour entries.
  BITMAPINFO* header;
  // The pixel block, bitsSize bytes (at least height x stride).
  uint8_t* bits;
  int32_t clipLeft, clipTop, clipRight, clipBottom;
  size_t bitsSize;
};

// Reads a plain 8-bit bitmap file into the caller's buffers; each may be
// none. colours must hold 256 entries; pixels must hold pixelCapacity bytes,
// and the file's pixel byte count (bfSize - bfOffBits) must fit in it. The
// file is checked like CDib::Read checks it, and is never scrambled.
// 1 on success, 0 on failure (no text in dibError).
int ReadBmpFile(const char* path, BITMAPFILEHEADER* fileHeader, BITMAPINFOHEADER* infoHeader,
                RGBQUAD* colours, uint8_t* pixels, size_t pixelCapacity);
