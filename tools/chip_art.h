// The card tables' chips: $1 white, $5 red, $25 green, $100 black, $500
// purple and the half-dollar chip, each 32 x 24 seen at the table's angle
// with edge inserts and its value on the inlay (stacks lay them 4 pixels
// apart, so a stack shows each chip's edge), and the same chips seen
// edge-on. Keyed: the key colour wherever the chip is not.
#pragma once

#include "tools/table_art.h"

namespace resources::card_kit {

// Table: dimmed, as the chip rack shows a chip that cannot be bet; lit: the
// chip button's enabled look and the stacks' piece; pressed: pushed in.
enum class ChipShade { kTable = 0, kLit = 1, kPressed = 2 };

// value is 0.5, 1, 5, 25, 100 or 500; the chip's top-left is at (x, y).
void DrawChip(Art& a, int x, int y, double value, ChipShade shade = ChipShade::kLit);
// A chip seen from the side, filling the cell (a few pixels high).
void DrawChipEdge(Art& a, Box cell, double value);

// The lit and pressed chips and the half chip at their cells of the sheet.
void DrawChipSprites(Art& a);

}  // namespace resources::card_kit
