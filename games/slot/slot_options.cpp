#include "games/slot/slot_options.h"

namespace slot {

SlotCfg slotCfg;

bool ReadPlayableDenomination(double dollars, Cents* cents) {
  Cents read = 0;
  if (!ReadSavedMoney(dollars, SavedMoneyType::kFloat32, MoneySign::kNonNegative, 500, &read) ||
      read < 25) {
    return false;
  }
  *cents = read;
  return true;
}

}  // namespace slot
