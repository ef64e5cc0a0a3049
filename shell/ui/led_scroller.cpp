/*
 * Scrolls a text through a dot panel, one dot column per unpaused frame. SetLedText stores the
 * text, and StepLedScroller, called once per frame, does the rest: it counts down a pause, starts
 * a pass when none is running, turns the next glyph column into a bit mask, puts it in the ring
 * and draws the ring into the panel's picture and onto the screen. What lasts between frames is
 * kept in LedScrollerState, so SetLedText has to come before the first step. The write index and
 * the display start move together, which keeps the newest column at the right edge.
 */
#include "shell/ui/led_scroller.h"

#include <cstdio>
#include <cstring>

#include "shell/frame/app_setup.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/ui/table_kit.h"

namespace {

// The text position is counted in these columns: readPos 13 is column 1 of character 2.
constexpr int kGlyphColumns = 6;

// The dot font: 43 glyphs of 9 rows by 6 columns; column 5 is the gap.
// Rows as text, "#" lit; glyphs whose rows 0 and 8 are dark give 7 rows.
struct GlyphRows {
  // Each string holds five characters; the gap column has none and is answered by
  // ScrollerFontCell.
  const char* rows[9];
};
constexpr GlyphRows G7(const char* a, const char* b, const char* c, const char* d, const char* e,
                       const char* f, const char* g) {
  return GlyphRows{{".....", a, b, c, d, e, f, g, "....."}};
}
// The place in this table is the glyph number: 0 blank, 1 to 26 the letters, 27 to 31 the
// punctuation up to the comma, 32 to 40 the digits 1 to 9, 41 the zero and 42 the apostrophe.
// Reordering it changes what is shown.
const GlyphRows kFont[43] = {
    G7(".....", ".....", ".....", ".....", ".....", ".....", "....."),  // blank
    G7(".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"),  // A
    G7("####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."),  // B
    G7(".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."),  // C
    G7("####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."),  // D
    G7("#####", "#....", "#....", "####.", "#....", "#....", "#####"),  // E
    G7("#####", "#....", "#....", "####.", "#....", "#....", "#...."),  // F
    G7(".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"),  // G
    G7("#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"),  // H
    G7(".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."),  // I
    G7("..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."),  // J
    G7("#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"),  // K
    G7("#....", "#....", "#....", "#....", "#....", "#....", "#####"),  // L
    G7("#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"),  // M
    G7("#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"),  // N
    G7(".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."),  // O
    G7("####.", "#...#", "#...#", "####.", "#....", "#....", "#...."),  // P
    G7(".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"),  // Q
    G7("####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"),  // R
    G7(".####", "#....", "#....", ".###.", "....#", "....#", "####."),  // S
    G7("#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."),  // T
    G7("#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."),  // U
    G7("#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."),  // V
    G7("#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."),  // W
    G7("#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"),  // X
    G7("#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."),  // Y
    G7("#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"),  // Z
    G7("..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."),  // !
    G7(".....", "..#..", "..#..", ".....", "..#..", "..#..", "....."),  // :
    GlyphRows{
        {"..#..", ".####", "#.#..", "#.#..", ".###.", "..#.#", "..#.#", "####.", "..#.."}},  // $
    G7(".....", ".....", ".....", ".....", ".....", ".##..", ".##.."),                       // .
    G7(".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."),                       // ,
    G7("..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."),                       // 1
    G7(".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"),                       // 2
    G7("#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."),                       // 3
    G7("...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."),                       // 4
    G7("#####", "#....", "####.", "....#", "....#", "#...#", ".###."),                       // 5
    G7("..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."),                       // 6
    G7("#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."),                       // 7
    G7(".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."),                       // 8
    G7(".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."),                       // 9
    G7(".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."),                       // 0
    G7("..#..", "..#..", ".#...", ".....", ".....", ".....", "....."),                       // '
};

// Without a picture, or where PixelAddress gives null, the colour is 0.
uint8_t PixelOf(const CDib* dib, sheet_layout::Point at) {
  const uint8_t* p = dib ? dib->PixelAddress(at.x, at.y) : nullptr;
  return p ? *p : 0;
}

// Held to 0..15 so that a row's bit fits the 16-bit column mask.
int Rows(const LedPanel& panel) {
  return panel.dotRows < 0 ? 0 : (panel.dotRows > kLedMaxRows ? kLedMaxRows : panel.dotRows);
}

// The lit mask of glyph column `column` of a character.
uint16_t ColumnMask(const LedPanel& panel, char ch, int column) {
  const int glyph = GlyphIndex(ch, panel.fontHasAsterisk);
  uint16_t mask = 0;
  for (int r = 0; r < Rows(panel); ++r) {
    // Row r becomes bit r. Column 0 of the A above is lit in rows 2 to 7, which gives 0xFC when
    // the panel has at least 8 rows. A null fontCell leaves the column dark.
    if (panel.fontCell && panel.fontCell(glyph, r, column)) mask |= static_cast<uint16_t>(1u << r);
  }
  return mask;
}

// The character at glyph-column position pos; NUL past the buffer.
char CharAt(const LedScrollerState& s, int32_t index) {
  // Callers also ask for the character before or after a position, so both ends are checked: an
  // "@" at the very start asks for index -1.
  return index >= 0 && index < kLedTextSize ? s.text[index] : '\0';
}

void DrawRing(const LedScrollerState& s, const LedPanel& panel) {
  CDib* picture = panel.picture;
  if (!picture) return;
  const int columns = LedColumns(panel);
  for (int k = 0; k < columns; ++k) {
    // The oldest column is drawn at the left. With 80 columns and displayStart 3, k = 77 wraps
    // round to slot 0.
    const uint16_t mask = s.ring[(s.displayStart + k) % columns];
    for (int r = 0; r < Rows(panel); ++r) {
      if (uint8_t* p = picture->PixelAddress(2 * k, 2 * r)) {
        *p = mask & (1u << r) ? s.litColour : s.darkColour;
      }
    }
  }
}

void ShowPicture(const LedPanel& panel) {
  if (!panel.picture) return;
  screenBuffer.DrawSprite(panel.place.x, panel.place.y, panel.picture, 0, 0,
                          panel.picture->GetWidth(), panel.picture->GetHeight(), -1);
}

void StartPass(LedScrollerState& s, const LedPanel& panel) {
  std::memset(s.ring, 0, sizeof s.ring);
  // The first column goes into the last slot, which is drawn at the right edge while displayStart
  // is 0.
  s.writeIndex = static_cast<int16_t>(LedColumns(panel) - 1);
  s.displayStart = 0;
  s.readPos = 0;
  s.pausePos = -1;
  s.blankRun = 0;
  s.repeatColumns = 0;
  // Both colours are read once here and then hold for the whole pass.
  s.litColour = PixelOf(panel.litSource, panel.litPoint);
  s.darkColour = PixelOf(panel.darkSource, panel.darkPoint);
  s.passRunning = 1;
}

// The frame after the ended text has left the panel.
int EndPass(LedScrollerState& s) {
  // readPos does not move on an end mark, so it still points at the one that ended the text.
  const int32_t end = s.readPos / kGlyphColumns;
  const char endMark = CharAt(s, end);
  // A NUL is not "#" either, so a text without an end mark stops here as well.
  if (endMark != '#' || CharAt(s, end + 1) == '|') {
    s.stopped = 1;
  } else if (s.pausePos >= 0) {
    // Puts the mark back over its blank so that the next pass freezes there again.
    s.text[s.pausePos] = '@';
  }
  s.pausePos = -1;
  s.readPos = 0;
  s.passRunning = 0;
  return 1;
}

}  // namespace

