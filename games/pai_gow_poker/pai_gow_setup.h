// Pai Gow Poker's start-up and shut-down: the card tables' start-up with this
// table's files, its flying-stack bitmap (the card tables' pile bitmap, 12
// slots: 408 x 88) and its own work bitmaps, the card-back stacks the deal
// slides, drawn from the sheet's two back designs.
#pragma once

#include "shell/frame/game_descriptor.h"
#include "shell/graphics/dib.h"

namespace pai_gow {

// Stacks rendered for their flights (the card tables' pile bitmap).
CDib& FlyingStackDib();
// Five backs 19 pixels apart (129 x 73) and two (72 x 73), by back design.
extern CDib fiveBackDib[2];
extern CDib twoBackDib[2];

// The four back stacks; 1 when all were made.
int CreateBackStacks();
// Draws both designs' stacks from the sheet, keyed on the transparent colour.
void FillBackStacks(int transparent);
void FreeBackStacks();

// The frame's set-up form: "Paigow.cfg", the scrambled "res\Data.dat" and
// "res\BtnData.dat", the key pixels (0, 481) and (385, 508), the bitmaps
// above; a failed start leaves both options files alone.
SetupForm PaiGowSetupForm();

}  // namespace pai_gow
