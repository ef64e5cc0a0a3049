// The machine's own view: its meters, lamp, reels, pay-table lights, coins,
// coin slot, lever and title lights drawn from the sprite sheet, and the
// dot-matrix panel with its work bitmap and win animations.
#pragma once

#include "games/slot/slot_view.h"
#include "shell/graphics/dib.h"

namespace slot {

// The view with the machine's drawing.
SlotView MachineSlotView();

// The dot-matrix panel's work bitmap, 143 x 29.
extern CDib slotScrollerDib;
int CreateSlotWorkDibs();
int RemapSlotWorkDibs();
void FreeSlotWorkDibs();

// The first reel pictures at start-up: each reel at a random place.
void DrawRandomReels();

// The spin index of each reel (0..43), carried from spin to spin.
int ReelSpinIndex(int reel);

// The meter's text: "%.2f" of the cents, without the point and the cents
// above $9999.99; amounts of a million dollars or more show 999999.
void MeterText(long long cents, char* text, int size);

}  // namespace slot