int LedColumns(const LedPanel& panel) {
  // Rounds up: a width of 9 has dots at x = 0, 2, 4, 6 and 8, so 5 columns. The lower limit of 1
  // keeps the ring's modulo from dividing by zero, the upper one keeps its indexes inside the
  // array.
  const int columns = (panel.place.w + 1) / 2;
  return columns < 1 ? 1 : (columns > kLedMaxColumns ? kLedMaxColumns : columns);
}

int ScrollerFontCell(int glyph, int row, int column) {
  if (glyph < 0 || glyph > 42 || row < 0 || row > 8 || column < 0 || column > 4) return 0;
  return kFont[glyph].rows[row][column] == '#' ? 1 : 0;
}

void ClearLedPanel(const LedPanel& panel) {
  if (!panel.picture) return;
  // DrawRing writes only the even pixels, so what is copied here stays visible between the dots.
  sheetDib.Blit(panel.picture, 0, 0, panel.place.x, panel.place.y, panel.place.w, panel.place.h,
                -1);
}

void SetLedText(LedScrollerState& s, const LedPanel& /*panel*/, const char* text) {
  // The buffer is cleared before the copy, so text must not point into s.text.
  std::memset(s.text, 0, sizeof s.text);
  // Cuts the text to 2999 characters and a NUL; a null text becomes an empty one. The "%s" keeps
  // percent signs in the text from being taken as formats.
  std::snprintf(s.text, sizeof s.text, "%s", text ? text : "");
  // Makes the next unpaused step call StartPass, which resets the ring, its indexes and the
  // repeat.
  s.passRunning = 0;
  s.stopped = 0;
  s.readPos = 0;
  s.pausePos = -1;
}

