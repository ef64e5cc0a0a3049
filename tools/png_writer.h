// Indexed-colour PNG files for looking at the sheets (the games never read
// them): 8 bits a pixel with the palette, the pixels in stored (uncompressed)
// deflate blocks.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/canvas.h"
#include "tools/palette.h"

namespace resources {

std::vector<uint8_t> EncodePng8(const Canvas& canvas, const Palette& palette);

}  // namespace resources
