// The Craps table's own sprites: dice as shaded cubes (tumbling, resting,
// big), chips and markers seen at the table's angle, the puck, the stick and
// the chip selector's arrow. Each fills its cell, with the key colour
// wherever the sprite is not.
#pragma once

#include <string>

#include "tools/table_art.h"

namespace resources {

// A die's turn in space: about the vertical axis (yaw), then towards the
// viewer (pitch), then about the line of sight (roll), in degrees.
struct DieTurn {
  double yaw = 0, pitch = 0, roll = 0;
};

// A die with `top` facing up before the turn; sized so it fits the cell at
// `scale` cell pixels per half edge (0: as large as the cell allows).
void DrawDieCube(Art& a, Box cell, int top, DieTurn turn, double scale = 0);
// The dark silhouette of the same die, for its shadow on the felt.
void DrawDieShadow(Art& a, Box cell, int top, DieTurn turn, double scale = 0);
// The half edge that makes every turn of the list fit the cell.
double DieScaleToFit(Box cell, const DieTurn* turns, int count);
// The tumbling die's picture t = 0..9 (ten steps of one full turn).
DieTurn TumbleTurn(int t);
// How a die lying on the table or shown big is seen.
DieTurn RestingTurn();

// A flat round piece seen from above at an angle (a chip, marker or puck):
// its top, a rim below it, and a label on the top.
struct PieceLook {
  Ramp body;
  double lo, hi;   // body shade range
  uint8_t stripe;  // rim inserts; the key colour for none
  Rgb text;
  std::string label;
  int fontSize;
};
void DrawPiece(Art& a, Box cell, const PieceLook& look, int rim);
// The look of a chip of value 1, 5, 25, 100 or 500; `light` shifts it (dimmed
// below 0, lit above).
PieceLook ChipLook(const TableColours& c, int value, double light = 0);

void DrawStickShaft(Art& a, Box cell);
// The stick's head holding 0, 1 or 2 dice.
void DrawStickHead(Art& a, Box cell, int dice);
// The chip selector: an arrow pointing up at the chosen chip.
void DrawSelectorArrow(Art& a, Box cell);

}  // namespace resources
