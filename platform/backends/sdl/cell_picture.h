// For tests of real windows: a 640x480 8-bit picture of 8x4 cells, cell
// (column, row) from the top holding palette index row * 8 + column + 1, in
// colours the test chooses, drawn through the platform as the games draw.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/platform.h"

namespace platform::testing {

class CellPicture {
 public:
  typedef void (*ColourOf)(int index, uint8_t rgb[3]);

  explicit CellPicture(ColourOf colourOf) : colourOf_(colourOf) {
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        // Rows are stored bottom-up.
        bits_[static_cast<size_t>(479 - y) * 640 + x] = static_cast<uint8_t>(IndexAt(x, y));
      }
    }
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = 640;
    header.biHeight = 480;
    header.biPlanes = 1;
    header.biBitCount = 8;
    std::memcpy(info_.data(), &header, sizeof header);
    for (uint16_t i = 0; i < 256; ++i) std::memcpy(&info_[sizeof header + 2 * i], &i, 2);
  }

  static int IndexAt(int x, int y) { return (y / 120) * 8 + x / 80 + 1; }
  // The colour the picture shows at scene point (x, y).
  void ColourAt(int x, int y, uint8_t rgb[3]) const { colourOf_(IndexAt(x, y), rgb); }

  HPALETTE MakePalette() const {
    std::vector<uint8_t> block(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = 256;
    for (int i = 0; i < 256; ++i) {
      uint8_t rgb[3];
      colourOf_(i, rgb);
      logical->palPalEntry[i] = {rgb[0], rgb[1], rgb[2], 0};
    }
    return CreatePalette(logical);
  }

  // Draws the picture at the client area's top-left corner.
  int Draw(HDC dc) const {
    return StretchDIBits(dc, 0, 0, 640, 480, 0, 0, 640, 480, bits_.data(),
                         reinterpret_cast<const BITMAPINFO*>(info_.data()), DIB_PAL_COLORS,
                         SRCCOPY);
  }

 private:
  ColourOf colourOf_;
  std::vector<uint8_t> bits_ = std::vector<uint8_t>(640 * 480);
  std::vector<uint8_t> info_ = std::vector<uint8_t>(sizeof(BITMAPINFOHEADER) + 256 * 2);
};

}  // namespace platform::testing
