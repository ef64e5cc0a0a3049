// The Keno LED scroller (the shell's engine on Keno's panel): the welcome
// and the result of a play, stepped while the player marks numbers and on
// the results view.
#pragma once

#include "shell/ui/led_scroller.h"

namespace keno {

struct KenoClientState;

extern LedScrollerState kenoScroller;
extern const LedPanel kenoScrollerPanel;

// The text of the kind (kWelcomeText, kPlayResultText) for the record;
// always replaces the current one. Any other kind, and a multi-round play
// that won nothing, leave the panel blank.
void ComposeScrollerText(int kind, const KenoClientState* s);
// The panel's picture back to the table's panel.
void ClearScrollerPanel();
// One frame: 1 while stopped and in the frame a stopping text has left.
int StepScroller();

}  // namespace keno
