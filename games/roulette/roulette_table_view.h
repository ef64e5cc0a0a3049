// The table's own view of the Roulette client (roulette_view.h): the text
// fields, piles, payout, last numbers, chip marker and wheel drawn from the
// sprite sheet into the screen buffer.
#pragma once

#include <cstdint>

#include "games/roulette/roulette_view.h"

namespace roulette {

RouletteView TableRouletteView();
// Makes it the client's view, with the wheel and the marker at their start.
void InstallTableView();

// The seven table areas a fresh game puts back (the chips' part of the
// layout); they cover the last-numbers rows from 8 on.
extern const Rect kClearedAreas[7];

// One glyph of a last-numbers row: its slot (0 to 4) and sheet point.
struct HistoryGlyph {
  int slot;
  Point sheet;
};
// The glyphs of a result (red numbers on the left, black ones on the
// right, the zeros green in the middle); none for an empty entry.
int HistoryGlyphs(int32_t result, HistoryGlyph (&out)[5]);

}  // namespace roulette
