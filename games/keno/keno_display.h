// The Keno display: the number board with its marked, drawn and hit looks,
// the ball draw of a one-round play, the rows of a multi-round play with
// their win flash, the sparkle over the hit numbers, the pay panel, the text
// fields and the LED scroller. Everything is drawn into the screen buffer
// from the sprite sheet; each step is called once per frame and returns 1
// when done.
#pragma once

#include <cstdint>

#include "games/keno/keno_view.h"
#include "shell/graphics/dib.h"

namespace keno {

struct KenoClientState;

// The display's forms of the view's entries (kenoView := KenoDisplay()).
KenoView KenoDisplay();
// Puts every step back to its first frame (a new run, and tests).
void ResetDisplaySteps();

// Board cells (n = 1..80; other numbers draw nothing).
void ClearNumberCell(int n);
void DrawMarkedCell(int n);
void DrawDrawnCell(int n);
int AnimateDrawnCell(int n);
void RedrawMarkedCells(const KenoClientState* s);
void ClearBoardPanel();
void ClearResultsPanel();

// Text fields.
void ShowNumberCount(int32_t spots);
void ShowKenoBet(int32_t bet, int32_t rounds);
void ShowPlayerWin(int32_t win);
void ShowBalance(double balance);
// The pay panel for the record's marked count and bet.
void DrawPayPanel(const KenoClientState* s);

// Steps.
int StepKenoDraw(const KenoClientState* s);
int StepRoundRow(const KenoClientState* s);
int StepRoundWinFlash(const KenoClientState* s);
void StepSparkle(const int32_t* hitList);
void ShowRoundResult(int what, const KenoClientState* s);

// The work bitmap of the scroller (101x17) and its life.
extern CDib kenoScrollerDib;
int CreateKenoWorkDibs();
int RemapKenoWorkDibs();
void FillKenoWorkDibs(int colour);
void FreeKenoWorkDibs();

}  // namespace keno
