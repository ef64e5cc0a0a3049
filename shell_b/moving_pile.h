// The moving-pile bitmap of the card tables whose settlement flies one chip
// pile at a time (Caribbean Poker, Baccarat): one 8-bit work bitmap as wide as
// a chip and its jitter (34) and as high as a chip plus 64, into which a pile
// is rendered before it flies. The set-up makes it, maps it onto the palette
// with the sheet, fills it with the transparent colour, and frees it at the
// end (the work-bitmap hooks of SetupForm).
#pragma once

#include "shell/graphics/dib.h"

namespace card_table {

inline constexpr int kMovingPileWidth = 34;
inline constexpr int kPileChipHeight = 24;  // the $1 chip button's height
inline constexpr int kMovingPileHeight = kPileChipHeight + 64;

extern CDib movingPileDib;

// Makes the bitmap (34 x 88); always 1 (a bitmap that cannot be had stays
// empty and nothing is drawn from it).
int CreateWorkDibs();
// Maps it onto the game's palette: 0 on failure ("Unable to remap bitmaps!").
int RemapWorkDibs();
// Fills it whole with the colour (the transparent colour after the remap).
void FillWorkDibs(int colour);
void FreeWorkDibs();

}  // namespace card_table
