/*
 * Checks the exact bytes EncodeBmp8 produces for a tiny picture, and the row lengths BmpStride
 * gives. SmallPicture builds a fresh canvas and palette for each fixture test, which encodes them
 * and reads the result at fixed offsets through the little-endian helpers U16 and U32. The
 * scrambled form is checked by undoing it and comparing it with the plain encoding of the same
 * input.
 */
#include "tools/bmp_writer.h"

#include <gtest/gtest.h>

#include "shell/graphics/byte_scramble.h"

namespace resources {
namespace {

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  // The top byte is widened first: a byte promotes to a signed int, where 0x80 << 24 would not
  // fit.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// A 5x3 picture: width 5 needs 3 bytes of padding per row.
struct SmallPicture : ::testing::Test {
  SmallPicture() : canvas(5, 3) {
    // Rows hold 1..5, 11..15 and 21..25, so no pixel is 0 and padding can't be mistaken for
    // picture.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) canvas.Set(x, y, static_cast<uint8_t>(10 * y + x + 1));
    // Entry 128 is (128, 127, 64): three different channels, so a swapped order shows up.
    for (int i = 0; i < Palette::kSize; ++i)
      palette.Add(
          Rgb{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i / 2)});
  }
  Canvas canvas;
  Palette palette;
};

TEST_F(SmallPicture, HeadersDescribeAnEightBitBottomUpFile) {
  const auto b = EncodeBmp8(canvas, palette, false);
  const uint32_t offset = 54 + 1024;
  // Stops the test on a wrong size, since the reads below index without bounds checks; 1078 + 24 =
  // 1102 bytes.
  ASSERT_EQ(b.size(), offset + 8 * 3);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(U32(b, 2), b.size());
  EXPECT_EQ(U32(b, 6), 0u);
  EXPECT_EQ(U32(b, 10), offset);
  EXPECT_EQ(U32(b, 14), 40u);
  EXPECT_EQ(U32(b, 18), 5u);
  EXPECT_EQ(U32(b, 22), 3u);  // positive height: bottom-up
  EXPECT_EQ(U16(b, 26), 1);
  EXPECT_EQ(U16(b, 28), 8);
  EXPECT_EQ(U32(b, 30), 0u);
  EXPECT_EQ(U32(b, 34), 24u);
  EXPECT_EQ(U32(b, 46), 256u);
}

TEST_F(SmallPicture, ColourTableIsBlueGreenRedZero) {
  const auto b = EncodeBmp8(canvas, palette, false);
  for (int i : {0, 1, 128, 255}) {
    EXPECT_EQ(b[54 + 4 * i], palette[i].b);
    EXPECT_EQ(b[54 + 4 * i + 1], palette[i].g);
    EXPECT_EQ(b[54 + 4 * i + 2], palette[i].r);
    EXPECT_EQ(b[54 + 4 * i + 3], 0);
  }
}

TEST_F(SmallPicture, RowsAreStoredBottomUpAndPaddedWithZeros) {
  const auto b = EncodeBmp8(canvas, palette, false);
  const size_t offset = 54 + 1024;
  const std::vector<uint8_t> expected = {21, 22, 23, 24, 25, 0, 0, 0, 11, 12, 13, 14,
                                         15, 0,  0,  0,  1,  2, 3, 4, 5,  0,  0,  0};
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + offset, b.end()), expected);
}

TEST_F(SmallPicture, ScrambledFileUnscramblesToThePlainOneAndLeavesTheGapPlain) {
  const int gap = 6;
  const auto plain = EncodeBmp8(canvas, palette, false, gap);
  auto scrambled = EncodeBmp8(canvas, palette, true, gap);
  ASSERT_EQ(scrambled.size(), plain.size());
  EXPECT_EQ(U32(plain, 10), 54u + 1024u + gap);
  EXPECT_FALSE(scrambled[0] == 'B' && scrambled[1] == 'M');
  const size_t tableEnd = 54 + 1024, pixels = tableEnd + gap;
  for (size_t i = tableEnd; i < pixels; ++i) EXPECT_EQ(scrambled[i], plain[i]) << "gap byte " << i;
  // Headers and table are undone as one run and the pixels as another, stepping over the gap,
  // which was never scrambled.
  UnscrambleBytes(scrambled.data(), tableEnd);
  UnscrambleBytes(scrambled.data() + pixels, scrambled.size() - pixels);
  EXPECT_EQ(scrambled, plain);
}

TEST(BmpStride, RoundsUpToFourBytes) {
  const std::pair<int, int> cases[] = {{1, 4}, {4, 4}, {5, 8}, {145, 148}, {320, 320}, {641, 644}};
  for (auto [width, stride] : cases) EXPECT_EQ(BmpStride(width), stride) << width;
}

}  // namespace
}  // namespace resources
