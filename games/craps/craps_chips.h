// Chip stacks on the 67 bet spots of the Craps table, the flying stack
// rendered for the settlement, and the chip selector beside the rack.
#pragma once

#include <cstdint>

#include "shell/graphics/dib.h"
#include "shell/kits/chip_stacks.h"

namespace craps {

struct CrapsClientState;

inline constexpr int kSpotCount = 67;

// One bet spot: the centre of its bottom chip and the height (pieces) of the
// stack last drawn there.
struct ChipSpot {
  int x, y;
  int height;
};
extern ChipSpot chipSpot[kSpotCount];

// 1 while the On/Off markers of working bets may show (cleared when a point
// is set, set again after a settlement that leaves no point).
extern int32_t showWorkingMarkers;
// The chip index whose highlight is on screen.
extern int32_t selectedChipSlot;
// 24x64 work bitmap that a stack is rendered into to fly across the table.
extern CDib flyingChipDib;

// The Craps chips: $1, $5, $25, $100, $500, the fraction chip, then the
// markers, 22x16 each, 3 pixels apart.
extern const chip_stacks::ChipSheet crapsChips;

// The pieces of one stack, bottom first.
using chip_stacks::kMaxStackPieces;
using chip_stacks::StackPiece;
enum : StackPiece {
  // clang-format off
  kPiece1 = 0, kPiece5, kPiece25, kPiece100, kPiece500,  // chips by index
  kPieceFraction, kPieceLay, kPieceBuy, kPieceOn, kPieceOff,
  // clang-format on
};
// The pieces of the stack of `amount` on `bet` (bet >= 67: no marker), read
// against the record's point and working flags. Returns the number of pieces
// (at most kMaxStackPieces).
int StackPieces(float amount, int bet, const CrapsClientState& s,
                StackPiece (&pieces)[kMaxStackPieces]);

void DrawChipStack(float amount, int x, int y, int bet);
void DrawAllChipStacks(int eraseWorking);
void EraseChipStack(const float* stakes, int bet, int* height);
void EraseWorkingMarkers();
void SelectAffordableChip();
void RedrawChipSelector();
void EraseChipSelector();
int LargestChip(int amount);
int RenderStackSprite(CDib* target, float amount, int x0, int y0);

// The current record's chip choice: chipIndex 0..4 or kNoChip, chipValue
// and its negative.
void SetChip(CrapsClientState* s, int index);

}  // namespace craps
