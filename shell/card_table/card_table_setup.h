// The start-up and shut-down of a card table: one descriptor of named values
// per game (names, sheet and button map files, options file and image, the
// key-colour points, the chip-pile work bitmap) turned into the frame's
// set-up form. The shell's AppSetup and AppShutdown run the steps; the hooks
// here make, remap, fill and free the work bitmap into which chip piles are
// rendered while they fly.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/frame/game_descriptor.h"
#include "shell/graphics/dib.h"
#include "shell/graphics/sheet_layout.h"
#include "shell/card_table/card_table_config.h"

namespace card_table {

// One slot of the chip-pile bitmap holds one pile: a chip's width plus 2,
// and the chip's height plus 64 for the chips stacked on it.
inline constexpr int kChipPileSlotWidth = 34;
inline constexpr int kChipPileExtraHeight = 64;

struct CardTableSetup {
  const char* title = "";          // window class and title; the 256-colour box's title
  const char* sheetFile = "";      // the scrambled sprite sheet, spelled as the game spells it
  const char* buttonMapFile = "";  // the button map, likewise
  // The game's own options file and its image in memory (the card-table
  // options unless the game has an image of its own).
  const char* optionsFile = "";
  uint8_t* options = cardTableCfg.image;
  const uint8_t* optionsDefaults = kCardTableCfgDefaults;
  size_t optionsSize = kCardTableCfgBytes;
  // Sheet pixels read after the remap: the status font's key colour and the
  // sprites' transparent colour.
  sheet_layout::Point fontKey = {0, 481};
  sheet_layout::Point transparentKey = {385, 508};
  // The chip-pile bitmap: slots of kChipPileSlotWidth side by side (0: no
  // bitmap), for chips of this height.
  int chipPileSlots = 1;
  int chipHeight = 24;
  // The game's own reads from the remapped sheet (a further key colour);
  // 0 fails the remap. Null: none.
  int (*readSheetColours)() = nullptr;
  // Work bitmaps of the game's own beside the pile bitmap: made with it,
  // filled after the remap with the transparent colour given (from the
  // remapped sheet, so they may copy sprites), freed at shut-down. Null: none.
  int (*createOwnDibs)() = nullptr;
  void (*fillOwnDibs)(int transparent) = nullptr;
  void (*freeOwnDibs)() = nullptr;
};

// The chip-pile work bitmap of the running program.
extern CDib chipPileDib;

// The frame's set-up form for the game's descriptor. The setup is copied and
// becomes the program's card-table set-up, which the work-bitmap hooks of
// the form read.
SetupForm CardTableSetupForm(const CardTableSetup& setup);

// The game's descriptor with the set-up's names (class and title) and its
// set-up form.
GameDescriptor WithCardTableSetup(GameDescriptor game, const CardTableSetup& setup);

}  // namespace card_table
