// The machine's drawing: every picture is a rectangle of the sprite sheet
// drawn into the background layer (the coins of a shower are sprites of the
// frame), and "restore" puts the table picture back. Each step keeps its own
// counters; a step is called once per frame.
#include "games/slot/slot_machine_view.h"

#include <cstdio>
#include <cstring>

#include "games/slot/slot_client.h"
#include "games/slot/slot_layout.h"
#include "games/slot/slot_led_panel.h"
#include "games/slot/slot_money.h"
#include "games/slot/slot_rules.h"
#include "shell/audio/sound_play.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/options.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/kits/chip_values.h"
#include "shell/ui/button_table.h"

namespace slot {

namespace layout = slot_layout;
using layout::Point;
using layout::Rect;

namespace {

bool AnimationsOn() { return casinoCfg.animations != 0; }

// Writes into the background layer, so a picture stays from frame to frame until Restore or
// another Draw covers it; the steps can therefore let frames pass without redrawing.
void Draw(const Rect& source, int x, int y) {
  screenBuffer.DrawToBackground(x, y, &sheetDib, source.x, source.y, source.w, source.h, -1);
}
void DrawAt(Point source, int w, int h, int x, int y) {
  Draw(Rect{source.x, source.y, w, h}, x, y);
}
void Restore(const Rect& r) { screenBuffer.RestoreBackground(r.x, r.y, r.w, r.h); }

// ---- meters -------------------------------------------------------------------

void DrawMeter(const layout::MeterPlaces& meter, double coins) {
  Restore(meter.area);
  char text[16];
  MeterText(CoinsCents(coins), text, sizeof text);
  int place = 0;
  // Digits are placed from the right, so digitX[0] is the place of the last digit. For "12.50" the
  // 0, 5, 2 and 1 take places 0 to 3, while the point goes to its fixed spot and uses up no place.
  for (int i = static_cast<int>(std::strlen(text)) - 1; i >= 0; --i) {
    if (text[i] == '.') {
      Draw(layout::kDecimalPoint, meter.point.x, meter.point.y);
    } else if (place < 6) {
      Draw(layout::Digit(text[i] - '0'), meter.digitX[place++], meter.digitY);
    }
  }
}

void DrawBalance(double balance) {
  Restore(layout::kBalance);
  char text[32];
  std::snprintf(text, sizeof text, "$%.2f", balance);
  screenBuffer.DrawString(&sheetDib, statusFontTable, text, layout::kBalance.x, layout::kBalance.y,
                          StatusFontKey());
}

void DrawCreditMeter(double credits) { DrawMeter(layout::kCreditMeter, credits); }
void DrawWinMeter(double win) { DrawMeter(layout::kWinMeter, win); }

void HighlightBetColumn(int coins) {
  for (const Rect& column : layout::kBetColumn) Restore(column);
  if (coins >= 1 && coins <= 3) {
    const Rect& column = layout::kBetColumn[coins - 1];
    DrawAt(layout::kLitBetColumn[coins - 1], column.w, column.h, column.x, column.y);
  }
}

void DrawBetMeter(double bet) {
  Restore(layout::kBetMeterArea);
  // The meter has one digit: a bet outside 0..9 shows 0. HighlightBetColumn lights a column for 1
  // to 3 only, so 0 or 4 leaves the columns unlit.
  const int coins = bet >= 0 && bet <= 9 ? static_cast<int>(bet) : 0;
  Draw(layout::Digit(coins), layout::kBetDigitAt.x, layout::kBetDigitAt.y);
  HighlightBetColumn(coins);
}

// The lamp of the machine, and only the current machine's button showing its
// picture; a $2 machine (from the options file) marks none.
void ShowDenomination(double denomination) {
  const long long cents = static_cast<long long>(denomination * 100 + 0.5);
  Restore(layout::kLamp);
  if (cents == 25)
    DrawAt(layout::kQuarterLamp, layout::kLamp.w, layout::kLamp.h, layout::kLamp.x,
           layout::kLamp.y);
  if (cents == 500)
    DrawAt(layout::kFiveLamp, layout::kLamp.w, layout::kLamp.h, layout::kLamp.x, layout::kLamp.y);
  for (int i = 0; i < 3; ++i) {
    ButtonEntry* b = ButtonAtId(kFirstMachineButton + i);
    if (!b) continue;
    const bool current = cents == chips::kCoinValueCents[i];
    // Only a button whose kind must change is altered, so a second call with the same denomination
    // leaves kind and drawn as they are.
    if (current && b->kind != kButtonKeyed) {
      b->kind = kButtonKeyed;
      b->drawn = -1;
    } else if (!current && b->kind != kButtonHotSpot) {
      b->kind = kButtonHotSpot;
      screenBuffer.RestoreBackground(b->x, b->y, b->width, b->height);
    }
  }
  RedrawButtons();
}

// ---- reels ----------------------------------------------------------------------

int spinIndex[kReels] = {};

// Draws the current picture first and then moves the index on, so afterwards spinIndex names the
// next picture. StopReelStep tests the index in that advanced state.
void DrawSpinPicture(int reel) {
  const Point at = layout::kReelAt[reel];
  Draw(layout::SpinPicture(spinIndex[reel]), at.x, at.y);
  spinIndex[reel] = (spinIndex[reel] + 1) % layout::kSpinPictures;
}

void SpinReelStep(int reel) {
  if (reel >= 0 && reel < kReels) DrawSpinPicture(reel);
}

// Each call runs the reel on by one spin picture and returns 1 once it rests. An invalid reel or
// stop also returns 1, without drawing or sound, so a caller that waits for 1 cannot hang.
int StopReelStep(int reel, int stop) {
  if (reel < 0 || reel >= kReels || stop < 0 || stop >= kStops) return 1;
  DrawSpinPicture(reel);
  // Two spin pictures belong to each stop, hence the halving. For stop 4 the wanted half is 5: a
  // reel at index 8 draws pictures 8 and 9 and stops with the index at 10. The modulo sends the
  // last stop to half 0. With animations off the first call stops the reel at whatever index it
  // has.
  if (spinIndex[reel] / 2 != (stop + 1) % kStops && AnimationsOn()) return 0;
  PlaySoundFile(reel < 2 ? layout::kSpinsSound : layout::kStopSound, 0, kSoundEffect);
  const Point at = layout::kReelAt[reel];
  Draw(layout::StopPicture(stop), at.x, at.y);
  return 1;
}

// ---- pay row and title --------------------------------------------------------------

int blinkCounter = 0;
bool blinkRight = false;

void BlinkPayRowStep(int code) {
  if (code < 1 || code > 9) return;
  if (blinkCounter > 0) {
    --blinkCounter;
    return;
  }
  // One call draws and the next nine only count down, so the lit side changes every ten calls.
  blinkCounter = 9;
  const Rect lit = layout::PayRow(code, blinkRight);
  DrawAt(layout::LitPayRow(code, blinkRight), lit.w, lit.h, lit.x, lit.y);
  Restore(layout::PayRow(code, !blinkRight));
  blinkRight = !blinkRight;
}

void RestorePayPanels() {
  for (int code = 1; code <= 9; ++code) {
    Restore(layout::PayRow(code, false));
    Restore(layout::PayRow(code, true));
  }
}

int titleFrame = 0;

void LightLetter(int i, bool lit) {
  const int x = layout::kTitleLetterX[i];
  const Rect letter{x, layout::kTitle.y, layout::kTitleLetterX[i + 1] - x, layout::kTitle.h};
  if (lit) {
    DrawAt(Point{layout::kLitTitle.x + x - layout::kTitle.x, layout::kLitTitle.y}, letter.w,
           letter.h, letter.x, letter.y);
  } else {
    Restore(letter);
  }
}

// Lights the title's columns from `from` to `to` (relative to its left);
// the rest unlit.
void LightTitlePart(int from, int to) {
  Restore(layout::kTitle);
  if (to > from) {
    DrawAt(Point{layout::kLitTitle.x + from, layout::kLitTitle.y}, to - from, layout::kTitle.h,
           layout::kTitle.x + from, layout::kTitle.y);
  }
}

void TitleLightsStep(int mode) {
  const int t = titleFrame++;
  if (mode == 0) {
    // One letter every 5 frames: on from the left, then off from the right.
    constexpr int kCycle = 5 * 2 * layout::kTitleLetters;
    if (t % 5 != 0) return;
    const int step = (t % kCycle) / 5;
    if (step < layout::kTitleLetters) {
      LightLetter(step, true);
    } else {
      LightLetter(2 * layout::kTitleLetters - 1 - step, false);
    }
    return;
  }
  // The whole title: unlit, left part, all, right part, all.
  constexpr int kCycle = 60 + 60 + 1 + 60 + 60;
  // The cycle is 241 calls, and calls between the listed ones leave the last picture standing. The
  // left part shows for 60 calls, the whole title for the single call 120, the right part for 60
  // and the whole again for the last 60.
  const int at = t % kCycle;
  const int w = layout::kTitle.w, split = layout::kTitleSplit;
  if (at == 0) LightTitlePart(0, 0);
  if (at == 60) LightTitlePart(0, split);
  if (at == 120 || at == 181) LightTitlePart(0, w);
  if (at == 121) LightTitlePart(split, w);
}

// The flags decide only what is restored. The counters are reset in either case, so the next title
// run starts at frame 0 and the next pay-row blink draws on its first call.
void ClearHighlights(int titleLightsWereOn, int payRowWasBlinking) {
  if (titleLightsWereOn) Restore(layout::kTitleArea);
  if (payRowWasBlinking) RestorePayPanels();
  titleFrame = 0;
  blinkCounter = 0;
}

// ---- coins ------------------------------------------------------------------------

struct Shower {
  bool running = false;
  int counter = 1;  // the coins begun
  int picture = 0;  // of the first coin
  int chute = 0;
  int second = 3;  // the second coin's picture
  int secondChute = 0;
};
// Kept between calls and reset when the last coin has fallen, so a shower must be stepped to its
// end or the next one carries on from its middle.
Shower shower;

// The result differs from the chute given and stays within the six: 0 to 1, 1 to 2, 2 to 4, 3 to
// 4, 4 to 3, 5 to 2. A plain + 1 would take chute 5 past the last one.
int PairedChute(int chute) {
  switch (chute) {
    case 5: return 2;
    case 4: return 3;
    case 2: return 4;
    default: return chute + 1;
  }
}

void DrawCoin(int picture, int chute) {
  const Rect coin = layout::CoinPicture(picture);
  screenBuffer.DrawSprite(layout::kChuteX[chute], layout::kChuteY, &sheetDib, coin.x, coin.y,
                          coin.w, coin.h, TransparentKey());
}

int CoinPayoutStep(SlotClientState*, int coins, int mode) {
  const int code = slotMachine.winCode;
  // A win payout with code 1..6 drops coins in pairs and runs to 25 whatever the coins are. The
  // code is read again on each call, so it must not change until the shower ends.
  const bool pair = mode == kWinPayout && code >= 1 && code <= 6;
  int total = coins;
  if (pair) {
    total = 25;
  } else if (mode == kWinPayout) {
    total = coins < 150 ? coins : 150;
  } else {
    total = coins < 25 ? coins : 25;
  }
  if (total <= 0) return 1;
  if (!shower.running) {
    shower = Shower{};
    shower.running = true;
    shower.chute = Random() % 6;
    shower.secondChute = PairedChute(shower.chute);
  }
  DrawCoin(shower.picture, shower.chute);
  if (pair) {
    DrawCoin(shower.second, shower.secondChute);
    // The second coin begins at picture 3 and later restarts at 2, so with seven pictures its
    // first fall takes four calls and the later ones five, against seven for the first coin. Its
    // falls do not count towards the total.
    if (++shower.second == layout::kCoinPictures) {
      PlaySoundFile(layout::kCashSound, 0, kSoundEffect);
      shower.second = 2;
      shower.secondChute = PairedChute(shower.chute);
    }
  }
  if (++shower.picture < layout::kCoinPictures) return 0;
  PlaySoundFile(layout::kCashSound, 0, kSoundEffect);
  if (shower.counter >= total) {
    shower = Shower{};
    return 1;
  }
  ++shower.counter;
  shower.picture = 0;
  shower.chute = Random() % 6;
  return 0;
}

// ---- coin slot and lever ----------------------------------------------------------

int coinSlotFrame = 0;

int CoinInsertStep() {
  const int t = coinSlotFrame++;
  // Even calls draw and odd calls leave the picture standing, so each lasts two calls. The first
  // even call past the last picture restores the table and resets the counter; with eight pictures
  // that is call 17.
  if (t % 2 != 0) return 0;
  const int picture = t / 2;
  if (picture < layout::kCoinSlotPictures) {
    Draw(layout::CoinSlotPicture(picture), layout::kCoinSlotAt.x, layout::kCoinSlotAt.y);
    return 0;
  }
  Restore(layout::kCoinSlotRestore);
  coinSlotFrame = 0;
  return 1;
}

void DrawLeverAtRest() {
  Draw(layout::kLeverAtRest, layout::kLeverRestAt.x, layout::kLeverRestAt.y);
}

enum LeverLook { kUp, kHalf, kDown, kNone };
constexpr LeverLook kPull[9] = {kUp, kHalf, kDown, kNone, kHalf, kNone, kUp, kNone, kUp};
int leverFrame = 0;

int LeverPullStep() {
  const int t = leverFrame++;
  if (t % 2 != 0) return 0;
  const int step = t / 2;
  // The area is wiped before each step, so a kNone step shows no lever for two calls, and the
  // closing step has to draw the resting lever again.
  Restore(layout::kLeverArea);
  if (step >= 9) {
    DrawLeverAtRest();
    leverFrame = 0;
    return 1;
  }
  switch (kPull[step]) {
    case kUp: DrawLeverAtRest(); break;
    case kHalf: Draw(layout::kLeverHalf, layout::kLeverHalfAt.x, layout::kLeverHalfAt.y); break;
    case kDown: Draw(layout::kLeverDown, layout::kLeverDownAt.x, layout::kLeverDownAt.y); break;
    case kNone: break;
  }
  return 0;
}

}  // namespace

void MeterText(long long cents, char* text, int size) {
  if (cents < 0) cents = 0;
  // The limits keep the text to six digits, as many as DrawMeter has places: 999999 cents give
  // "9999.99", one cent more gives "10000", and 99999999 cents give "999999".
  if (cents >= 100000000LL) {
    std::snprintf(text, static_cast<size_t>(size), "999999");
  } else if (cents > 999999) {
    std::snprintf(text, static_cast<size_t>(size), "%lld", cents / 100);
  } else {
    std::snprintf(text, static_cast<size_t>(size), "%lld.%02lld", cents / 100, cents % 100);
  }
}

int ReelSpinIndex(int reel) { return reel >= 0 && reel < kReels ? spinIndex[reel] : 0; }

void DrawRandomReels() {
  for (int reel = 0; reel < kReels; ++reel) {
    const int i = static_cast<int>(static_cast<double>(Random()) / 32767.0 * 22);
    spinIndex[reel] = i % layout::kSpinPictures;
    const Point at = layout::kReelAt[reel];
    Draw(layout::StopPicture(i / 3), at.x, at.y);
  }
}

// Entries not set here or by UseLedPanel keep what FirstSlotView gave them. The steps hold their
// counters outside the view, so all views made here share one set of them.
SlotView MachineSlotView() {
  SlotView view = FirstSlotView();
  view.drawBalance = DrawBalance;
  view.drawCreditMeter = DrawCreditMeter;
  view.drawWinMeter = DrawWinMeter;
  view.drawBetMeter = DrawBetMeter;
  view.showDenomination = ShowDenomination;
  view.spinReelStep = SpinReelStep;
  view.stopReelStep = StopReelStep;
  view.blinkPayRowStep = BlinkPayRowStep;
  view.clearHighlights = ClearHighlights;
  view.titleLightsStep = TitleLightsStep;
  view.coinPayoutStep = CoinPayoutStep;
  view.coinInsertStep = CoinInsertStep;
  view.leverPullStep = LeverPullStep;
  view.drawLeverAtRest = DrawLeverAtRest;
  UseLedPanel(&view);
  return view;
}

}  // namespace slot
