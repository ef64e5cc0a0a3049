/*
 * Builds the texts of the Keno LED panel and hands them, with Keno's own scroller state and panel
 * description, to the shared LED engine. Composing picks the welcome or a play's result, loads it
 * and marks an empty text as stopped; stepping then advances that same state one frame per call. A
 * new text therefore restarts whatever was running.
 */
#include "games/keno/keno_scroller.h"

#include <cstdio>

#include "games/keno/keno_client.h"
#include "games/keno/keno_display.h"
#include "games/keno/keno_layout.h"
#include "games/keno/keno_view.h"
#include "shell/frame/app_setup.h"

namespace keno {

namespace layout = keno_layout;

LedScrollerState kenoScroller = {};

const LedPanel kenoScrollerPanel = {
    .place = layout::kScrollerPanel,
    .dotRows = 9,
    .fontCell = ScrollerFontCell,
    .fontHasAsterisk = false,
    .litSource = &sheetDib,
    .litPoint = layout::kLedLitPoint,
    .darkSource = &sheetDib,
    .darkPoint = layout::kLedDarkPoint,
    .skipPauseMark = true,
    .picture = &kenoScrollerDib,
};

namespace {

constexpr const char* kWelcome = "WELCOME TO VARNEL CASINO KENO#| ";

// The result of the play just shown; empty when a multi-round play won
// nothing.
void ResultText(const KenoClientState& s, char* text, size_t size) {
  if (s.multiRound) {
    int32_t total = 0;
    // Bounded by the record's round count and by kKenoMaxRounds, so a larger count does not lead
    // past ten entries.
    for (int r = 0; r < s.rounds && r < kKenoMaxRounds; ++r) total += s.win[r];
    if (total > 0) {
      // The "@" holds the panel after the amount.
      std::snprintf(text, size, "TOTAL WIN: $%d@ IN %d ROUNDS#| ", total, s.rounds);
    } else {
      text[0] = '\0';
    }
    return;
  }
  if (s.currentWin > 0) {
    std::snprintf(text, size, "NUMBERS MATCHED: %d OUT OF TOTAL %d   TOTAL WIN:  $%d#| ",
                  s.currentHits, s.spots, s.currentWin);
  } else {
    std::snprintf(text, size, "NUMBERS MATCHED: %d OUT OF TOTAL %d#| ", s.currentHits, s.spots);
  }
}

}  // namespace

void ComposeScrollerText(int kind, const KenoClientState* s) {
  char text[200] = "";
  if (kind == kWelcomeText) {
    std::snprintf(text, sizeof text, "%s", kWelcome);
  } else if (kind == kPlayResultText && s) {
    ResultText(*s, text, sizeof text);
  }
  SetLedText(kenoScroller, kenoScrollerPanel, text);
  // With nothing to scroll, the next step reports the end at once instead of running an empty
  // text.
  if (text[0] == '\0') kenoScroller.stopped = 1;
}

void ClearScrollerPanel() { ClearLedPanel(kenoScrollerPanel); }

int StepScroller() { return StepLedScroller(kenoScroller, kenoScrollerPanel); }

}  // namespace keno
