/*
 * Sets the state a new record shares with the kit: the current game, the jitter offsets and the
 * balance display's chip buttons.
 */
#include "shell/card_table/card_table_record.h"

#include "shell/card_table/card_table_kit.h"
#include "shell/kits/chip_values.h"
#include "shell/ui/table_kit.h"

namespace card_table {

void StartClientRecord(const CardTableGame* game, int firstChipButton) {
  UseCardTable(game);
  FillRandomOffsets();
  for (int i = 0; i < chips::kChipCount; ++i) balanceForm.chipIds[i] = firstChipButton + i;
  balanceForm.bettingOpen = IsBettingOpen;
}

}  // namespace card_table
