// The machine's own options ("Slot.cfg"): the denomination of the current
// machine and two display switches. The image lives as long as the program.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/account/money.h"

namespace slot {

struct SlotCfg {
  float denomination = 1.0f;  // dollars per coin of the current machine
  uint16_t showScroller = 1;  // the dot-matrix win lights and the scroller texts run
  uint16_t spinOnBetMax = 1;  // Bet 3 starts the spin at once
};

extern SlotCfg slotCfg;

// "Slot.cfg": 8 bytes, little-endian: the denomination as a 32-bit float,
// then the two switches as 16-bit words. The frame reads the file over
// slotCfgImage (starting from kSlotCfgDefaults) and writes it back whole.
inline constexpr size_t kSlotCfgBytes = 8;
extern const uint8_t kSlotCfgDefaults[kSlotCfgBytes];
extern uint8_t slotCfgImage[kSlotCfgBytes];

// The image and the options, field by field.
SlotCfg DecodeSlotCfg(const uint8_t bytes[kSlotCfgBytes]);
void EncodeSlotCfg(const SlotCfg& cfg, uint8_t bytes[kSlotCfgBytes]);
// slotCfg from the image read at start; a stored denomination the server
// does not play gives the $1 machine.
void TakeSlotCfgImage();
// slotCfg into the image, after every change.
void StoreSlotCfg();

// A coin value the server plays, as a float or double holds it: finite,
// whole cents (within the float's own rounding), from $0.25 to $5. False
// (*cents unchanged) for anything else.
bool ReadPlayableDenomination(double dollars, Cents* cents);

}  // namespace slot
