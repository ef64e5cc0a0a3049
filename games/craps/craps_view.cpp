#include "games/craps/craps_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "games/craps/craps_chips.h"
#include "games/craps/craps_client.h"
#include "games/craps/craps_layout.h"
#include "games/craps/craps_options.h"
#include "games/craps/craps_rules.h"
#include "shell/app_setup.h"
#include "shell/button_table.h"
#include "shell/money.h"
#include "shell/options.h"
#include "shell/screen_buffer.h"
#include "shell/table_kit.h"

namespace layout = craps_layout;

namespace craps {

namespace {

int Key() { return transparentColour | 0x1000000; }

Cents ToCents(float dollars) {
  if (!std::isfinite(dollars)) return 0;
  return std::llround(static_cast<double>(dollars) * 100.0);
}

void DrawSheetRect(int x, int y, const layout::Rect& r) {
  screenBuffer.DrawToBackground(x, y, &sheetDib, r.x, r.y, r.w, r.h, Key());
}

}  // namespace

bool AnimationsOn() { return casinoCfg.animations == 1; }

// ===========================================================================
// Work bitmaps
// ===========================================================================

CDib scrollerDib;

int CreateCrapsWorkDibs() {
  const int flying = flyingChipDib.Create(24, 64);
  const int scroller =
      scrollerDib.Create(layout::kScrollerPanel.w, layout::kScrollerPanel.h);
  return flying && scroller ? 1 : 0;
}

// The work bitmaps hold palette indices copied from the remapped sheet, so
// there is nothing to map.
int RemapCrapsWorkDibs() { return 1; }

void FillCrapsWorkDibs(int colour) {
  flyingChipDib.Fill(0, 0, flyingChipDib.GetWidth(), flyingChipDib.GetHeight(), colour & 0xFF);
}

void FreeCrapsWorkDibs() {
  flyingChipDib.Free();
  scrollerDib.Free();
}

// ===========================================================================
// Bet spots
// ===========================================================================

namespace {

// Bet index by button id (-1: no bet spot).
constexpr int kBetByButton[67] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  // 0..10
    0,  1,  2,  4,  17,                          // 11..15
    30, 31, 32,                                  // 16..18
    33, 34, 35, 36, 37, 38,                      // 19..24 Place Win
    39, 40, 41, 42, 43, 44,                      // 25..30 Place Loose
    11, 12, 13, 14, 15, 16,                      // 31..36 Come Point Odds
    24, 25, 26, 27, 28, 29,                      // 37..42 Don't Come Point Odds
    57, 58, 59, 60, 61,                          // 43..47
    62, 63, 64, 65, 66,                          // 48..52
    -1,                                          // 53 info menu
    51, 52, 53, 54, 55, 56,                      // 54..59 Lay
    45, 46, 47, 48, 49, 50,                      // 60..65 Buy
    3,                                           // 66 Don't Pass Odds
};

// Whether a bet's spot takes chips in the current phase.
bool SpotEnabled(const CrapsClientState& s, int bet) {
  const bool comeOut = s.comeOut == 1;
  const Cents minBet = CentsFromDollars(s.minBet);
  auto standsAtMinimum = [&](int base) {
    const Cents c = ToCents(s.stake[base]);
    return s.stake[base] != 0.0f && c >= minBet;
  };
  switch (bet) {
    case kPassline: return comeOut;
    case kPasslineOdds: return !comeOut && standsAtMinimum(kPassline);
    case kDontPass: return comeOut || s.stake[kDontPass] != 0.0f;
    case kDontPassOdds: return !comeOut && standsAtMinimum(kDontPass);
    case kComeBet:
    case kDontComeBet: return !comeOut;
    default: break;
  }
  if (bet >= kComePointOdds4 && bet < kComePointOdds4 + 6) return s.stake[bet - 6] != 0.0f;
  if (bet >= kDontComePointOdds4 && bet < kDontComePointOdds4 + 6) {
    return s.stake[bet - 6] != 0.0f;
  }
  return true;
}

}  // namespace

int BetOfButton(int id) { return id >= 0 && id < 67 ? kBetByButton[id] : -1; }

int ButtonOfBet(int bet) {
  for (int id = 0; id < 67; ++id) {
    if (kBetByButton[id] == bet && bet >= 0) return id;
  }
  return 0;
}

void UpdateBetSpotButtons() {
  const CrapsClientState* s = crapsClient;
  if (!s) return;
  for (int id = 0; id < 67; ++id) {
    const int bet = kBetByButton[id];
    if (bet < 0) continue;
    if (ButtonEntry* b = ButtonAtId(id)) b->enabled = SpotEnabled(*s, bet) ? 1 : 0;
  }
  RedrawButtons();
}

