/*
 * Checks WriteScrambledBmp by writing a sheet to a temporary file, undoing the scramble and
 * comparing headers, palette and pixels with the canvas. The scramble is undone in two runs,
 * headers and colour table first, because the pixels' offset can be read only after that.
 */
#include "tools/scrambled_sheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "shell/graphics/byte_scramble.h"
#include "tools/table_palette.h"

namespace resources {
namespace {

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}

std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A sheet of an odd width (rows padded) with every palette index in it.
TEST(ScrambledSheet, ReadsBackThroughTheUnscramblePixelForPixel) {
  const TableColours colours = MakeTableColours();
  Canvas sheet(37, 11, colours.key);
  // The values step by 7, which shares no factor with 256, so 256 pixels in sequence pass through
  // every index; the sheet has 37 * 11 = 407.
  for (int y = 0; y < sheet.height(); ++y)
    for (int x = 0; x < sheet.width(); ++x) sheet.Set(x, y, static_cast<uint8_t>((y * sheet.width() + x) * 7));
  const auto dir = std::filesystem::path(::testing::TempDir()) / "scrambled_sheet_test";
  const auto path = dir / "res" / "Data.dat";
  WriteScrambledBmp(path.string(), sheet, colours.palette);

  std::vector<uint8_t> bytes = ReadAll(path);
  ASSERT_GT(bytes.size(), 54u + 1024u);
  EXPECT_FALSE(bytes[0] == 'B' && bytes[1] == 'M') << "the magic is scrambled too";
  UnscrambleBytes(bytes.data(), 54 + 1024);
  ASSERT_EQ(bytes[0], 'B');
  ASSERT_EQ(bytes[1], 'M');
  EXPECT_EQ(U32(bytes, 2), bytes.size());
  const uint32_t offset = U32(bytes, 10);
  const int width = static_cast<int>(U32(bytes, 18)), height = static_cast<int>(U32(bytes, 22));
  ASSERT_EQ(width, sheet.width());
  ASSERT_EQ(height, sheet.height());
  const int stride = (width + 3) / 4 * 4;
  ASSERT_EQ(bytes.size(), offset + static_cast<size_t>(stride) * height);
  // Each entry takes four bytes, in the order blue, green, red; the fourth is not compared.
  for (int i = 0; i < Palette::kSize; ++i) {
    const Rgb& c = colours.palette[i];
    EXPECT_EQ(bytes[54 + 4 * i], c.b);
    EXPECT_EQ(bytes[54 + 4 * i + 1], c.g);
    EXPECT_EQ(bytes[54 + 4 * i + 2], c.r);
  }
  UnscrambleBytes(bytes.data() + offset, bytes.size() - offset);
  // Rows are stored bottom up: canvas row 0 is the file's row 10, 400 bytes past the offset.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      ASSERT_EQ(bytes[offset + static_cast<size_t>(height - 1 - y) * stride + x], sheet.At(x, y)) << x << "," << y;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace resources
