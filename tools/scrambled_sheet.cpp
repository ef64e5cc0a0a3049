/*
 * Encodes the whole scrambled bitmap in memory, then hands the bytes to WriteFileBytes.
 */
#include "tools/scrambled_sheet.h"

#include "tools/bmp_writer.h"

namespace resources {

void WriteScrambledBmp(const std::string& path, const Canvas& canvas, const Palette& palette) {
  WriteFileBytes(path, EncodeBmp8(canvas, palette, true));
}

}  // namespace resources
