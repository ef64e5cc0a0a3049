/*
 * Draws Keno's picture into the shared screen buffer, wiping a place by restoring the table
 * background and then drawing over it. What must last goes into the background, while turning
 * balls and the flashing marker are sprites that have to be drawn again for the next frame. The
 * draw, row and flash steps keep their progress in one module-wide record and put their own
 * counters back when they finish, so a run that is broken off needs ResetDisplaySteps before the
 * next. KenoDisplay hands the functions to the game as a KenoView.
 */
#include "games/keno/keno_display.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "games/keno/keno_client.h"
#include "games/keno/keno_buttons.h"
#include "games/keno/keno_layout.h"
#include "games/keno/keno_rules.h"
#include "games/keno/keno_scroller.h"
#include "platform/platform.h"
#include "shell/audio/sound_play.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/frame_view.h"
#include "shell/frame/options.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/ui/status_line.h"

namespace keno {

namespace layout = keno_layout;
using layout::Point;
using layout::Rect;

CDib kenoScrollerDib;

namespace {

// Calls spent on one number, the call that draws it included: 20 numbers of 20 calls make a draw
// of 400.
constexpr int kPausedDrawFrames = 20;  // a drawn number shown with animations off
constexpr int kQuietFlashFrames = 32;  // after a round that won nothing
constexpr int kFlashFrames = 128;
constexpr DWORD kFlashHoldMs = 10;

// Module state of the steps.
struct Steps {
  // This and the next two belong to StepKenoDraw: the position in the row, the calls since the
  // ball came to rest, and the number whose hit sound has rung.
  int drawIndex = 0;
  int drawPause = 0;
  int lastRang = 0;
  // Not kept per number, so one ball must finish its turn before another starts.
  int ballFrame = 0;
  int sparkle16 = 0;
  int sparkle64 = 0;
  int rowNumber = 0;
  int flashFrame = 0;
  int flashMarkerY = 0;
  // One entry longer than the most hits possible, so that a -1 still ends a full list.
  int32_t flashHits[kKenoMaxSpots + 1] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};
Steps steps;

bool Animations() { return casinoCfg.animations != 0; }
bool Cell(int n) { return n >= 1 && n <= kKenoNumbers; }

void Restore(const Rect& r) { screenBuffer.RestoreBackground(r.x, r.y, r.w, r.h); }

void SheetToBackground(int x, int y, const Rect& sprite, int key) {
  screenBuffer.DrawToBackground(x, y, &sheetDib, sprite.x, sprite.y, sprite.w, sprite.h, key);
}
void SheetSprite(int x, int y, const Rect& sprite) {
  screenBuffer.DrawSprite(x, y, &sheetDib, sprite.x, sprite.y, sprite.w, sprite.h,
                          transparentColour);
}

// Text with the bitmap font into the background, cut to the width.
void Text(int x, int y, int width, const char* text) { DrawFontText(x, y, width, text); }

// The font table holds two leading values and then three per character, the third being the width.
// A pixel of gap is added to each glyph, so two glyphs of width 4 measure 10. Characters outside
// the font add nothing, and without a font the width is 0.
int TextWidth(const char* text) {
  const int16_t* font = statusForm.font;
  if (!font) return 0;
  int width = 0;
  for (const char* p = text; *p; ++p) {
    const int c = static_cast<unsigned char>(*p);
    if (c < kFontFirstChar || c > kFontLastChar) continue;
    width += font[2 + (c - kFontFirstChar) * 3 + 2] + 1;
  }
  return width;
}

// x is the middle of the number, not its left edge: a digit 4 wide measures 5 with its gap and
// starts 2 pixels left of x. Nothing is wiped here, so an old number has to be cleared with its
// panel first.
void CentredNumber(int x, int y, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  const int width = TextWidth(text);
  Text(x - width / 2, y, width + 1, text);
}

// Wiping the whole field first keeps the tail of a longer old text from showing. A text of one
// space therefore empties the field.
void Field(const Rect& r, const char* text) {
  Restore(r);
  Text(r.x, r.y, r.w, text);
}

int RowHeight(const KenoClientState& s) { return s.rounds == 5 ? 16 : 14; }

const int32_t* CurrentRow(const KenoClientState& s) {
  return s.drawn[std::clamp(s.currentRow, 0, kKenoMaxRounds - 1)];
}

// Fills the list in rising order. The caller's array needs room for kKenoMaxSpots entries, and
// those past the returned count are left as they were.
int MarkedCount(const KenoClientState& s, int32_t* numbers) {
  int count = 0;
  for (int n = 1; n <= kKenoNumbers && count < kKenoMaxSpots; ++n) {
    if (s.marked[n] != 0) numbers[count++] = n;
  }
  return count;
}

}  // namespace

// ---------------------------------------------------------------------------
// Board cells
// ---------------------------------------------------------------------------

void ClearNumberCell(int n) {
  if (Cell(n)) Restore(layout::CellRect(n));
}

void DrawMarkedCell(int n) {
  if (!Cell(n)) return;
  const Rect cell = layout::CellRect(n);
  const Point from = layout::MarkedSource(n);
  SheetToBackground(cell.x, cell.y, {from.x, from.y, cell.w, cell.h}, -1);
}

void DrawDrawnCell(int n) {
  if (!Cell(n)) return;
  const Point at = layout::BallAt(n);
  SheetToBackground(at.x, at.y, layout::BallFrame(0), transparentColour);
}

// Call it until it returns 1. With animations the ball is a sprite for kBallFrames calls, and the
// last of them also draws the resting ball into the background, so there is no frame without a
// ball. With animations off, or for a number off the board, the first call finishes.
int AnimateDrawnCell(int n) {
  if (Animations() && Cell(n)) {
    const Point at = layout::BallAt(n);
    SheetSprite(at.x, at.y, layout::BallFrame(steps.ballFrame));
    if (++steps.ballFrame < layout::kBallFrames) return 0;
  }
  steps.ballFrame = 0;
  DrawDrawnCell(n);
  return 1;
}

void ClearBoardPanel() { Restore(layout::kBoardArea); }

void ClearResultsPanel() { Restore(layout::kResultsPanel); }

void RedrawMarkedCells(const KenoClientState* s) {
  ClearBoardPanel();
  if (!s) return;
  for (int n = 1; n <= kKenoNumbers; ++n) {
    if (s->marked[n] != 0) DrawMarkedCell(n);
  }
}

// ---------------------------------------------------------------------------
// Text fields
// ---------------------------------------------------------------------------

void ShowNumberCount(int32_t spots) {
  char text[32] = " ";
  if (spots != 0) std::snprintf(text, sizeof text, "Numbers %i", spots);
  Field(layout::kNumberCountField, text);
}

void ShowKenoBet(int32_t bet, int32_t rounds) {
  char text[48] = " ";
  if (bet != 0) {
    // Without a round count the single bet is shown; otherwise a bet of 5 over 10 rounds reads as
    // a total of $50.
    if (rounds < 1) {
      std::snprintf(text, sizeof text, "Bet $%i", bet);
    } else {
      std::snprintf(text, sizeof text, "Total bet $%i", bet * rounds);
    }
  }
  Field(layout::kBetField, text);
}

void ShowPlayerWin(int32_t win) {
  char text[48] = " ";
  if (win != 0) std::snprintf(text, sizeof text, "Player wins $%i", win);
  Field(layout::kWinField, text);
}

void ShowBalance(double balance) {
  char text[48];
  std::snprintf(text, sizeof text, "$%.2f", balance);
  Field(layout::kBalanceField, text);
  // The buttons are redrawn from kenoClient, not from the balance passed in.
  RedrawKenoButtons(kenoClient);
}

void DrawPayPanel(const KenoClientState* s) {
  Restore(layout::kPayPanel);
  // Besides leaving the panel empty, this keeps spots in range for the KenoPayDepth lookup.
  if (!s || s->spots < kKenoMinSpots || s->spots > kKenoMaxSpots || s->bet < 1) return;
  const int depth = std::min<int>(KenoPayDepth[s->spots], layout::kPayRowY.size());
  for (int k = 0; k < depth; ++k) {
    char hits[8], amount[16];
    // Rows count down from a full hit: with 10 numbers and a bet of 5, the first row reads 10 and
    // 100000, the second 9 and 25000.
    std::snprintf(hits, sizeof hits, "%d", s->spots - k);
    std::snprintf(amount, sizeof amount, "%d", KenoPayout(s->spots, s->spots - k, s->bet));
    const int y = layout::kPayRowY[k];
    Text(layout::kPayHitsX, y, layout::kPayAmountX - layout::kPayHitsX, hits);
    Text(layout::kPayAmountX, y, layout::kPayPanel.x + layout::kPayPanel.w - layout::kPayAmountX,
         amount);
  }
}

// ---------------------------------------------------------------------------
// Steps
// ---------------------------------------------------------------------------

int StepKenoDraw(const KenoClientState* s) {
  // With no record there is nothing to wait for, so the step reports that it is done.
  if (!s) return 1;
  const int32_t* row = CurrentRow(*s);
  if (steps.drawPause == 0) {
    const int n = row[std::clamp(steps.drawIndex, 0, kKenoDrawn - 1)];
    // With animations the same number comes by here for each of its ball frames, and lastRang
    // keeps the sound to the first of them.
    if (Cell(n) && s->marked[n] != 0 && n != steps.lastRang) {
      PlaySoundFile(layout::kHitSound, 0, kSoundEffect);
      steps.lastRang = n;
    }
    if (!AnimateDrawnCell(n)) return 0;
  }
  ++steps.drawPause;
  steps.lastRang = 0;
  // With animations the limit is 0, so the next number follows at once. Without them the calls up
  // to the 20th end here, and drawPause above zero keeps the ball from being drawn again.
  if (steps.drawPause < (Animations() ? 0 : kPausedDrawFrames)) return 0;
  steps.drawPause = 0;
  if (++steps.drawIndex < kKenoDrawn) return 0;
  steps.drawIndex = 0;
  return 1;
}

// Used in two calls, one for the round's number and one for its hits; a value of what other than
// kRoundNumber shows the hits.
void ShowRoundResult(int what, const KenoClientState* s) {
  if (!s) return;
  if (what == kRoundNumber) {
    CentredNumber(layout::kRoundColumnX, layout::kOneRoundY, 1);
    return;
  }
  CentredNumber(layout::kHitsColumnX, layout::kOneRoundY, s->currentHits);
  if (s->currentWin >= 1) {
    SheetToBackground(layout::kWinMarkerX, layout::kOneRoundY - 7, layout::kWinMarker,
                      transparentColour);
    PlaySoundFile(layout::kRoundWinSound, 1, kSoundEffect);
  }
}

// Shows one drawn number per call. The first call also writes the round's number, and the last one
// writes its hits.
int StepRoundRow(const KenoClientState* s) {
  if (!s) return 1;
  const int r = std::clamp(s->roundIndex, 0, kKenoMaxRounds - 1);
  // The first row stands at 197 and the second at 213 with five rounds, at 195 and 209 with ten.
  const int y = (r + 1) * RowHeight(*s) + 181;
  if (steps.rowNumber == 0) {
    CentredNumber(layout::kRoundColumnX, y, r + 1);
    // Takes the previous row's balls off the board while keeping the player's marks.
    RedrawMarkedCells(s);
  }
  DrawDrawnCell(s->drawn[r][std::clamp(steps.rowNumber, 0, kKenoDrawn - 1)]);
  if (++steps.rowNumber < kKenoDrawn) return 0;
  steps.rowNumber = 0;
  CentredNumber(layout::kHitsColumnX, y, s->hits[r]);
  return 1;
}

int StepRoundWinFlash(const KenoClientState* s) {
  if (!s) return 1;
  // The row just shown: the protocol has already counted it.
  const int r = std::clamp(s->roundIndex - 1, 0, kKenoMaxRounds - 1);
  // Goes by the win and not by the hits: a row with hits but no return just waits its 32 calls.
  if (s->win[r] < 1) {
    if (++steps.flashFrame < kQuietFlashFrames) return 0;
    steps.flashFrame = 0;
    return 1;
  }
  if (steps.flashFrame == 0) {
    PlaySoundFile(layout::kRoundWinSound, 0, kSoundEffect);
    // Seven pixels above the row's text, which StepRoundRow places from 181: with ten rounds the
    // first marker is at 188 and its text at 195.
    steps.flashMarkerY = RowHeight(*s) * (r + 1) + 174;
    int32_t numbers[kKenoMaxSpots] = {};
    const int count = MarkedCount(*s, numbers);
    // Clears out the previous row's hits, which could otherwise outlast a shorter new list.
    std::fill(std::begin(steps.flashHits), std::end(steps.flashHits), -1);
    CollectHits(s->drawn[r], numbers, count, steps.flashHits);
    // Starts the sparkle at phase 0, so that the 128 frames hold exactly two of its 64-frame
    // cycles.
    StepSparkle(nullptr);
    for (int k = 0; k < kKenoMaxSpots && steps.flashHits[k] != -1; ++k) {
      DrawMarkedCell(steps.flashHits[k]);
    }
    // Without animations no sprite follows, so the marker goes into the background once.
    if (!Animations()) {
      SheetToBackground(layout::kWinMarkerX, steps.flashMarkerY, layout::kWinMarker,
                        transparentColour);
    }
  }
  if (Animations()) {
    // The two looks change every 32 frames, the second one pixel lower.
    if (steps.flashFrame % 64 < 32) {
      SheetSprite(layout::kWinMarkerX, steps.flashMarkerY, layout::kWinMarker);
    } else {
      SheetSprite(layout::kWinMarkerX, steps.flashMarkerY + 1, layout::kWinMarkerFlash);
    }
  }
  // Blocks the calling thread on each frame, so a winning flash lasts at least 128 times 10 ms,
  // about 1.3 seconds.
  Sleep(kFlashHoldMs);
  StepSparkle(steps.flashHits);
  if (++steps.flashFrame < kFlashFrames) return 0;
  steps.flashFrame = 0;
  // The sprites end with the flash, so the balls and the marker are now put into the background to
  // stay.
  for (int k = 0; k < kKenoMaxSpots && steps.flashHits[k] != -1; ++k) {
    DrawDrawnCell(steps.flashHits[k]);
  }
  SheetToBackground(layout::kWinMarkerX, steps.flashMarkerY, layout::kWinMarker, transparentColour);
  return 1;
}

// A null list restarts both phases. Otherwise one call draws one frame for the hits up to the
// first -1 or number off the board.
void StepSparkle(const int32_t* hitList) {
  if (!hitList) {
    steps.sparkle16 = 0;
    steps.sparkle64 = 0;
    return;
  }
  for (int k = 0; k < kKenoMaxSpots && hitList[k] != -1; ++k) {
    const int n = hitList[k];
    if (!Cell(n)) break;
    // The background under a hit changes at two phases of the cycle, to the bare table at 0 and to
    // the mark at 32, and holds in between.
    if (steps.sparkle64 == 0 || steps.sparkle64 == 32) {
      if (steps.sparkle64 == 0) {
        ClearNumberCell(n);
      } else {
        DrawMarkedCell(n);
      }
      // Redrawing the cell has just wiped the ball, so it must come after.
      if (!Animations()) DrawDrawnCell(n);
    }
    if (Animations()) {
      const Point at = layout::BallAt(n);
      SheetSprite(at.x, at.y, layout::BallFrame(steps.sparkle16));
    }
  }
  // The ball turns once in 16 frames, four times for each cycle of its cell.
  steps.sparkle64 = (steps.sparkle64 + 1) % 64;
  steps.sparkle16 = (steps.sparkle16 + 1) % 16;
}

void ResetDisplaySteps() { steps = Steps{}; }

// ---------------------------------------------------------------------------
// The view and the work bitmap
// ---------------------------------------------------------------------------

// Keno's status texts are drawn and flushed at once (mode 0): the window
// shows them before the frame ends, and the frame's sprites drawn so far go
// with that flush.
void FlushText() { screenBuffer.Flush(WindowDC(), drawOriginX, drawOriginY, 0); }

// The player's status: drawn and flushed, then flushed again.
void ShowMainClientStatus() {
  DrawMainClientStatus();
  FlushText();
  FlushText();
}

KenoView KenoDisplay() {
  return KenoView{
      .showNumberCount = ShowNumberCount,
      .showKenoBet = ShowKenoBet,
      .showPlayerWin = ShowPlayerWin,
      .showBalance = ShowBalance,
      .drawMainClientStatus = ShowMainClientStatus,
      .flushText = FlushText,
      .redrawButtons = RedrawKenoButtons,
      .clearBoardPanel = ClearBoardPanel,
      .clearResultsPanel = ClearResultsPanel,
      .clearScrollerPanel = ClearScrollerPanel,
      .composeScrollerText = ComposeScrollerText,
      .stepScroller = StepScroller,
      .showRoundResult = ShowRoundResult,
      .stepKenoDraw = StepKenoDraw,
      .stepRoundRow = StepRoundRow,
      .stepRoundWinFlash = StepRoundWinFlash,
      .stepSparkle = StepSparkle,
  };
}

int CreateKenoWorkDibs() {
  return kenoScrollerDib.Create(layout::kScrollerPanel.w, layout::kScrollerPanel.h);
}

// The scroller picture is drawn with palette indices only and is not mapped.
int RemapKenoWorkDibs() { return 1; }

void FillKenoWorkDibs(int colour) {
  // The mask leaves the palette index and drops higher flag bits: 0x1000007 fills with 7.
  kenoScrollerDib.Fill(0, 0, kenoScrollerDib.GetWidth(), kenoScrollerDib.GetHeight(),
                       colour & 0xFF);
}

void FreeKenoWorkDibs() { kenoScrollerDib.Free(); }

}  // namespace keno
