// The slot machine's own pictures: the reel symbols, the reel strip at rest
// and in motion, the red LED digits, the coins and the lever.
#pragma once

#include "tools/table_art.h"

namespace resources {

// Symbol 1..6 (cherries, one, two and three bars, seven, star) centred at
// (cx, cy); `size` is the symbol's height in pixels.
void DrawReelSymbol(Art& a, double cx, double cy, int symbol, int size);

// The reel window's picture with the strip at `offset` pixels (the strip's
// pixel at the window's top), sharp or smeared by its motion.
void DrawReelPicture(Art& a, Box cell, double offset, bool moving);
// The strip's pixels per stop, and the offset that shows stop s on the line.
inline constexpr int kStripStopHeight = 26;
double StopOffset(double stop, int windowHeight);

// A red seven-segment digit 0..9 on black in a 6x9 cell.
void DrawLedDigit(Art& a, int x, int y, int digit);

// A gold coin 28x20 turned by `turn` (0..6), keyed round it.
void DrawCoin(Art& a, Box cell, int turn);

// The lever's knob and rod: the rod from the pivot (px, py) up to the knob
// at (kx, ky).
void DrawLever(Art& a, double kx, double ky, double px, double py);

}  // namespace resources