// ===========================================================================
// LED scroller
// ===========================================================================

LedScrollerState ledScroller = {};

namespace {

constexpr int kPanelX = 336, kPanelY = 26;
constexpr int kPauseFrames = 150;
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
  std::string text = "TOTAL WIN:  " + DollarText(ToCents(s.winTotal)) + "   @    PLAYER WON";
  for (int k = 0; k < kBetListRoom && wonList[k] != kListEnd; ++k) {
    const int bet = wonList[k];
    if (bet < 0 || bet >= kBetCount) break;
    text += DollarText(ToCents(s.result[bet]) - ToCents(s.stake[bet]));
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
    // The end of the buffer reads as the end of the text with a stop.
    const bool atEnd = L.readPos < 0 || L.readPos >= kScrollerTextSize;
    const char c = atEnd ? '#' : L.text[L.readPos];
    if (c == '#') {
      L.window[0] = '#';
    } else if (c == '@') {
      screenBuffer.DrawToBackground(kPanelX, kPanelY, &scrollerDib, 0, 0, scrollerDib.GetWidth(),
                                    scrollerDib.GetHeight(), -1);
      L.pausePos = L.readPos;
      L.text[L.readPos] = ' ';
      L.pauseFrames = kPauseFrames;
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

// ===========================================================================
// Settlement
// ===========================================================================

int wonList[kBetListRoom] = {kListEnd};
int lostList[kBetListRoom] = {kListEnd};

namespace {

constexpr int kPileArea[4] = {358, 356, 90, 100};
constexpr int kPilePlace[3][2] = {{410, 427}, {388, 419}, {432, 435}};

// The come point and don't-come point bets of a dice sum (-1 for none).
int ComePointOfSum(int sum) {
  for (int k = 0; k < 6; ++k) {
    if (kBoxNumbers[k] == sum) return kComePoint4 + k;
  }
  return -1;
}

void EraseStack(CrapsClientState* s, int bet) {
  EraseChipStack(s->stake, bet, &s->erasedHeight);
  if (s->point != 0) DrawPuckOn(s->point);
}

// Every listed bet's stack comes off the table.
void ClearListed(CrapsClientState* s, const int* list) {
  for (int k = 0; k < kBetListRoom && list[k] != kListEnd; ++k) {
    const int bet = list[k];
    if (bet < 0 || bet >= kBetCount) break;
    EraseStack(s, bet);
    s->stake[bet] = 0;
  }
}

// Every stack on the table comes off (the player leaves).
void ClearAllStakes(CrapsClientState* s) {
  for (int bet = 0; bet < kBetCount; ++bet) {
    if (s->stake[bet] == 0.0f) continue;
    EraseStack(s, bet);
    s->stake[bet] = 0;
  }
  DrawAllChipStacks(0);
}

// A come or don't-come bet moves whole onto its number.
int MoveBet(int from, int amount, int target, int firstTarget) {
  CrapsClientState* s = crapsClient;
  if (!s || amount == 0) return 1;
  if (target < firstTarget || target >= firstTarget + 6) return 1;
  EraseChipStack(s->stake, from, &s->erasedHeight);  // with the stake it had
  s->stake[target] = static_cast<float>(amount);
  s->stake[from] = 0;
  DrawAllChipStacks(1);
  return 1;
}

}  // namespace

void DrawWinningsPile(float total) {
  screenBuffer.RestoreBackground(kPileArea[0], kPileArea[1], kPileArea[2], kPileArea[3]);
  const Cents t = ToCents(total);
  const Cents kStack = 5000 * 100;
  if (t <= 0 || t >= 4 * kStack) return;
  Cents amounts[3] = {t, 0, 0};
  if (t >= 2 * kStack) {
    amounts[0] = kStack;
    amounts[1] = kStack;
    amounts[2] = t - 2 * kStack;
  } else if (t >= kStack) {
    amounts[0] = kStack;
    amounts[1] = t - kStack;
  }
  for (int k = 0; k < 3; ++k) {
    if (amounts[k] <= 0) continue;
    DrawChipStack(static_cast<float>(static_cast<double>(amounts[k]) / 100.0), kPilePlace[k][0],
                  kPilePlace[k][1], kSpotCount);
  }
}

void SettleTable() {
  CrapsClientState* s = crapsClient;
  if (!s) return;
  s->comeMoveAmount = s->comeMoveSpot = s->dontComeMoveAmount = s->dontComeMoveSpot = 0;
  int won = 0, lost = 0;
  Cents winTotal = 0;
  Cents lossTotal = ToCents(s->lossTotal);
  Cents money = CentsFromDollars(s->money);
  const int sum = s->die1 + s->die2;
  for (int bet = 0; bet < kBetCount; ++bet) {
    const float r = s->result[bet];
    if ((bet == kComeBet || bet == kDontComeBet) && r == -1.0f) {
      const int point = ComePointOfSum(sum);
      if (point < 0) continue;
      const int amount = static_cast<int>(std::min(s->stake[bet], 1e9f));
      if (bet == kComeBet) {
        s->comeMoveAmount = amount;
        s->comeMoveSpot = point;
      } else {
        s->dontComeMoveAmount = amount;
        s->dontComeMoveSpot = point - kComePoint4 + kDontComePoint4;
      }
      s->result[bet] = 0;
    } else if (r == -2.0f) {
      lostList[lost++] = bet;
      lossTotal += ToCents(s->stake[bet]);
    } else if (r == -3.0f) {
      wonList[won++] = bet;
      s->result[bet] = s->stake[bet];
    } else if (r > 0) {
      winTotal += ToCents(r);
      money -= ToCents(s->stake[bet]);
      wonList[won++] = bet;
    }
  }
  wonList[won] = kListEnd;
  lostList[lost] = kListEnd;
  s->winTotal = static_cast<float>(static_cast<double>(winTotal) / 100.0);
  s->lossTotal = static_cast<float>(static_cast<double>(lossTotal) / 100.0);
  s->money = static_cast<double>(money) / 100.0;
  if (s->point != 0) DrawPuckOn(s->point);
  if (sum == 7) DrawPuckOff();
  DrawAllChipStacks(0);
}

// The animated forms of the settlement steps come with the table animations;
// until then each step does its whole work at once, as with animations off.
int TakeLosersStep() {
  CrapsClientState* s = crapsClient;
  if (!s || lostList[0] == kListEnd) return 1;
  ClearListed(s, lostList);
  DrawAllChipStacks(0);
  return 1;
}

int PayWinnersStep() {
  CrapsClientState* s = crapsClient;
  if (!s || wonList[0] == kListEnd) return 1;
  ClearListed(s, wonList);
  DrawWinningsPile(s->winTotal);
  DrawAllChipStacks(0);
  return 1;
}

int ComeBetMoveStep(int amount, int target) {
  return MoveBet(kComeBet, amount, target, kComePoint4);
}

int DontComeMoveStep(int amount, int target) {
  return MoveBet(kDontComeBet, amount, target, kDontComePoint4);
}

int ReturnBetsStep() {
  if (crapsClient) ClearAllStakes(crapsClient);
  return 1;
}

int CollectBetsQuitStep() {
  if (crapsClient) ClearAllStakes(crapsClient);
  return 1;
}

// ===========================================================================
// Puck
// ===========================================================================

namespace {

// The box index of a point (0 home, 1..6 for 4, 5, 6, 8, 9, 10), -1 for none.
int BoxOfPoint(int point) {
  for (int k = 0; k < 7; ++k) {
    if (layout::kPuckBoxPoint[k] == point) return k;
  }
  return -1;
}

// puckPoint keeps the point minus 1 (0 at home).
int BoxOfPuckPoint(int puckPoint) {
  const int box = puckPoint == 0 ? 0 : BoxOfPoint(puckPoint + 1);
  return box < 0 ? 0 : box;
}

void DrawPuckAt(int box, const layout::Rect& face) {
  const layout::Point& at = layout::kPuckBox[box];
  DrawSheetRect(at.x, at.y, face);
}

}  // namespace

void DrawPuckOff() { DrawPuckAt(0, layout::kPuckOff); }

void DrawPuckOn(int point) {
  const int box = BoxOfPoint(point);
  if (box > 0) DrawPuckAt(box, layout::kPuckOn);
}

int PuckMoveStep(int point, int comeOut) {
  CrapsClientState* s = crapsClient;
  if (!s || s->puckPhase == comeOut) return 1;
  if (s->point != 0) showWorkingMarkers = 0;
  const int target = point != 0 ? BoxOfPoint(point) : 0;
  if (target < 0) return 1;
  const layout::Point& from = layout::kPuckBox[BoxOfPuckPoint(s->puckPoint)];
  screenBuffer.RestoreBackground(from.x, from.y, layout::kPuckOn.w, layout::kPuckOn.h);
  // The slide comes with the table animations; the puck lands at once.
  DrawPuckAt(target, target != 0 ? layout::kPuckOn : layout::kPuckOff);
  s->puckPhase = comeOut;
  s->puckPoint = point != 0 ? point - 1 : 0;
  EraseChipStack(s->stake, kPassline, &s->erasedHeight);
  DrawAllChipStacks(1);
  return 1;
}

// ===========================================================================
// Dice and stick
// ===========================================================================

int32_t diceOnTable = 0;

namespace {

struct Place {
  int x, y;
};
Place dieAPlace{0, 0}, dieBPlace{0, 0};
bool throwAToggle = false;

constexpr int kFaceW = 25, kFaceH = 32;

bool ValidDie(int d) { return d >= 1 && d <= 6; }

void EraseRestingDie(const Place& p) {
  screenBuffer.RestoreBackground(p.x, p.y, kFaceW, kFaceH);
  screenBuffer.RestoreBackground(p.x - 5, p.y + 5, kFaceW, kFaceH);
}

void DrawRestingDie(const Place& p, int value) {
  if (!ValidDie(value)) return;
  DrawSheetRect(p.x - 5, p.y + 5, layout::kRestingShadow[value - 1]);
  DrawSheetRect(p.x, p.y, layout::kRestingDie[value - 1]);
}

int Big6Height() { return chipSpot[kBig6].height; }

bool Near(const Place& a, const Place& b, int distance) {
  return std::abs(a.x - b.x) < distance || std::abs(a.y - b.y) < distance;
}

Place RandomPlace(int x, int y, int rangeX, int rangeY) {
  const int dx = Random() % rangeX;
  const int dy = Random() % rangeY;
  return Place{x + dx, y + dy};
}

// Where each die of each throw comes to rest.
Place LandingA(int throwKind, const CrapsClientState& s) {
  if (throwKind == 0) {
    Place p{98, 86};
    if (Big6Height() <= 5) {
      for (int tries = 0; tries < 100; ++tries) {
        throwAToggle = !throwAToggle;
        p = throwAToggle ? RandomPlace(112, 164, 100, 44) : RandomPlace(52, 98, 85, 55);
        const bool inBigArea = p.x >= 62 && p.x <= 136 && p.y >= 161 && p.y <= 245;
        if (!inBigArea) break;
      }
    }
    static constexpr int kUpperLeft[9] = {5, 11, 17, 18, 24, 33, 39, 45, 51};
    for (int bet : kUpperLeft) {
      if (s.stake[bet] != 0.0f) return Place{150, 175};
    }
    return p;
  }
  if (throwKind == 1) {
    const Place p = RandomPlace(84, 68, 35, 80);
    return Big6Height() > 5 ? Place{98, 86} : p;
  }
  return RandomPlace(71, 85, 20, 20);
}

Place LandingB(int throwKind, const Place& a) {
  if (throwKind == 0) {
    const Place p = RandomPlace(112, 211, 107, 92);
    return Near(p, a, 20) ? Place{117, 286} : p;
  }
  if (throwKind == 1) {
    const Place p = RandomPlace(27, 212, 20, 20);
    return Near(p, a, 15) ? Place{27, 212} : p;
  }
  const Place p = RandomPlace(112, 141, 20, 20);
  return Near(p, a, 15) ? Place{112, 141} : p;
}

// One throw, done at once: the last roll's faces come off the table; with
// animations off no dice are left on the table, else both dice land at
// their places for this throw.
int ThrowAtOnce(int throwKind) {
  CrapsClientState* s = crapsClient;
  if (diceOnTable) {
    EraseRestingDie(dieAPlace);
    EraseRestingDie(dieBPlace);
    DrawAllChipStacks(1);
  }
  if (!AnimationsOn() || !s) {
    diceOnTable = 0;
    return 1;
  }
  dieAPlace = LandingA(throwKind, *s);
  dieBPlace = LandingB(throwKind, dieAPlace);
  diceOnTable = 1;
  DrawRestingDie(dieAPlace, s->die1);
  DrawRestingDie(dieBPlace, s->die2);
  return 1;
}

}  // namespace

int ThrowDiceStepA() { return ThrowAtOnce(0); }
int ThrowDiceStepB() { return ThrowAtOnce(1); }
int ThrowDiceStepC() { return ThrowAtOnce(2); }

void DrawRollDice(const int32_t* dice) {
  if (!dice) return;
  for (int k = 0; k < 2; ++k) {
    if (!ValidDie(dice[k])) continue;
    DrawSheetRect(layout::kBigDieAt[k].x, layout::kBigDieAt[k].y, layout::kBigDie[dice[k] - 1]);
  }
}

void RedrawDiceOnTable() {
  const CrapsClientState* s = crapsClient;
  if (!diceOnTable || !s) return;
  DrawRestingDie(dieAPlace, s->die1);
  DrawRestingDie(dieBPlace, s->die2);
}

// The stick's pass comes with the table animations; done at once it takes
// both dice off the table. The flag stays set, so the next throw's erase
// finds nothing left.
int StickCollectStep() {
  if (!AnimationsOn() || !diceOnTable) return 1;
  EraseRestingDie(dieBPlace);
  EraseRestingDie(dieAPlace);
  return 1;
}

}  // namespace craps
