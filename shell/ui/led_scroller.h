// The LED scroller: a dot-matrix panel on the table through which a text
// scrolls from right to left, one dot column (2 pixels) per frame, a
// character (six dot columns, the sixth a gap) every six frames. The panel
// keeps one lit mask per dot column in a ring; each frame takes the next
// glyph column of the text into the ring and draws the whole ring.
//
// In the text "@" freezes the panel for kLedPauseFrames frames, "#" ends the
// text (once it has left the panel the pass starts again) and "#|" ends it
// for good; a NUL, or the end of the buffer, ends it for good as "#|" does.
// Where "@" shows as a blank, the character taken before it enters once more
// when the pause ends (in the composed texts a blank), then the blank of the
// "@" itself, then the rest.
#pragma once

#include <cstdint>

#include "shell/graphics/dib.h"
#include "shell/graphics/sheet_layout.h"

inline constexpr int kLedTextSize = 3000;
inline constexpr int kLedPauseFrames = 150;
inline constexpr int kLedMaxColumns = 80;
inline constexpr int kLedMaxRows = 15;

// What stays the same for a table's panel.
struct LedPanel {
  sheet_layout::Rect place;  // on the table; the dots stand at its even pixels
  int dotRows;               // up to kLedMaxRows
  // Cell of the font (0 dark, 1 lit) of glyph, row and column 0..5.
  int (*fontCell)(int glyph, int row, int column);
  bool fontHasAsterisk;  // "*" is glyph 43 (GlyphIndex)
  // Where the dot colours are read when a pass starts.
  const CDib* litSource;
  sheet_layout::Point litPoint;
  const CDib* darkSource;
  sheet_layout::Point darkPoint;
  // "@" is skipped; otherwise it is blanked while the panel is frozen, shows
  // as a blank character after the repeat of the one before it, and is put
  // back when a repeating pass ends.
  bool skipPauseMark;
  CDib* picture;  // place.w x place.h, drawn as a sprite every frame
};

struct LedScrollerState {
  char text[kLedTextSize];
  uint16_t passRunning;
  uint16_t stopped;
  uint16_t pauseFrames;
  int32_t readPos;                // glyph columns taken: character readPos / 6, column readPos % 6
  int32_t pausePos;               // the character of a blanked "@", -1 when none
  uint16_t ring[kLedMaxColumns];  // bit r: dot row r lit
  int16_t writeIndex;
  int16_t displayStart;
  int16_t blankRun;  // columns until the ended text has left the panel
  uint8_t litColour, darkColour;
  // Glyph columns still to enter of the character repeated after a pause.
  int16_t repeatColumns;
  char repeatChar;
};

// Dot columns of the panel: x = 0, 2, ... within place.w.
int LedColumns(const LedPanel& panel);
// Cell of the shared 9-row dot font: glyph 0..42 (GlyphIndex), row 0..8,
// column 0..5 (column 5 is the gap); 0 outside.
int ScrollerFontCell(int glyph, int row, int column);
// The panel's picture back to the table's panel (from the sheet).
void ClearLedPanel(const LedPanel& panel);
// Replaces the text (cut to the buffer) and starts a new pass. A running
// pause is left as it is: the new text starts once it is over.
void SetLedText(LedScrollerState& state, const LedPanel& panel, const char* text);
// One frame: 1 while stopped and in the frame a pass ends, else 0.
int StepLedScroller(LedScrollerState& state, const LedPanel& panel);
