#include "games/craps/craps_scroller.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "games/craps/craps_client.h"
#include "games/craps/craps_layout.h"
#include "games/craps/craps_options.h"
#include "games/craps/craps_rules.h"
#include "games/craps/craps_settle.h"
#include "shell/frame/app_setup.h"
#include "shell/account/money.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/ui/table_kit.h"

namespace layout = craps_layout;

namespace craps {

CDib scrollerDib;
LedScrollerState ledScroller = {};

namespace {

constexpr int kPanelX = 336, kPanelY = 26;
constexpr const char* kWelcomeText =
    "WELCOME TO VARNEL CRAPS! ENJOY THE GAME AND GOOD LUCK!#|";

// The dot font: 43 glyphs of 9 rows by 6 columns; column 5 is the gap.
// Rows as text, "#" lit; glyphs whose rows 0 and 8 are dark give 7 rows.
struct GlyphRows {
  const char* rows[9];
};
constexpr GlyphRows G7(const char* a, const char* b, const char* c, const char* d, const char* e,
                       const char* f, const char* g) {
  return GlyphRows{{".....", a, b, c, d, e, f, g, "....."}};
}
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
    GlyphRows{{"..#..", ".####", "#.#..", "#.#..", ".###.", "..#.#", "..#.#", "####.",
               "..#.."}},                                               // $
    G7(".....", ".....", ".....", ".....", ".....", ".##..", ".##.."),  // .
    G7(".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."),  // ,
    G7("..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."),  // 1
    G7(".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"),  // 2
    G7("#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."),  // 3
    G7("...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."),  // 4
    G7("#####", "#....", "####.", "....#", "....#", "#...#", ".###."),  // 5
    G7("..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."),  // 6
    G7("#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."),  // 7
    G7(".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."),  // 8
    G7(".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."),  // 9
    G7(".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."),  // 0
    G7("..#..", "..#..", ".#...", ".....", ".....", ".....", "....."),  // '
};

}  // namespace

int ScrollerFontCell(int glyph, int row, int column) {
  if (glyph < 0 || glyph > 42 || row < 0 || row > 8 || column < 0 || column > 4) return 0;
  return kFont[glyph].rows[row][column] == '#' ? 1 : 0;
}

const char* ScrollerBetCaption(int bet) {
  static constexpr const char* kCaptions[kBetCount] = {
      "PASSLINE ", "PASSLINE ODDS ", "DON'T PASS ", "DON'T PASS ODDS ", "COME BET ",
      "COME POINT 4 ", "COME POINT 5 ", "COME POINT 6 ", "COME POINT 8 ", "COME POINT 9 ",
      "COME POINT 10 ", "COME POINT 4 ODDS ", "COME POINT 5 ODDS ", "COME POINT 6 ODDS ",
      "COME POINT 8 ODDS ", "COME POINT 9 ODDS ", "COME POINT 10 ODDS ", "DON'T COME BET ",
      "DON'T COME POINT 4 ", "DON'T COME POINT 5 ", "DON'T COME POINT 6 ",
      "DON'T COME POINT 8 ", "DON'T COME POINT 9 ", "DON'T COME POINT 10 ",
      "DON'T COME POINT 4 ODDS ", "DON'T COME POINT 5 ODDS ", "DON'T COME POINT 6 ODDS ",
      "DON'T COME POINT 8 ODDS ", "DON'T COME POINT 9 ODDS ", "DON'T COME POINT 10 ODDS ",
      "BIG 6 ", "BIG 8 ", "FIELD ", "PLACE WIN 4 ", "PLACE WIN 5 ", "PLACE WIN 6 ",
      "PLACE WIN 8 ", "PLACE WIN 9 ", "PLACE WIN 10 ", "PLACE LOOSE 4 ", "PLACE LOOSE 5 ",
      "PLACE LOOSE 6 ", "PLACE LOOSE 8 ", "PLACE LOOSE 9 ", "PLACE LOOSE 10 ", "BUY BET 4 ",
      "BUY BET 5 ", "BUY BET 6 ", "BUY BET 8 ", "BUY BET 9 ", "BUY BET 10 ", "LAY BET 4 ",
      "LAY BET 5 ", "LAY BET 6 ", "LAY BET 8 ", "LAY BET 9 ", "LAY BET 10 ", "ANY 7 ",
      "HARDWAY 6 ", "HARDWAY 8 ", "HARDWAY 10 ", "HARDWAY 4 ", "HORN 2 ", "HORN 12 ",
      "HORN 3 ", "HORN 11 ", "ANY CRAPS ",
  };
  return bet >= 0 && bet < kBetCount ? kCaptions[bet] : nullptr;
}

