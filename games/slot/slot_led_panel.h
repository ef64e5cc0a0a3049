// The dot-matrix panel below the reels: its scroller texts and the three
// dot-matrix win animations, drawn through the panel's work bitmap.
#pragma once

#include <cstdint>

#include "games/slot/slot_view.h"

struct LedScrollerState;

namespace slot {

inline constexpr int kDotRows = 15;
inline constexpr int kDotColumns = 72;
inline constexpr int kDotFrameBytes = kDotRows * kDotColumns;

// A dot-matrix animation: its frames (kDotFrameBytes each, row after row,
// 0 unlit, 1..3 lit) and the calls between its drawings.
struct DotAnimation {
  int frames;
  int gate;
  const uint8_t* data;
};
const DotAnimation& WinAnimationAFrames();
const DotAnimation& WinAnimationBFrames();
const DotAnimation& JackpotAnimationFrames();

// The panel's entries of the view: the scroller, the panel's clearing and
// the three animations.
void UseLedPanel(SlotView* view);

// Cell (0 dark, 1 lit) of the panel's 15-row font: glyph 0..43 (GlyphIndex
// with "*" as 43), row 0..14, column 0..5 (column 5 is the gap).
int SlotScrollerFontCell(int glyph, int row, int column);

// The scroller's state (its text, whether it stopped).
const LedScrollerState& SlotScrollerState();

// The scroller texts by number (0..4); null for any other.
const char* SlotScrollerText(int number);

}  // namespace slot
