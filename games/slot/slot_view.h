// What the Slot client protocol and its money moves ask of the machine's
// view: the balance and the three meters, the denomination lamp, the reels
// spinning and stopping, the pay-row blink, the coin showers, the coin slot,
// the lever, the title lights, the dot-matrix panel with its scroller and
// its win animations. Each step function is called once per frame and
// returns 1 when done, 0 while it runs. The first forms (FirstSlotView)
// finish at once, as with animations off, and draw nothing; the machine's
// drawing replaces them entry by entry.
//
// Which lights run is the client's to know (slotDisplay, slot_client.h); the
// view only draws them.
#pragma once

namespace slot {

struct SlotClientState;

// CoinPayoutStep's modes.
enum PayoutMode : int { kCashOutShower = 0, kWinPayout = 1 };

struct SlotView {
  // ---- meters and lamp ----------------------------------------------------
  // "$%.2f" of the dollars outside the machine in the balance area.
  void (*drawBalance)(double balance);
  // An amount of coins shown in dollars (coins x denomination) on its meter.
  void (*drawCreditMeter)(double credits);
  void (*drawWinMeter)(double win);
  // The bet's digit and its lit pay-table column (none for 0).
  void (*drawBetMeter)(double bet);
  // The denomination lamp and the current machine's button marked, then the
  // buttons redrawn.
  void (*showDenomination)(double denomination);
  // ---- reels ----------------------------------------------------------------
  // One frame of a spinning reel (0, 1, 2).
  void (*spinReelStep)(int reel);
  // Runs the reel on until it can show the stop (0..21); 1 once it shows it.
  int (*stopReelStep)(int reel, int stop);
  // ---- lights -------------------------------------------------------------
  // One frame of the winning pay row's blink (win code 1..9).
  void (*blinkPayRowStep)(int winCode);
  // The unlit title when the title lights were on, the pay-table panels
  // restored when the row blinked.
  void (*clearHighlights)(int titleLightsWereOn, int payRowWasBlinking);
  // One frame of the attract mode's title lights (mode 0 or 1).
  void (*titleLightsStep)(int mode);
  // ---- coins and lever ------------------------------------------------------
  // Coins falling from the chutes (mode: PayoutMode; the win code of the
  // last spin says how a payout falls); 1 when the last has fallen.
  int (*coinPayoutStep)(SlotClientState* s, int coins, int mode);
  // The coin slot after an insert; 1 when done.
  int (*coinInsertStep)();
  // The lever pulled and back; 1 when it is at rest again.
  int (*leverPullStep)();
  // The lever at rest.
  void (*drawLeverAtRest)();
  // ---- dot-matrix panel -----------------------------------------------------
  // The panel's background copied into the scroller's work bitmap.
  void (*clearScrollerPanel)();
  // Text 0 to 4 scrolls, 100 blanks the panel (the scroller stopped).
  void (*composeScrollerText)(int number);
  // One frame of the scroller: 1 while it is stopped and in the frame a
  // pass ends, else 0.
  int (*stepScroller)();
  // The scroller is stopped (no text runs).
  int (*scrollerStopped)();
  // The win animations' set-up flags cleared and the panel area restored.
  void (*clearLedPanel)();
  // The dot-matrix win animations; 1 when a run is done.
  int (*winAnimationA)();
  int (*winAnimationB)();
  int (*jackpotAnimation)();
};

// The forms that finish at once and draw nothing; the scroller stays
// stopped.
SlotView FirstSlotView();
// The view the client calls; FirstSlotView until the machine installs its
// own.
extern SlotView slotView;

}  // namespace slot