namespace {

// The stickman's call of the roll in the record.
const char* RollCallText(const CrapsClientState& s) {
  const int sum = s.die1 + s.die2;
  const bool before = s.comeOutBeforeRoll == 1;
  const bool after = s.comeOut == 1;
  const bool hard = s.die1 == s.die2;
  switch (sum) {
    case 2: return "CRAPS TWO#|";
    case 3: return "CRAPS THREE#|";
    case 12: return "CRAPS TWELVE#|";
    case 7: return after && before ? "WINNER SEVEN, PAY THE LINE#|" : "OUT SEVEN#|";
    case 11: return after && before ? "YO ELEVEN! WINNER ELEVEN#|" : "YO ELEVEN! ROLL IS ELEVEN#|";
    case 5: return !after && before ? "THE POINT IS FIVE#|" : "THE ROLL IS FIVE#|";
    case 9: return !after && before ? "THE POINT IS NINE#|" : "THE ROLL IS NINE#|";
    case 4:
      if (before) return hard ? "HARD FOUR THE POINT IS FOUR#|" : "EASY FOUR THE POINT IS FOUR#|";
      return hard ? "HARD FOUR#|" : "EASY FOUR#|";
    case 6:
      if (before) return hard ? "HARD SIX THE POINT IS SIX#|" : "EASY SIX THE POINT IS SIX#|";
      return hard ? "HARD SIX#|" : "EASY SIX#|";
    case 8:
      if (before) {
        return hard ? "HARD EIGHT THE POINT IS EIGHT#|" : "EASY EIGHT THE POINT IS EIGHT#|";
      }
      return hard ? "HARD EIGHT#|" : "EASY EIGHT#|";
    case 10:
      if (before) return hard ? "HARD TEN THE POINT IS TEN#|" : "EASY TEN THE POINT IS TEN#|";
      return hard ? "HARD TEN#|" : "EASY TEN#|";
    default: return "";
  }
}

// " $%.2f" of an amount in cents.
std::string DollarText(Cents cents) { return " $" + FormatCents2(cents); }

std::string WinText(const CrapsClientState& s) {
  if (wonList[0] == kListEnd) return "";
  std::string text =
      "TOTAL WIN:  " + DollarText(CentsFromDollars(s.winTotal)) + "   @    PLAYER WON";
  for (int k = 0; k < kBetListRoom && wonList[k] != kListEnd; ++k) {
    const int bet = wonList[k];
    if (bet < 0 || bet >= kBetCount) break;
    text += DollarText(CentsFromDollars(s.result[bet]) - CentsFromDollars(s.stake[bet]));
    text += " ON THE ";
    text += ScrollerBetCaption(bet);
    if (k + 1 < kBetListRoom && wonList[k + 1] != kListEnd) text += ",";
  }
  return text + "#|";
}

void CopyPanelBackground() {
  sheetDib.Blit(&scrollerDib, 0, 0, kPanelX, kPanelY, layout::kScrollerPanel.w,
                layout::kScrollerPanel.h, -1);
}

void RestorePanel() {
  screenBuffer.RestoreBackground(kPanelX, kPanelY, layout::kScrollerPanel.w,
                                 layout::kScrollerPanel.h);
}

uint8_t PixelOf(const CDib& dib, int x, int y, uint8_t fallback) {
  const uint8_t* p = dib.PixelAddress(x, y);
  return p ? *p : fallback;
}

// One glyph column c of character ch at dot column x of the panel bitmap.
void DrawGlyphColumn(char ch, int c, int x) {
  const int glyph = GlyphIndex(ch);
  for (int r = 0; r < 9; ++r) {
    if (uint8_t* p = scrollerDib.PixelAddress(x, 2 * r)) {
      *p = ScrollerFontCell(glyph, r, c) ? ledScroller.litColour : ledScroller.darkColour;
    }
  }
}

bool Drawable(char c) { return c != '\0' && c != '#'; }

}  // namespace

void ComposeScrollerText(int kind) {
  LedScrollerState& L = ledScroller;
  if (L.passRunning == 1) return;
  std::memset(L.text, 0, sizeof L.text);
  L.passRunning = 0;
  L.stopped = 0;
  std::string text;
  if (kind == 0 || kind == 20) {
    text = kWelcomeText;
  } else if (kind == 1 && crapsClient) {
    text = WinText(*crapsClient);
  } else if (kind == 2 && crapsClient) {
    text = RollCallText(*crapsClient);
  } else {
    L.stopped = 1;
  }
  std::snprintf(L.text, sizeof L.text, "%s", text.c_str());
}

