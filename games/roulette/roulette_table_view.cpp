// The table's view: text fields, chip piles, the payout, the last numbers,
// the chip marker and the wheel, drawn from the sprite sheet into the screen
// buffer's background.
#include "games/roulette/roulette_table_view.h"

#include <cstdio>
#include <span>

#include "games/roulette/roulette_client.h"
#include "games/roulette/roulette_layout.h"
#include "games/roulette/roulette_piles.h"
#include "games/roulette/roulette_wheel.h"
#include "shell/frame/app_setup.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/ui/status_line.h"

namespace roulette {

namespace layout = roulette_layout;

namespace {

void Restore(Rect r) { screenBuffer.RestoreBackground(r.x, r.y, r.w, r.h); }

void DrawSprite(Point at, Rect src) {
  screenBuffer.DrawToBackground(at.x, at.y, &sheetDib, src.x, src.y, src.w, src.h,
                                TransparentKey());
}

// Restores the strip first, otherwise the end of a longer old text would stay beside a shorter new
// one. The strip is one glyph high, so the text must fit on a single line.
void TextField(Point at, int width, const char* text) {
  Restore(Rect{at.x, at.y, width, layout::kFont.glyphHeight});
  DrawFontText(at.x, at.y, width, text);
}

void DrawBalance(double money) {
  char text[48];
  std::snprintf(text, sizeof text, "$%.2f", money);
  const Rect& r = layout::kBalance;
  TextField({r.x, r.y}, r.w, text);
}

void DrawTotalBet(double total) {
  char text[48];
  std::snprintf(text, sizeof text, "Total Bet $%.2f", total);
  TextField(layout::kTotalBetAt, layout::kTextFieldWidth, text);
}

void DrawPlayerWin(double win) {
  char text[48];
  if (win > 0) {
    std::snprintf(text, sizeof text, "Player wins $%.2f", win);
  } else {
    // With no win, the restore in TextField is what takes the previous amount off the table; the
    // blank only gives it something to write.
    std::snprintf(text, sizeof text, " ");
  }
  TextField(layout::kPlayerWinAt, layout::kTextFieldWidth, text);
}

void DrawNumberName(int32_t result) {
  TextField(layout::kNumberNameAt, layout::kTextFieldWidth, ResultName(result));
}

void DrawPile(int64_t dollars, Point at) {
  PileChip chips[kMaxShownChips];
  const int n = PileChips(dollars, at, chips);
  // Drawn in array order, so where chips overlap the later one covers the earlier.
  for (int i = 0; i < n; ++i) DrawSprite(chips[i].place, rouletteChips.sprites[chips[i].chip]);
}

void DrawPiles(const int32_t* bets, Rect clip) {
  CDib& bg = screenBuffer.background;
  // Keeps piles that reach past the area from being painted outside it. The clip takes right and
  // bottom edges, hence x + w and y + h.
  bg.SetClipRect(clip.x, clip.y, clip.x + clip.w, clip.y + clip.h);
  for (BetSpot spot : kPileOrder) {
    if (bets[spot] > 0) DrawPile(bets[spot], SpotPoint(spot));
  }
  // The background is shared with all other drawing here, which a clip left narrow would cut off.
  bg.SetClipRect(0, 0, kScreenWidth, kScreenHeight);
}

void DrawPayoutPile(int64_t dollars) { DrawPile(dollars, kPayoutPoint); }

// Draws over whatever is there, so the caller restores the row's place first where old glyphs may
// stand. A result out of range yields no glyphs and leaves the row empty.
void DrawHistoryRow(const int32_t* history, int row) {
  HistoryGlyph glyphs[5];
  const int n = HistoryGlyphs(history[row], glyphs);
  for (int i = 0; i < n; ++i) {
    DrawSprite(
        {layout::kHistorySlotX[glyphs[i].slot], layout::HistoryRowY(row)},
        Rect{glyphs[i].sheet.x, glyphs[i].sheet.y, layout::kGlyphWidth, layout::kGlyphHeight});
  }
}

void DrawHistory(const int32_t* history) {
  Restore(layout::kHistoryPanel);
  for (int row = 0; row < kHistorySize; ++row) DrawHistoryRow(history, row);
}

void ClearTable(const int32_t* history) {
  for (const Rect& r : kClearedAreas) Restore(r);
  // Must follow the restores, which would wipe any part of these rows lying inside the cleared
  // areas. Rows 0 to 7 are left as they stand.
  for (int row = 8; row < kHistorySize; ++row) DrawHistoryRow(history, row);
}

void ClearCloseUp() { Restore(layout::kCloseUpArea); }

// The chip where the marker was last drawn; it counts only while markerShown is true.
int markerChip = 0;
bool markerShown = false;

Rect MarkerArea(int chip) {
  const Point at = layout::kChipMarkerAt[chip];
  return Rect{at.x, at.y, layout::kChipMarker.w, layout::kChipMarker.h};
}

void HideChipMarker() {
  if (markerShown) Restore(MarkerArea(markerChip));
  markerShown = false;
}

void ShowChipMarker(int chip) {
  // Guards the index into kChipMarkerAt. A chip out of range returns before the hiding, so the
  // marker already shown stays.
  if (chip < 0 || chip >= kChipKinds) return;
  HideChipMarker();
  markerChip = chip;
  markerShown = true;
  DrawSprite(layout::kChipMarkerAt[chip], layout::kChipMarker);
}

// The marker at the selected chip again (the balance shown brings it back
// after a spin hid it).
void RedrawChipMarker() { ShowChipMarker(rouletteTable.selectedChip); }

}  // namespace

// Each is x, y, width, height. They join edge to edge: the first ends at y 111 where the second
// starts, and 86 + 255 = 341 is the left edge of the sixth.
const Rect kClearedAreas[7] = {{186, 0, 237, 111},  {156, 111, 454, 119}, {214, 66, 151, 45},
                               {86, 230, 255, 103}, {178, 333, 163, 60},  {341, 230, 297, 217},
                               {124, 333, 58, 21}};

// Returns how many entries of out are filled, at most two; the rest stay untouched. Slots 0 and 1
// take red digits, 1 and 2 the green zeros, 3 and 4 black digits. Black 17 gives 1 in slot 3 and 7
// in slot 4; red 1 gives a single glyph in slot 1.
int HistoryGlyphs(int32_t result, HistoryGlyph (&out)[5]) {
  using layout::Glyph;
  using layout::GlyphColour;
  if (result < 0 || result > kDoubleZeroResult) return 0;
  if (result == 0) {
    out[0] = {2, Glyph(GlyphColour::kGreen, 0)};
    return 1;
  }
  if (result == kDoubleZeroResult) {
    out[0] = {1, Glyph(GlyphColour::kGreen, 0)};
    out[1] = {2, Glyph(GlyphColour::kGreen, 0)};
    return 2;
  }
  // Red numbers stand on the left of the panel, black ones on the right.
  const bool red = IsRed(result);
  const GlyphColour colour = red ? GlyphColour::kRed : GlyphColour::kBlack;
  const int ones = red ? 1 : 4;
  if (result < 10) {
    out[0] = {ones, Glyph(colour, result)};
    return 1;
  }
  out[0] = {ones - 1, Glyph(colour, result / 10)};
  out[1] = {ones, Glyph(colour, result % 10)};
  return 2;
}

RouletteView TableRouletteView() {
  // Designated initialisers must keep the order in which RouletteView declares its members.
  return RouletteView{
      .drawBalance = DrawBalance,
      .drawTotalBet = DrawTotalBet,
      .drawPlayerWin = DrawPlayerWin,
      .drawNumberName = DrawNumberName,
      .restoreTable = Restore,
      .drawPiles = DrawPiles,
      .drawPayoutPile = DrawPayoutPile,
      .clearTable = ClearTable,
      .drawHistory = DrawHistory,
      .clearCloseUp = ClearCloseUp,
      .showChipMarker = ShowChipMarker,
      .hideChipMarker = HideChipMarker,
      .redrawChipMarker = RedrawChipMarker,
      .turnWheelIdle = TurnWheelIdle,
      .turnWheelTo = TurnWheelTo,
      .startCloseUp = StartCloseUp,
      .ballRun = BallRun,
  };
}

void InstallTableView() {
  rouletteView = TableRouletteView();
  wheelState = WheelState{};
  // Cleared without a restore, so the first ShowChipMarker does not restore a marker area left
  // from an earlier table.
  markerShown = false;
  markerChip = 0;
}

}  // namespace roulette
