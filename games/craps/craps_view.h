// The Craps table view: the work bitmaps, which bet spots take chips, and
// what the view's steps share. The steps the client protocol runs after a
// roll live in their own files (scroller, settlement, puck, dice); each
// returns 0 while it runs and 1 when done, and with the animations option
// off it does all its work at once.
#pragma once

#include <cstdint>

#include "games/craps/craps_dice.h"
#include "games/craps/craps_layout.h"
#include "games/craps/craps_puck.h"
#include "games/craps/craps_scroller.h"
#include "games/craps/craps_settle.h"
#include "shell/account/money.h"

namespace craps {

// ---- Work bitmaps (the frame's SetupForm hooks) ---------------------------
int CreateCrapsWorkDibs();
int RemapCrapsWorkDibs();
void FillCrapsWorkDibs(int colour);
void FreeCrapsWorkDibs();

// ---- Bet spots --------------------------------------------------------------
// The bet index of a bet-spot button id (11..52, 54..66), else -1.
int BetOfButton(int id);
// The button id of a bet, else 0 (come points and don't-come bets with no
// button of their own).
int ButtonOfBet(int bet);
// Enables each bet-spot button by the phase of the current record, then
// redraws the buttons.
void UpdateBetSpotButtons();

// ---- Shared by the view's steps ---------------------------------------------
// True while the shared animations option is on.
bool AnimationsOn();
// The sheet's key colour as the screen buffer's draws take it.
int SpriteKey();
// Every step of the view back to its start-up state (a fresh table).
void ResetViewSteps();
// A sheet sprite, keyed, into the background layer / as this frame's sprite.
void DrawSheetToBackground(int x, int y, const craps_layout::Rect& sprite);
void DrawSheetSprite(int x, int y, const craps_layout::Rect& sprite);
// Whole cents as the record's float dollars.
float DollarsOfCents(Cents cents);

}  // namespace craps
