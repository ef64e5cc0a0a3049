// Pai Gow Poker's pieces of the shell's start-up and shut-down: its work
// bitmaps (the flying-stack bitmap and the card-back stacks the deal slides)
// made, mapped, filled and freed as the set-up form asks.
#pragma once

#include "shell/graphics/dib.h"

namespace pai_gow {

// Stacks rendered for their flights (408 x 88).
extern CDib flyingStackDib;
// Five backs 19 pixels apart (129 x 73) and two (72 x 73), by back design.
extern CDib fiveBackDib[2];
extern CDib twoBackDib[2];

// The five work bitmaps, in that order; 1.
int CreateWorkDibs();
// Maps the flying-stack bitmap onto the palette (the sheet is the shell's);
// 0 when it cannot be mapped.
int RemapWorkDibs();
// Fills the flying-stack bitmap with the transparent colour and draws the
// back stacks from the sheet's two back designs.
void FillWorkDibs(int transparent);
void FreeWorkDibs();

}  // namespace pai_gow
