/*
 * Encodes a canvas and its palette as an indexed PNG without compressing anything. EncodePng8
 * gathers the content of each chunk in a buffer, and Chunk adds length, name and checksum. The
 * pixel rows first pass through Stored, which wraps them in a zlib stream with a checksum of its
 * own.
 */
#include "tools/png_writer.h"

#include <algorithm>
#include <array>
#include <string>

namespace resources {

namespace {

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  // Inverting before and after lets a caller pass an earlier result as crc to continue it over
  // more data.
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  PutBe32(out, static_cast<uint32_t>(data.size()));
  // Taken after the length is written, since the checksum covers the type and the data but not the
  // length.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBe32(out, Crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored blocks.
std::vector<uint8_t> Stored(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> z = {0x78, 0x01};
  uint32_t a = 1, b = 0;
  // The Adler-32 sums over the raw bytes, reduced at each step so that they stay small.
  for (uint8_t byte : raw) a = (a + byte) % 65521, b = (b + a) % 65521;
  size_t at = 0;
  // Runs once even for empty input, as the stream needs a final block. A block's length has 16
  // bits, so 70000 bytes become blocks of 65535 and 4465.
  do {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    z.push_back(at + n == raw.size() ? 1 : 0);
    // Length and its complement go low byte first, unlike the big-endian numbers elsewhere in the
    // file.
    z.push_back(static_cast<uint8_t>(n)), z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n)), z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
    at += n;
  } while (at < raw.size());
  PutBe32(z, b << 16 | a);
  return z;
}

}  // namespace

std::vector<uint8_t> EncodePng8(const Canvas& canvas, const Palette& palette) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBe32(header, static_cast<uint32_t>(canvas.width()));
  PutBe32(header, static_cast<uint32_t>(canvas.height()));
  header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits, indexed, no interlace
  Chunk(out, "IHDR", header);
  std::vector<uint8_t> colours;
  // Writes all 256 entries, used or not, so that any pixel value has a colour.
  for (const Rgb& c : palette.entries()) colours.insert(colours.end(), {c.r, c.g, c.b});
  Chunk(out, "PLTE", colours);
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(canvas.width() + 1) * canvas.height());
  for (int y = 0; y < canvas.height(); ++y) {
    // Each row needs its own filter byte, hence width + 1 in the reserve above.
    raw.push_back(0);  // no filter
    const auto row = canvas.pixels().begin() + static_cast<long>(y) * canvas.width();
    raw.insert(raw.end(), row, row + canvas.width());
  }
  Chunk(out, "IDAT", Stored(raw));
  Chunk(out, "IEND", {});
  return out;
}

}  // namespace resources
