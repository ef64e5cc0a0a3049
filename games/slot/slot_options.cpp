/*
 * Keeps the machine's options in two forms, a record for use and a byte image for storage, and
 * copies between them. TakeSlotCfgImage fills the record from the image, so the image must be
 * loaded first; StoreSlotCfg goes the other way. A denomination read from the image must pass
 * ReadPlayableDenomination.
 */
#include "games/slot/slot_options.h"

#include <cstring>

#include "shell/record/little_endian.h"

namespace slot {

SlotCfg slotCfg;

const uint8_t kSlotCfgDefaults[kSlotCfgBytes] = {0x00, 0x00, 0x80, 0x3F, 1, 0, 1, 0};
uint8_t slotCfgImage[kSlotCfgBytes] = {0x00, 0x00, 0x80, 0x3F, 1, 0, 1, 0};

SlotCfg DecodeSlotCfg(const uint8_t bytes[kSlotCfgBytes]) {
  SlotCfg cfg;
  const uint32_t bits = GetU32(bytes);
  std::memcpy(&cfg.denomination, &bits, sizeof bits);
  cfg.showScroller = GetU16(bytes + 4);
  cfg.spinOnBetMax = GetU16(bytes + 6);
  return cfg;
}

void EncodeSlotCfg(const SlotCfg& cfg, uint8_t bytes[kSlotCfgBytes]) {
  uint32_t bits = 0;
  std::memcpy(&bits, &cfg.denomination, sizeof bits);
  PutU32(bytes, bits);
  PutU16(bytes + 4, cfg.showScroller);
  PutU16(bytes + 6, cfg.spinOnBetMax);
}

void TakeSlotCfgImage() {
  slotCfg = DecodeSlotCfg(slotCfgImage);
  Cents coin = 0;
  if (!ReadPlayableDenomination(slotCfg.denomination, &coin)) {
    slotCfg.denomination = 1.0f;
    // Puts the replacement into the image too, so a refused value does not linger there.
    StoreSlotCfg();
  }
}

void StoreSlotCfg() { EncodeSlotCfg(slotCfg, slotCfgImage); }

bool ReadPlayableDenomination(double dollars, Cents* cents) {
  Cents read = 0;
  // Reads into a local, so a refusal leaves *cents alone; 0.2 gives 20, under the floor of 25.
  if (!ReadSavedMoney(dollars, SavedMoneyType::kFloat32, MoneySign::kNonNegative, 500, &read) ||
      read < 25) {
    return false;
  }
  *cents = read;
  return true;
}

}  // namespace slot
