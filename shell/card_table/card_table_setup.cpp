/*
 * Makes, remaps, fills and frees the chip-pile bitmap through four hooks placed in the frame's
 * set-up form. The hooks get no setup argument, so CardTableSetupForm first copies the game's
 * values into one program-wide installedSetup, which they read; a later call replaces it. Each
 * hook also runs the game's own function for its step where one is given, and a pile width of 0
 * makes the remap and the fill skip the pile.
 */
#include "shell/card_table/card_table_setup.h"

#include "shell/graphics/palette.h"

namespace card_table {

CDib chipPileDib;

namespace {

CardTableSetup installedSetup;

int CreateChipPile() {
  const CardTableSetup& setup = installedSetup;
  // Runs even for a table without a pile; a null hook counts as success.
  const int own = setup.createOwnDibs ? setup.createOwnDibs() : 1;
  if (setup.chipPileSlots <= 0) return own;
  // With 12 slots and chips 24 high the bitmap is 12 * 34 = 408 by 24 + 64 = 88 pixels.
  const int pile = chipPileDib.Create(setup.chipPileSlots * kChipPileSlotWidth,
                                      setup.chipHeight + kChipPileExtraHeight);
  return pile && own ? 1 : 0;
}

// The pile bitmap is mapped onto the palette like the sheet; then the game
// reads its own colours from the mapped sheet.
int RemapChipPile() {
  if (chipPileDib.GetWidth() > 0 && !chipPileDib.MapToPalette(palette.handle)) return 0;
  if (installedSetup.readSheetColours && !installedSetup.readSheetColours()) return 0;
  return 1;
}

void FillChipPile(int colour) {
  if (chipPileDib.GetWidth() > 0) {
    // Only the low byte reaches the pile; the game's own hook below gets the colour uncut.
    chipPileDib.Fill(0, 0, chipPileDib.GetWidth(), chipPileDib.GetHeight(), colour & 0xFF);
  }
  if (installedSetup.fillOwnDibs) installedSetup.fillOwnDibs(colour);
}

void FreeChipPile() {
  chipPileDib.Free();
  if (installedSetup.freeOwnDibs) installedSetup.freeOwnDibs();
}

}  // namespace

SetupForm CardTableSetupForm(const CardTableSetup& setup) {
  installedSetup = setup;
  return {.sheetFile = setup.sheetFile,
          .buttonMapFile = setup.buttonMapFile,
          .colourCheck = true,
          .fatalErrorAtOnce = true,
          .namesSheetFile = true,
          .hiddenRestore = true,
          .scrambledSheet = true,
          .optionsFile = setup.optionsFile,
          .options = setup.options,
          .optionsDefaults = setup.optionsDefaults,
          .optionsSize = setup.optionsSize,
          .transparentX = setup.transparentKey.x,
          .transparentY = setup.transparentKey.y,
          .fontKeyX = setup.fontKey.x,
          .fontKeyY = setup.fontKey.y,
          .createWorkDibs = CreateChipPile,
          .remapWorkDibs = RemapChipPile,
          .fillWorkDibs = FillChipPile,
          .freeWorkDibs = FreeChipPile};
}

GameDescriptor WithCardTableSetup(GameDescriptor game, const CardTableSetup& setup) {
  game.title = setup.title;
  game.className = setup.title;
  game.setup = CardTableSetupForm(setup);
  return game;
}

}  // namespace card_table
