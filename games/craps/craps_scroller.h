// The LED scroller above the Craps table (the shell's engine): it greets the
// player and, after a roll, tells the total win or calls the roll. It is
// stepped while the client is betting and only while its option is on.
#pragma once

#include "shell/graphics/dib.h"
#include "shell/ui/led_scroller.h"

namespace craps {

using ::LedScrollerState;
inline constexpr int kScrollerTextSize = kLedTextSize;

extern LedScrollerState ledScroller;
extern CDib scrollerDib;  // 145x17, the panel's picture
extern const LedPanel crapsScrollerPanel;

// kind 0/20 welcome, 1 total win, 2 roll call; others blank the panel.
// Nothing changes while a pass runs.
void ComposeScrollerText(int kind);
const char* ScrollerBetCaption(int bet);
void ResetScroller();
// One frame; 1 in the frame in which a pass ends.
int StepScroller();

}  // namespace craps
