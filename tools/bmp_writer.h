// 8-bit Windows bitmap files: 14-byte file header, 40-byte info header,
// 256-entry colour table, bottom-up rows padded to 4 bytes, little-endian.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/canvas.h"
#include "tools/palette.h"

namespace resources {

inline constexpr int kBmpHeaderSize = 14 + 40;
inline constexpr int kBmpColourTableSize = 256 * 4;

int BmpStride(int width);

// The file's bytes. `gap` spare bytes may sit between the colour table and
// the pixels. Scrambled: every byte of both headers, the colour table and the
// pixels goes through ScrambleByte; the gap stays plain.
std::vector<uint8_t> EncodeBmp8(const Canvas& canvas, const Palette& palette, bool scrambled,
                                int gap = 0);

// Writes bytes to a file, creating its folders; throws on failure.
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// Little-endian field writers shared by the file writers.
void PutU16(std::vector<uint8_t>& out, uint32_t value);
void PutU32(std::vector<uint8_t>& out, uint32_t value);

}  // namespace resources
