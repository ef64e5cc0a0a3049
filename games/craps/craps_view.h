// The Craps table view steps the client protocol runs after a roll: the LED
// scroller, the settlement of the chips, the puck and the dice. Each step
// returns 0 while it runs and 1 when done; with the animations option off it
// does all its work at once.
#pragma once

#include <cstdint>

#include "shell/dib.h"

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

// ---- LED scroller -------------------------------------------------------------
inline constexpr int kScrollerTextSize = 3000;
inline constexpr int kScrollerSlots = 13;
struct LedScrollerState {
  char text[kScrollerTextSize];
  uint16_t passRunning;
  uint16_t stopped;
  uint16_t pauseFrames;
  int16_t readPos;
  int16_t pausePos;
  char window[kScrollerSlots];
  int16_t column[kScrollerSlots];
  int16_t leaveColumn;
  uint8_t litColour, darkColour;
};
extern LedScrollerState ledScroller;
extern CDib scrollerDib;  // 145x17

// kind 0/20 welcome, 1 total win, 2 roll call; others blank the panel.
void ComposeScrollerText(int kind);
const char* ScrollerBetCaption(int bet);
// Cell (0 dark, 1 lit) of the dot font: glyph 0..42, row 0..8, column 0..5.
int ScrollerFontCell(int glyph, int row, int column);
void ResetScroller();
int StepScroller();

// ---- Settlement ---------------------------------------------------------------
inline constexpr int kListEnd = 999;
inline constexpr int kBetListRoom = 68;  // 67 bets and the end mark
extern int wonList[kBetListRoom];
extern int lostList[kBetListRoom];

void SettleTable();
int TakeLosersStep();
int PayWinnersStep();
int ComeBetMoveStep(int amount, int target);
int DontComeMoveStep(int amount, int target);
int ReturnBetsStep();
int CollectBetsQuitStep();
// The winnings pile of a total at its places (cleared area first).
void DrawWinningsPile(float total);

// ---- Puck -----------------------------------------------------------------------
void DrawPuckOff();
// The ON puck into the background at the box of a point (4..10); nothing
// for any other value.
void DrawPuckOn(int point);
int PuckMoveStep(int point, int comeOut);

// ---- Dice and stick -------------------------------------------------------------
extern int32_t diceOnTable;  // 1 while the faces of the last roll lie on the table
int ThrowDiceStepA();
int ThrowDiceStepB();
int ThrowDiceStepC();
void DrawRollDice(const int32_t* dice);
void RedrawDiceOnTable();
int StickCollectStep();

// 1 while the shared animations option is on.
bool AnimationsOn();

}  // namespace craps
