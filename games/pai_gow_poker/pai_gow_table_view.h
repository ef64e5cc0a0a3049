// The table's own view of Pai Gow Poker (pai_gow_view.h): the deck design at
// the shoe, the deal, the card moves between the row and the two-card slots,
// the hands laid out and turned after the showdown, the chips settled, the
// cards collected and the chip stacks, drawn through the screen buffer from
// the sheet at the places of pai_gow_layout.h.
#pragma once

#include "games/pai_gow_poker/pai_gow_view.h"

namespace pai_gow {

// The table's step functions.
PaiGowView TablePaiGowView();
// Makes them the protocol's view (the program does at start-up).
void InstallTableView();

// The back design shown at the shoe (0 or 1), which changes every round.
int CurrentBackDesign();

// Draws a stack of `amount` (whole dollars; cents are not drawn) with the
// jitter row at (x, y), the bottom chip's top-left, into the background.
void DrawChipStack(int row, Cents amount, int x, int y);

}  // namespace pai_gow
