// Builds bitmap files byte by byte for the tests of the bitmap readers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/graphics/byte_scramble.h"

namespace bmp_test {

struct Colour {
  uint8_t blue, green, red;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // top-down, width x height indices
  std::vector<Colour> colours;  // written as the colour table
  uint32_t colorsUsed = 0;      // the header field (0: 256)
};

// A picture whose pixel (x, y) is (x * 7 + y * 31) & 0xFF, and a colour table
// of 256 distinct colours.
inline Picture Pattern(int width, int height) {
  Picture p;
  p.width = width;
  p.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) p.pixels.push_back(static_cast<uint8_t>(x * 7 + y * 31));
  }
  for (int i = 0; i < 256; ++i) {
    p.colours.push_back(
        {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 3)});
  }
  return p;
}

inline void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Field offsets in the file.
enum : size_t {
  kFileSize = 2,
  kPixelOffset = 10,
  kHeaderSize = 14,
  kWidth = 18,
  kHeight = 22,
  kBitCount = 28,
  kCompression = 30,
  kColorsUsed = 46,
  kColourTable = 54,
};

// An 8-bit bottom-up bitmap file with 4-byte-padded rows, little-endian.
inline std::vector<uint8_t> Encode(const Picture& p) {
  const int stride = (p.width + 3) & ~3;
  const size_t offset = kColourTable + 4 * p.colours.size();
  std::vector<uint8_t> b(offset + static_cast<size_t>(stride) * p.height, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, kFileSize, static_cast<uint32_t>(b.size()));
  Put32(b, kPixelOffset, static_cast<uint32_t>(offset));
  Put32(b, kHeaderSize, 40);
  Put32(b, kWidth, static_cast<uint32_t>(p.width));
  Put32(b, kHeight, static_cast<uint32_t>(p.height));
  Put16(b, 26, 1);
  Put16(b, kBitCount, 8);
  Put32(b, kColorsUsed, p.colorsUsed);
  for (size_t i = 0; i < p.colours.size(); ++i) {
    b[kColourTable + 4 * i] = p.colours[i].blue;
    b[kColourTable + 4 * i + 1] = p.colours[i].green;
    b[kColourTable + 4 * i + 2] = p.colours[i].red;
  }
  for (int y = 0; y < p.height; ++y) {
    const size_t row = offset + static_cast<size_t>(p.height - 1 - y) * stride;
    for (int x = 0; x < p.width; ++x) b[row + x] = p.pixels[static_cast<size_t>(y) * p.width + x];
  }
  return b;
}

inline std::vector<uint8_t> Scrambled(std::vector<uint8_t> bytes) {
  ScrambleBytes(bytes.data(), bytes.size());
  return bytes;
}

// A private folder for the test's files, removed with the object.
class TempDir {
 public:
  TempDir() {
    char name[] = "/tmp/bmp_test_XXXXXX";
    path_ = mkdtemp(name) ? name : "/tmp";
  }
  ~TempDir() {
    std::error_code ignored;
    if (path_ != "/tmp") std::filesystem::remove_all(path_, ignored);
  }
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    const std::string file = path_ + "/" + name;
    FILE* f = std::fopen(file.c_str(), "wb");
    if (f) {
      if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
    return file;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace bmp_test