int StepLedScroller(LedScrollerState& s, const LedPanel& panel) {
  // The frame that meets the mark sets 150, the next 149 only count down to 1, and the one after
  // that scrolls again.
  if (s.pauseFrames > 1) {
    --s.pauseFrames;
    return 0;
  }
  if (s.pauseFrames == 1) {
    s.pauseFrames = 0;
    // Takes back the copy of the panel that was put into the background when the pause began.
    screenBuffer.RestoreBackground(panel.place.x, panel.place.y, panel.place.w, panel.place.h);
  }
  if (s.stopped == 1) return 1;
  if (s.passRunning == 0) StartPass(s, panel);

  const int columns = LedColumns(panel);
  const int32_t at = s.readPos / kGlyphColumns;
  // A NUL (an empty or unterminated text) and the end of the buffer read as
  // the end of the text, so nothing past the text is read.
  const char ch = CharAt(s, at) == '\0' ? '#' : s.text[at];
  uint16_t mask = 0;
  if (ch == '#') {
    // Set once per ending. As readPos stays on the mark, the following frames come back here and
    // add dark columns: with 80 columns, the 80th one pushes out the last of the text.
    if (s.blankRun == 0) s.blankRun = static_cast<int16_t>(columns);
  } else if (ch == '@') {
    if (panel.picture) {
      // While frozen, the steps draw nothing, so the panel is put into the background for the
      // length of the pause.
      screenBuffer.DrawToBackground(panel.place.x, panel.place.y, panel.picture, 0, 0,
                                    panel.picture->GetWidth(), panel.picture->GetHeight(), -1);
    }
    if (panel.skipPauseMark) {
      // Steps over the whole mark, so the text goes on with the next character after the pause.
      s.readPos += kGlyphColumns;
    } else {
      // The panel moves on by the character before the mark first.
      s.repeatChar = CharAt(s, at - 1);
      s.repeatColumns = kGlyphColumns;
      // readPos stays on the mark, so without the blank the same "@" would be met again after the
      // pause and the text would never move on.
      s.text[at] = ' ';
      s.pausePos = at;
    }
    s.pauseFrames = kLedPauseFrames;
    // Returns before the ring is touched, so the mark's own frame adds no column.
    return 0;
  } else if (s.repeatColumns > 0) {
    // Counts 6 down to 1, which reads columns 0 to 5. readPos waits meanwhile, so the blanked mark
    // follows the repeat.
    mask = ColumnMask(panel, s.repeatChar, kGlyphColumns - s.repeatColumns);
    --s.repeatColumns;
  } else {
    mask = ColumnMask(panel, ch, s.readPos % kGlyphColumns);
    ++s.readPos;
  }
  s.ring[s.writeIndex] = mask;
  s.writeIndex = static_cast<int16_t>((s.writeIndex + 1) % columns);
  // Must be drawn after the write and before displayStart moves, or the new column would not stand
  // at the right edge.
  DrawRing(s, panel);
  s.displayStart = static_cast<int16_t>((s.displayStart + 1) % columns);
  ShowPicture(panel);
  // Counted after drawing, so the last dark column is on the panel before the pass ends.
  if (s.blankRun > 0 && --s.blankRun == 0) return EndPass(s);
  return 0;
}
