// The palette every table sheet is drawn in: ramps for felt, wood, gold,
// greys, chip colours, card backs and ivory, then a spread for the rest.
#pragma once

#include "tools/palette.h"

namespace resources {

struct TableColours {
  Palette palette;
  uint8_t key = 0;  // the transparent key colour, used by nothing else
  Ramp felt, rail, gold, grey, red, green, purple, blue, ivory, yellow;
};

TableColours MakeTableColours();

}  // namespace resources