void ResetScroller() {
  LedScrollerState& L = ledScroller;
  std::memset(L.text, 0, sizeof L.text);
  L.passRunning = 0;
  L.stopped = 0;
  CopyPanelBackground();
}

int StepScroller() {
  LedScrollerState& L = ledScroller;
  if (!ScrollerOn()) {
    L.passRunning = 0;
    return 0;
  }
  if (L.pauseFrames == 1) {
    L.pauseFrames = 0;
    RestorePanel();
    for (int16_t& c : L.column) --c;
  } else if (L.pauseFrames > 1) {
    --L.pauseFrames;
    return 0;
  }
  if (L.stopped == 1) return 0;

  bool take = true;
  if (L.passRunning == 0) {
    L.litColour = PixelOf(sheetDib, layout::kLedLitPoint.x, layout::kLedLitPoint.y, 0);
    L.darkColour =
        PixelOf(screenBuffer.background, layout::kLedDarkPoint.x, layout::kLedDarkPoint.y, 0);
    std::memset(L.window, 0, sizeof L.window);
    for (int16_t& c : L.column) c = 0;
    L.column[0] = 6;
    L.leaveColumn = 0;
    L.readPos = 0;
    L.pausePos = 0;
    L.passRunning = 1;
  } else if (L.column[0] != 5 && L.column[0] != 6) {
    for (int16_t& c : L.column) ++c;
    take = false;
  }

  if (take) {
    if (L.column[0] == 6) L.column[0] = 0;
    for (int k = kScrollerSlots - 1; k >= 1; --k) {
      L.window[k] = L.window[k - 1];
      L.column[k] = static_cast<int16_t>(L.column[k - 1] + (L.column[k - 1] > 0 ? 1 : 0));
    }
    L.column[0] = 0;
    // A NUL (an empty or unterminated text) and the end of the buffer read
    // as the end of the text with a stop, so nothing past the text is read.
    const bool atEnd =
        L.readPos < 0 || L.readPos >= kScrollerTextSize || L.text[L.readPos] == '\0';
    const char c = atEnd ? '#' : L.text[L.readPos];
    if (c == '#') {
      L.window[0] = '#';
    } else if (c == '@') {
      screenBuffer.DrawToBackground(kPanelX, kPanelY, &scrollerDib, 0, 0, scrollerDib.GetWidth(),
                                    scrollerDib.GetHeight(), -1);
      L.pausePos = L.readPos;
      L.text[L.readPos] = ' ';
      L.pauseFrames = kScrollerPauseFrames;
      return 0;
    } else {
      ++L.readPos;
      L.window[0] = c;
    }
    if (L.window[kScrollerSlots - 1] == '#') {
      const int next = L.readPos + 1;
      const char after = atEnd || next >= kScrollerTextSize ? '|' : L.text[next];
      if (after == '|') {
        L.stopped = 1;
      } else if (L.pausePos != 0) {
        L.text[L.pausePos] = '@';
        L.pausePos = 0;
      }
      L.readPos = 0;
      L.passRunning = 0;
      return 1;
    }
  }

  if (Drawable(L.window[0])) {
    const int shown = L.column[0] < 5 ? L.column[0] : 5;
    for (int c = 0; c <= shown; ++c) DrawGlyphColumn(L.window[0], c, 144 - 2 * (L.column[0] - c));
  }
  for (int k = 1; k < kScrollerSlots - 1; ++k) {
    if (!Drawable(L.window[k])) continue;
    for (int c = 0; c < 6; ++c) DrawGlyphColumn(L.window[k], c, 144 - 2 * L.column[k] + 2 * c);
  }
  if (Drawable(L.window[kScrollerSlots - 1])) {
    if (L.leaveColumn > 5) L.leaveColumn = 0;
    for (int c = L.leaveColumn; c <= 5; ++c) {
      DrawGlyphColumn(L.window[kScrollerSlots - 1], c, 2 * (c - L.leaveColumn));
    }
    ++L.leaveColumn;
  }
  screenBuffer.DrawSprite(kPanelX, kPanelY, &scrollerDib, 0, 0, scrollerDib.GetWidth(),
                          scrollerDib.GetHeight(), -1);
  return 0;
}

}  // namespace craps
