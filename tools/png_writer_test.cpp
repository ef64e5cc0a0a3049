/*
 * Encodes a tiny picture and takes the file apart again. The header fields are read at their fixed
 * places, then the chunks are walked to find the pixel data, whose block header and rows are
 * compared byte by byte.
 */
#include "tools/png_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace resources {
namespace {

uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

TEST(PngWriter, StoresTheRowsBehindTheirFilterBytes) {
  Palette palette;
  palette.AddRamp(Rgb{0, 0, 0}, Rgb{255, 255, 255}, 4);
  palette.FillRest();
  Canvas canvas(3, 2, 1);
  // One pixel that differs, in the last corner, shows up swapped rows or columns.
  canvas.Set(2, 1, 3);
  const std::vector<uint8_t> png = EncodePng8(canvas, palette);

  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
  EXPECT_EQ(Be32(png, 16), 3u);
  EXPECT_EQ(Be32(png, 20), 2u);
  EXPECT_EQ(png[25], 3);  // indexed colour

  // Walk the chunks to the pixels: one stored block holding both rows.
  size_t at = 8;
  std::vector<uint8_t> idat;
  // Length, type and checksum take 12 bytes around a chunk's data.
  while (at + 12 <= png.size()) {
    const uint32_t n = Be32(png, at);
    const std::string type(png.begin() + static_cast<long>(at + 4),
                           png.begin() + static_cast<long>(at + 8));
    if (type == "IDAT")
      idat.assign(png.begin() + static_cast<long>(at + 8),
                  png.begin() + static_cast<long>(at + 8 + n));
    at += 12 + n;
  }
  // Holds only if the chunk lengths add up to the whole file.
  EXPECT_EQ(at, png.size());
  // Zlib header, block header, two rows of 1 + 3 bytes, and the Adler-32 checksum.
  ASSERT_EQ(idat.size(), 2u + 5u + 8u + 4u);
  EXPECT_EQ(idat[2], 1);  // the final block, stored
  EXPECT_EQ(idat[3] | idat[4] << 8, 8);
  EXPECT_EQ((idat[5] | idat[6] << 8) ^ 0xFFFF, 8);
  const std::vector<uint8_t> rows(idat.begin() + 7, idat.begin() + 15);
  EXPECT_EQ(rows, (std::vector<uint8_t>{0, 1, 1, 1, 0, 1, 1, 3}));
}

}  // namespace
}  // namespace resources
