/*
 * Draws the machine's displays and moves their animations on by one step a frame. The client
 * protocol comes in through the function table that MachineView fills and InstallMachineView puts
 * in videoPokerView, while the frame calls MachineFrameSteps. Both sides meet in the file-level
 * counters below: a request such as StartCoinFall or ClearHand sets a counter or position, and the
 * step functions draw from it until it reaches its end value. Card turns differ in that their
 * positions live in the client state, and FlipStep is advanced by its caller, not by
 * MachineFrameSteps.
 */
#include "games/video_poker/video_poker_machine.h"

#include <cstdio>

#include "games/video_poker/video_poker_client.h"
#include "games/video_poker/video_poker_flip.h"
#include "games/video_poker/video_poker_layout.h"
#include "shell/audio/sound_play.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/options.h"
#include "shell/graphics/screen_buffer.h"

namespace video_poker {

namespace L = video_poker_layout;

namespace {

// A flip position grows by this much a frame; a card at kFlat lies flat.
constexpr int32_t kFlipStep = 40;
// Follows from the step and the jump in StepCard: 40 to 240 show the old side (6 frames), 280
// jumps to 792, 792 to 992 show the new side (6 frames), and 1032 is the 13th frame, drawn flat.
constexpr int32_t kFlat = 1032;
// Each further card starts this far below zero, so it waits 200 / 40 = 5 frames longer than the
// one before.
constexpr int32_t kStagger = 200;

// ---- state of the displays ------------------------------------------------

int32_t litColumn = 0;   // coins whose pay-table column is lit
int32_t blinkRow = 0;    // won class whose row blinks
int32_t blinkCount = 0;  // frames left of the blink, 0: still
bool rowLit = false;
Cents shownCoinValue = 0;

bool turnDownRunning = false;
bool turnDownSoundOn = false;
bool flipSoundOn = false;

int32_t signFrame = -1;  // the sign frame shown (-1: none yet)
int32_t signCountdown = 0;
// Start and end share one test: setting the index to 0 starts a run, and an index at the table's
// size means nothing is running. cashFrame works the same way.
int32_t coinPoint = L::kCoinFall.size();  // the next point of the fall; past the end: no fall
int32_t cashFrame = L::kCashFrames;       // the next tray frame; past the end: still

bool Animations() { return casinoCfg.animations != 0; }

const CDib* Sheet() { return &sheetDib; }

// Callers pass key -1 for pictures that fill their whole rectangle and transparentColour for
// shaped ones such as the lamp and the HELD mark.
void ToBackground(L::Point at, L::Rect src, int key) {
  screenBuffer.DrawToBackground(at.x, at.y, Sheet(), src.x, src.y, src.w, src.h, key);
}

void Restore(L::Rect r) { screenBuffer.RestoreBackground(r.x, r.y, r.w, r.h); }

// ---- meters -------------------------------------------------------------------

int MeterTextWidth(const char* text) {
  int used = 0;
  // Each glyph takes its own width plus one pixel of spacing. "$999999.99" is 9 x 6 + 4 = 58
  // pixels, within the balance meter's 60.
  for (; *text != '\0'; ++text)
    used += L::kMeterFont.GlyphWidth(static_cast<unsigned char>(*text)) + 1;
  return used;
}

void DrawMeter(L::Rect field, Cents amount) {
  const std::string text = MeterText(amount, field.w);
  // The old text must go first, since a shorter new text would leave its last digits standing.
  Restore(field);
  screenBuffer.DrawString(Sheet(), L::kMeterFontTable.data(), text.c_str(), field.x, field.y,
                          statusFontKey);
}

// ---- pay table ----------------------------------------------------------------

void LightCell(L::Rect cell, bool lit) {
  const L::Rect at = L::OnScreen(cell);
  if (lit) {
    ToBackground({at.x, at.y}, {L::LitSource(cell).x, L::LitSource(cell).y, cell.w, cell.h}, -1);
  } else {
    Restore(at);
  }
}

void SetColumn(int32_t coins) {
  // The old column goes dark before the new one is lit because columns 4 and 5 share three pixels
  // (x 288 to 290). In the other order the restore would cut into the new light.
  if (litColumn >= 1 && litColumn <= kMaxCoins) LightCell(L::kPayColumns[litColumn - 1], false);
  litColumn = coins >= 1 && coins <= kMaxCoins ? coins : 0;
  if (litColumn) LightCell(L::kPayColumns[litColumn - 1], true);
}

void SetRowLit(bool lit) {
  if (blinkRow < 1 || blinkRow > static_cast<int32_t>(L::kPayRows.size())) return;
  if (lit == rowLit) return;
  rowLit = lit;
  LightCell(L::kPayRows[blinkRow - 1], lit);
}

// Column of the coins (none for 0); row of the won class (none for 0, -1
// leaves it as it is), blinking.
void PayTableHighlight(int32_t coins, int32_t wonClass) {
  SetColumn(coins);
  if (wonClass < 0) return;
  // Must run before blinkRow changes: SetRowLit finds the cell to darken through blinkRow, so the
  // old row would otherwise stay lit.
  SetRowLit(false);
  blinkRow = wonClass >= 1 && wonClass <= 9 ? wonClass : 0;
  blinkCount = blinkRow ? L::kPayRowBlink : 0;
  if (blinkRow) SetRowLit(true);
}

void PayTableBlinkStep() {
  if (blinkCount <= 0) return;
  --blinkCount;
  // From 50 the count runs 49 to 26 lit, leaves the row as it is at 25, and runs 24 to 1 dark. At
  // 1 it is set back to 50, so a full blink is 49 steps, 25 lit and 24 dark.
  if (blinkCount > L::kPayRowBlink / 2) {
    SetRowLit(true);
  } else if (blinkCount < L::kPayRowBlink / 2) {
    SetRowLit(false);
  }
  if (blinkCount <= 1) blinkCount = L::kPayRowBlink;
}

// ---- coin value lamp ------------------------------------------------------------

int CoinValueIndex(Cents value) {
  if (value == 25) return 0;
  if (value == 100) return 1;
  if (value == 500) return 2;
  return -1;
}

void ShowCoinValue(Cents value) {
  const L::Rect lamp = L::kCoinValueLamp;
  // The value shown before tells which lamp to put out. A value without a button has index -1, so
  // it lights no lamp and needs none restored later.
  if (const int old = CoinValueIndex(shownCoinValue); old >= 0) {
    Restore({L::CoinValueLampAt(old).x, L::CoinValueLampAt(old).y, lamp.w, lamp.h});
  }
  shownCoinValue = value;
  if (const int now = CoinValueIndex(value); now >= 0) {
    ToBackground(L::CoinValueLampAt(now), lamp, transparentColour);
  }
}

// ---- cards ----------------------------------------------------------------------

bool HoldsCard(const HeldCard& c) { return IsDeckCard(c.card); }

L::Point SheetOf(const HeldCard& c, bool back) {
  // Entry 0 of the table serves as the back, so an empty place looks like a card lying face down.
  if (back || !HoldsCard(c)) return L::kCardSheet[0];
  return L::kCardSheet[card_sheet::SuitValueEntry(c.card.suit, c.card.value)];
}

void DrawBackFlat(int i) {
  const L::Rect place = L::CardPlace(i);
  ToBackground({place.x, place.y}, {L::kCardBack.x, L::kCardBack.y, place.w, place.h}, -1);
}

void FlipSound(bool* on, bool want) {
  // Acts only on a change, so the steps can ask for the sound every frame without starting it
  // again.
  if (want == *on) return;
  *on = want;
  if (want) {
    PlayEffectSound(L::kFlipSound, true);
  } else {
    PlayEffectSound(nullptr);
  }
}

// Which sides a flip shows and whether the new side shows while it turns.
struct FlipSides {
  bool oldBack;         // the side shown first is the back
  // Only the frame that jumps from 280 to 792 looks at this flag; the frames from 832 on draw the
  // new side either way.
  bool newSideTurning;  // the new side is drawn turned (not in the old hand's turn-down)
};

// One card's step: its position grows and the card is drawn as the position
// says. The final picture at kFlat is drawFlat.
void StepCard(const VideoPokerClientState* s, int32_t* position, int i, FlipSides sides,
              void (*drawFlat)(const VideoPokerClientState*, int)) {
  if (*position >= kFlat) return;
  *position += kFlipStep;
  const int32_t p = *position;
  if (p <= 0) return;
  // Clears the flat card once, on its first visible frame. The test is for exactly 40, so waiting
  // positions have to be multiples of the step: -200 reaches 40 after six frames.
  if (p == kFlipStep) Restore(L::CardPlace(i));
  if (p <= 256) {
    DrawCardFlip(s, i, p, sides.oldBack);
  } else if (p <= 767) {
    *position = p + 512;
    if (sides.newSideTurning) DrawCardFlip(s, i, *position, !sides.oldBack);
  } else if (p < kFlat) {
    DrawCardFlip(s, i, p, !sides.oldBack);
  } else {
    drawFlat(s, i);
  }
}

void DrawBackFlatOf(const VideoPokerClientState*, int i) { DrawBackFlat(i); }

bool AllFlat(const VideoPokerClientState* s) {
  for (int32_t p : s->flipPositions) {
    if (p < kFlat) return false;
  }
  return true;
}

int FlipStep(VideoPokerClientState* s, CardFlip flip) {
  const bool faceUp = flip == CardFlip::kFaceUp;
  void (*flat)(const VideoPokerClientState*, int) = faceUp ? DrawCardFace : DrawBackFlatOf;
  // Without animations the cards still turning are drawn in their final look at once and the flip
  // reports done on its first call. Cards already flat are not redrawn.
  if (!Animations()) {
    for (int i = 0; i < kHandCards; ++i) {
      if (s->flipPositions[i] < kFlat) flat(s, i);
      s->flipPositions[i] = kFlat;
    }
    return 1;
  }
  FlipSound(&flipSoundOn, true);
  const FlipSides sides{.oldBack = faceUp, .newSideTurning = true};
  for (int i = 0; i < kHandCards; ++i) StepCard(s, &s->flipPositions[i], i, sides, flat);
  if (!AllFlat(s)) return 0;
  FlipSound(&flipSoundOn, false);
  return 1;
}

// ---- the old hand turning down --------------------------------------------------

void AllBacks() {
  for (int i = 0; i < kHandCards; ++i) DrawBackFlat(i);
}

// Returns 1 when the backs are already drawn and 0 when a turn-down has begun, which the caller
// can follow through turnDownRunning. Only the current client's hand can be animated, as
// TurnDownStep works on videoPokerClient.
int ClearHand(const VideoPokerClientState* s, int forced) {
  VideoPokerClientState* record = videoPokerClient;
  if (forced || !Animations() || !record || record != s) {
    if (turnDownRunning) FlipSound(&turnDownSoundOn, false);
    turnDownRunning = false;
    AllBacks();
    return 1;
  }
  int32_t start = 0;
  bool any = false;
  for (int i = 0; i < kHandCards; ++i) {
    if (HoldsCard(record->cards[i])) {
      record->flipPositions[i] = start;
      // Only places with a card use up a delay: cards at places 0 and 2 alone start at 0 and -200.
      start -= kStagger;
      any = true;
    } else {
      record->flipPositions[i] = kFlat;
    }
  }
  if (!any) {
    AllBacks();
    return 1;
  }
  turnDownRunning = true;
  return 0;
}

void TurnDownStep() {
  VideoPokerClientState* s = videoPokerClient;
  if (!turnDownRunning || !s) return;
  if (Animations()) FlipSound(&turnDownSoundOn, true);
  const FlipSides sides{.oldBack = false, .newSideTurning = false};
  for (int i = 0; i < kHandCards; ++i) StepCard(s, &s->flipPositions[i], i, sides, DrawBackFlatOf);
  if (!AllFlat(s)) return;
  turnDownRunning = false;
  FlipSound(&turnDownSoundOn, false);
  // The cards are cleared last because the turning frames still read them to draw their faces.
  ClearCards(s);
}

// ---- sign, coin and tray ---------------------------------------------------------

void MarqueeStep() {
  // The frame that draws a sign picture is not counted, so a count of 60 keeps it for 61 steps and
  // a count of 0 for one.
  if (signCountdown > 0) {
    --signCountdown;
    return;
  }
  signFrame = (signFrame + 1) % static_cast<int32_t>(L::kSignFrames.size());
  const L::SignFrame& f = L::kSignFrames[signFrame];
  ToBackground(L::kSignAt, f.src, -1);
  signCountdown = f.frames;
}

void CoinFallStep() {
  if (coinPoint >= static_cast<int32_t>(L::kCoinFall.size())) return;
  if (!Animations()) {
    coinPoint = L::kCoinFall.size();
    return;
  }
  CDib& frame = screenBuffer.frame;
  int left = 0, top = 0, right = 0, bottom = 0;
  frame.GetClipRect(&left, &top, &right, &bottom);
  // The clip belongs to the whole frame buffer, so the old one is saved above and put back below;
  // otherwise later drawing would be cut at row 65 too.
  frame.SetClipRect(0, 0, kScreenWidth, L::kCoinClipRows);
  Restore(L::kCoinSlot);
  const L::Point d = L::kCoinFall[coinPoint];
  const L::Rect c = L::kCoin;
  screenBuffer.DrawSprite(L::kCoinStart.x + d.x, L::kCoinStart.y + d.y, Sheet(), c.x, c.y, c.w, c.h,
                          transparentColour);
  // Drawn after the coin so that the coin passes behind the slot's front. From the point {30, 40}
  // on, the coin's top is at row 70, below the clip, and the last steps leave the slot empty.
  const L::Rect f = L::kSlotFront;
  screenBuffer.DrawSprite(f.x, f.y, Sheet(), f.x, f.y, f.w, f.h, transparentColour);
  frame.SetClipRect(left, top, right, bottom);
  ++coinPoint;
}

void CashTrayStep() {
  if (cashFrame >= L::kCashFrames) return;
  const L::Point src = L::CashFrameSource(cashFrame);
  const L::Rect tray = L::kCashTray;
  ToBackground({tray.x, tray.y}, {src.x, src.y, tray.w, tray.h}, -1);
  ++cashFrame;
}

}  // namespace

void DrawCardFlip(const VideoPokerClientState* s, int i, int angle, bool back) {
  if (!s || i < 0 || i >= kHandCards) return;
  const L::Point src = SheetOf(s->cards[i], back);
  DrawRotatedSprite(&screenBuffer, L::CardPlace(i).x, L::kTurnedCardY, Sheet(), src.x, src.y,
                    L::kCardWidth, L::kCardHeight, 0, angle, 0);
}

void DrawCardFace(const VideoPokerClientState* s, int i) {
  if (!s || i < 0 || i >= kHandCards) return;
  const L::Rect place = L::CardPlace(i);
  const L::Point src = SheetOf(s->cards[i], false);
  ToBackground({place.x, place.y}, {src.x, src.y, place.w, place.h}, -1);
  if (s->cards[i].held && HoldsCard(s->cards[i])) {
    ToBackground(L::HeldMarkAt(i), L::kHeldMark, transparentColour);
  }
}

std::string MeterText(Cents amount, int width) {
  char text[40];
  std::snprintf(text, sizeof text, "$%.2f", Dollars(amount));
  // Amounts are in cents. 123456789 gives "$1234567.89", 64 pixels, too wide for 60, so "$1234567"
  // with 48 is used. Both shorter forms drop the remainder without rounding, and the millions form
  // is returned unmeasured.
  if (MeterTextWidth(text) <= width) return text;
  const Cents whole = amount / 100;
  std::snprintf(text, sizeof text, "$%lld", static_cast<long long>(whole));
  if (MeterTextWidth(text) <= width) return text;
  std::snprintf(text, sizeof text, "$%lldM", static_cast<long long>(whole / 1000000));
  return text;
}

VideoPokerView MachineView() {
  return VideoPokerView{
      .drawMeters =
          [](const VideoPokerClientState* s) {
            DrawMeter(L::kBalanceMeter, s->meters.balance);
            DrawMeter(L::kWonMeter, s->moneyWon);
            DrawMeter(L::kCreditMeter, s->meters.credits);
            DrawMeter(L::kBetMeter, BetAmount(s->meters, coinValue));
            // The -1 keeps the won row and its blink running, so refreshing the meters does not
            // restart it.
            PayTableHighlight(s->meters.betCoins, -1);
          },
      .showCoinValue = ShowCoinValue,
      .turnDownRunning = [] { return turnDownRunning ? 1 : 0; },
      .clearHand = ClearHand,
      .drawCard = DrawCardFace,
      .flipStep = FlipStep,
      .payTableHighlight = PayTableHighlight,
      .startCashAnimation = StartCashTray,
  };
}

// Resets the counters only and repaints nothing; lights already drawn are forgotten, not restored.
void InstallMachineView() {
  litColumn = blinkRow = blinkCount = 0;
  rowLit = false;
  shownCoinValue = 0;
  turnDownRunning = turnDownSoundOn = flipSoundOn = false;
  signFrame = -1;
  signCountdown = 0;
  coinPoint = L::kCoinFall.size();
  cashFrame = L::kCashFrames;
  videoPokerView = MachineView();
}

void MachineFrameSteps() {
  PayTableBlinkStep();
  // The sign simply stands still without animations. The coin step checks the setting itself, and
  // a running turn-down or tray goes on to its end.
  if (Animations()) MarqueeStep();
  CoinFallStep();
  TurnDownStep();
  CashTrayStep();
}

void CoinMoneyIn() {
  // Money that comes in during a fall adds neither a sound nor a second coin.
  if (coinPoint < static_cast<int32_t>(L::kCoinFall.size())) return;
  PlayEffectSound(L::kCoinInSound);
  if (Animations()) coinPoint = 0;
}

void StartCoinFall() {
  if (Animations()) coinPoint = 0;
}

void StartCashTray() {
  PlayEffectSound(L::kCashSound);
  cashFrame = 0;
  // Shows frame 0 at once, leaving 19 for the frame steps; the last is the empty tray. A call
  // during a run starts it over.
  CashTrayStep();
}

PayTableLights CurrentPayTableLights() { return {litColumn, blinkRow, rowLit}; }
bool CashTrayRunning() { return cashFrame < L::kCashFrames; }

}  // namespace video_poker
