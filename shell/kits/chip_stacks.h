// Chip stacks of the table games, drawn from a game's chip sheet: the pieces
// of a stake (the fewest chips, largest at the bottom, and a fraction chip for
// cents where the sheet has one), whole-chip counts, the largest chip of an
// amount, the chip a free balance still covers, and a stack drawn on the
// table, rendered into a work bitmap and flown along InterpolatePath. All
// pieces come from sheetDib with the sheet's key colour as the transparent
// colour.
#pragma once

#include <cstdint>
#include <span>

#include "shell/account/money.h"
#include "shell/graphics/dib.h"
#include "shell/graphics/sheet_layout.h"

namespace chip_stacks {

using sheet_layout::Point;
using sheet_layout::Rect;

// One piece of a stack: a chip by its index, the fraction chip
// (FractionPiece), or a piece of the game's own after it (a marker).
using StackPiece = int8_t;
inline constexpr int kMaxStackPieces = 64;

// Horizontal offsets of the pieces of a stack by piece number, wrapping
// round for taller stacks; empty: no offsets.
using StackJitter = std::span<const int8_t>;

// A game's chips in its sprite sheet.
struct ChipSheet {
  std::span<const int> values;    // dollars of each chip by index, smallest first
  std::span<const Rect> sprites;  // each piece: the chips by index, then the
                                  // fraction chip (when fractionChip), then the
                                  // game's own pieces
  bool fractionChip;              // cents show as one fraction chip on top
  int step;                       // pixels each piece lies above the one below
};

constexpr StackPiece FractionPiece(const ChipSheet& chips) {
  return static_cast<StackPiece>(chips.values.size());
}

// The chips of an amount into `pieces`, greedy from the largest, then the
// fraction chip for what is left (when the sheet has one); the chips leave the
// last place for the fraction chip. Not a positive finite amount: no pieces.
// The number of pieces.
int ChipPieces(const ChipSheet& chips, float amount, std::span<StackPiece> pieces);

// Whole chips of the whole-dollar part of a stake, greedy (1 for none).
int WholeChipCount(const ChipSheet& chips, float stake);

// The largest chip value the amount covers; an amount below the smallest
// chip is returned as it is.
int LargestChipValue(const ChipSheet& chips, int amount);

// The chip a free balance lets a selector keep. From the largest chip down,
// while the free balance is below a chip's value, a choice of that chip (or
// of `none`) falls to the next smaller; below the smallest chip's value the
// choice is `none`. A smaller chosen chip is never raised.
int AffordableChip(const ChipSheet& chips, int chosen, int none, Cents free);

// Draws the pieces into the table's background layer, piece p at
// (bottom.x + jitter[p mod size], bottom.y - step * p): `bottom` is the
// top-left of the bottom piece. Pieces the sheet lacks are left out.
void DrawStack(const ChipSheet& chips, std::span<const StackPiece> pieces, Point bottom,
               StackJitter jitter);

// Puts the table back under a stack of `pieces` pieces whose bottom piece
// lies at `bottom`, a column wider on each side for the offsets; every piece
// is taken to be the size of the smallest chip.
void RestoreStackArea(const ChipSheet& chips, Point bottom, int pieces);

// Fills the target with the key colour and renders the pieces into it as
// DrawStack places them, cut at its edges.
void RenderStack(CDib* target, const ChipSheet& chips, std::span<const StackPiece> pieces,
                 Point bottom, StackJitter jitter);

// The whole of a rendered stack as this frame's sprite, at step `step` of a
// straight flight of `steps` frames from `from` to `to`.
void DrawFlyingStack(const CDib& stack, Point from, Point to, int step, int steps);

}  // namespace chip_stacks
