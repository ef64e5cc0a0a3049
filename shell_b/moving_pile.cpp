/*
 * Keeps one work bitmap from creation to release; remapping an empty one counts as success, so a
 * failed creation does not stop the set-up.
 */
#include "shell_b/moving_pile.h"

#include "shell/graphics/palette.h"

namespace card_table {

CDib movingPileDib;

int CreateWorkDibs() {
  movingPileDib.Create(kMovingPileWidth, kMovingPileHeight);
  return 1;
}

int RemapWorkDibs() {
  if (movingPileDib.IsEmpty()) return 1;
  return movingPileDib.MapToPalette(palette.handle) ? 1 : 0;
}

void FillWorkDibs(int colour) {
  if (movingPileDib.IsEmpty()) return;
  // Only the low byte is the palette index: 0x1000007 fills with 7.
  movingPileDib.Fill(0, 0, movingPileDib.GetWidth(), movingPileDib.GetHeight(), colour & 0xFF);
}

void FreeWorkDibs() { movingPileDib.Free(); }

}  // namespace card_table
