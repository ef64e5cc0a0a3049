// The LED scroller: the dot-matrix panel above the table that greets the
// player and, after a roll, tells the total win or calls the roll. A text
// is composed into one buffer and scrolled through the panel from right to
// left, one dot column per frame, while the client is betting.
#pragma once

#include <cstdint>

#include "shell/graphics/dib.h"

namespace craps {

inline constexpr int kScrollerTextSize = 3000;
inline constexpr int kScrollerSlots = 13;
inline constexpr int kScrollerPauseFrames = 150;

// The scroller. In the text "@" pauses the panel, "#" ends the text (it
// repeats), "#|" ends it for good; a NUL ends it for good as "#|" does.
struct LedScrollerState {
  char text[kScrollerTextSize];
  uint16_t passRunning;
  uint16_t stopped;
  uint16_t pauseFrames;
  int16_t readPos;
  int16_t pausePos;
  char window[kScrollerSlots];     // slot 0 enters at the right, 12 leaves at the left
  int16_t column[kScrollerSlots];  // dot columns each slot's character has moved in
  int16_t leaveColumn;             // first glyph column still shown in slot 12
  uint8_t litColour, darkColour;
};
extern LedScrollerState ledScroller;
extern CDib scrollerDib;  // 145x17, the panel's picture

// kind 0/20 welcome, 1 total win, 2 roll call; others blank the panel.
// Nothing changes while a pass runs.
void ComposeScrollerText(int kind);
const char* ScrollerBetCaption(int bet);
// Cell (0 dark, 1 lit) of the dot font: glyph 0..42, row 0..8, column 0..5.
int ScrollerFontCell(int glyph, int row, int column);
void ResetScroller();
// One frame; 1 in the frame in which a pass ends.
int StepScroller();

}  // namespace craps
