// The machine's own options ("Slot.cfg"): the denomination of the current
// machine and two display switches. The image lives as long as the program.
#pragma once

#include <cstdint>

#include "shell/account/money.h"

namespace slot {

struct SlotCfg {
  float denomination = 1.0f;  // dollars per coin of the current machine
  uint16_t showScroller = 1;  // the dot-matrix win lights and the scroller texts run
  uint16_t spinOnBetMax = 1;  // Bet 3 starts the spin at once
};

extern SlotCfg slotCfg;

// The three machines' denominations, in dollars.
inline constexpr double kMachineDenominations[3] = {0.25, 1.0, 5.0};

// A coin value the server plays, as a float or double holds it: finite,
// whole cents (within the float's own rounding), from $0.25 to $5. False
// (*cents unchanged) for anything else.
bool ReadPlayableDenomination(double dollars, Cents* cents);

}  // namespace slot
