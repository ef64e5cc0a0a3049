/*
 * Decides which bet buttons accept chips and supplies the sprite and work-bitmap helpers that the
 * table's moving pictures share. One constant table ties button ids to bet indices: it is indexed
 * to go from button to bet and searched to go back. UpdateBetSpotButtons walks it, tests each bet
 * against the current client record, stores the answer in the shell's button entries and then has
 * the buttons redrawn.
 */
#include "games/craps/craps_view.h"

#include "games/craps/craps_chips.h"
#include "games/craps/craps_client.h"
#include "games/craps/craps_rules.h"
#include "shell/frame/app_setup.h"
#include "shell/ui/button_table.h"
#include "shell/frame/options.h"
#include "shell/graphics/palette.h"
#include "shell/graphics/screen_buffer.h"

namespace layout = craps_layout;

namespace craps {

bool AnimationsOn() { return casinoCfg.animations == 1; }

void ResetViewSteps() {
  ResetSettlementSteps();
  ResetPuckSlide();
  ResetDiceAndStick();
}

int SpriteKey() { return TransparentKey(); }

void DrawSheetToBackground(int x, int y, const layout::Rect& sprite) {
  screenBuffer.DrawToBackground(x, y, &sheetDib, sprite.x, sprite.y, sprite.w, sprite.h,
                                SpriteKey());
}

void DrawSheetSprite(int x, int y, const layout::Rect& sprite) {
  screenBuffer.DrawSprite(x, y, &sheetDib, sprite.x, sprite.y, sprite.w, sprite.h, SpriteKey());
}

// Divides in double and narrows once at the end: 1250 cents gives 12.5f.
float DollarsOfCents(Cents cents) { return static_cast<float>(static_cast<double>(cents) / 100.0); }

// ===========================================================================
// Work bitmaps
// ===========================================================================

int CreateCrapsWorkDibs() {
  // Both bitmaps are attempted before the results are tested, so a failure of the first does not
  // skip the second.
  const int flying = flyingChipDib.Create(24, 64);
  const int scroller = scrollerDib.Create(layout::kScrollerPanel.w, layout::kScrollerPanel.h);
  return flying && scroller ? 1 : 0;
}

// The flying stack is mapped onto the palette like the sheet; the scroller
// picture is drawn with palette indices only and is not mapped.
int RemapCrapsWorkDibs() { return flyingChipDib.MapToPalette(palette.handle); }

void FillCrapsWorkDibs(int colour) {
  flyingChipDib.Fill(0, 0, flyingChipDib.GetWidth(), flyingChipDib.GetHeight(), colour & 0xFF);
  scrollerDib.Fill(0, 0, scrollerDib.GetWidth(), scrollerDib.GetHeight(), colour & 0xFF);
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
    const Cents c = CentsFromDollars(s.stake[base]);
    // Amounts are compared in whole cents. The zero test matters when the minimum is 0, where an
    // empty stake would otherwise pass.
    return s.stake[base] != 0.0f && c >= minBet;
  };
  switch (bet) {
    case kPassline: return comeOut;
    case kPasslineOdds: return !comeOut && standsAtMinimum(kPassline);
    // A Don't Pass with a stake stays enabled on a point, because its button must still accept the
    // right press that takes it down.
    case kDontPass: return comeOut || s.stake[kDontPass] != 0.0f;
    case kDontPassOdds: return !comeOut && standsAtMinimum(kDontPass);
    case kComeBet:
    case kDontComeBet: return !comeOut;
    default: break;
  }
  // Each odds bet lies six places above its come point: bet 13 reads stake 7. Unlike the line
  // odds, a stake of any size opens it.
  if (bet >= kComePointOdds4 && bet < kComePointOdds4 + 6) return s.stake[bet - 6] != 0.0f;
  if (bet >= kDontComePointOdds4 && bet < kDontComePointOdds4 + 6) {
    return s.stake[bet - 6] != 0.0f;
  }
  // The remaining bets, such as the Field, are open in both phases.
  return true;
}

}  // namespace

int BetOfButton(int id) { return id >= 0 && id < 67 ? kBetByButton[id] : -1; }

int ButtonOfBet(int bet) {
  // Returns 0 when the search fails, which works because id 0 is no button. Bet 5, for instance,
  // is not in the table.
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
    // Chip, menu and other buttons without a bet keep the enabled state they have.
    if (bet < 0) continue;
    if (ButtonEntry* b = ButtonAtId(id)) b->enabled = SpotEnabled(*s, bet) ? 1 : 0;
  }
  RedrawButtons();
}

}  // namespace craps
