/*
 * Encodes an 8-bit canvas and its palette as a BMP in memory, and writes finished bytes to disk.
 * The encoder appends every field in file order through the little-endian helpers, so the order of
 * the calls is the file format. Scrambling comes last, over bytes already in place.
 */
#include "tools/bmp_writer.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "shell/graphics/byte_scramble.h"

namespace resources {

// Low byte first, and bits above the sixteenth are dropped: 0x1234 becomes 34 12.
void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

// BMP rows are padded to a multiple of four bytes: a width of 5 gives 8, and 8 stays 8.
int BmpStride(int width) { return (width + 3) / 4 * 4; }

std::vector<uint8_t> EncodeBmp8(const Canvas& canvas, const Palette& palette, bool scrambled,
                                int gap) {
  const int w = canvas.width(), h = canvas.height(), stride = BmpStride(w);
  // The gap counts into the offset, so a reader that follows the header's offset lands on the
  // pixels whatever the gap is.
  const uint32_t pixelOffset = kBmpHeaderSize + kBmpColourTableSize + gap;
  const uint32_t imageSize = static_cast<uint32_t>(stride) * h;
  std::vector<uint8_t> out;
  out.reserve(pixelOffset + imageSize);
  // File header.
  out.push_back('B');
  out.push_back('M');
  PutU32(out, pixelOffset + imageSize);
  PutU16(out, 0);
  PutU16(out, 0);
  PutU32(out, pixelOffset);
  // Info header.
  PutU32(out, 40);
  PutU32(out, static_cast<uint32_t>(w));
  PutU32(out, static_cast<uint32_t>(h));  // positive: rows bottom-up
  PutU16(out, 1);                         // planes
  PutU16(out, 8);                         // bits per pixel
  PutU32(out, 0);                         // no compression
  PutU32(out, imageSize);
  PutU32(out, 2835);  // 72 dpi
  PutU32(out, 2835);
  PutU32(out, Palette::kSize);  // colours used
  PutU32(out, 0);               // all important
  for (const Rgb& c : palette.entries()) {
    // Colour table entries are stored blue, green, red, then a reserved zero byte.
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
  out.insert(out.end(), static_cast<size_t>(gap), 0);
  const auto& pixels = canvas.pixels();
  // The last canvas row goes out first, to match the positive height in the header.
  for (int y = h - 1; y >= 0; --y) {
    out.insert(out.end(), pixels.begin() + static_cast<ptrdiff_t>(y) * w,
               pixels.begin() + static_cast<ptrdiff_t>(y + 1) * w);
    out.insert(out.end(), static_cast<size_t>(stride - w), 0);
  }
  if (scrambled) {
    // The headers with the colour table and the pixels are scrambled as two separate runs; the gap
    // between them stays zero. A reader has to undo the same two runs.
    ScrambleBytes(out.data(), kBmpHeaderSize + kBmpColourTableSize);
    ScrambleBytes(out.data() + pixelOffset, imageSize);
  }
  return out;
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  // Write beside and rename, so a reader never sees half a file.
  const std::string temp = path + ".part";
  {
    // The enclosing block closes the stream before the rename, since some systems refuse to rename
    // an open file.
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + temp);
  }
  std::filesystem::rename(temp, p);
}

}  // namespace resources
