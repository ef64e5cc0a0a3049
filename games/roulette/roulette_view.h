// What the Roulette client protocol asks of the table's view: the text
// fields, the chip piles (drawn from the pile data of roulette_piles.h), the
// last-numbers panel, the chip marker, and the wheel and ball. The step
// functions are called once per frame and return 1 when done, 0 while they
// run. The first forms (FirstRouletteView) finish at once, as with
// animations off, and draw nothing; the table's drawing replaces them entry
// by entry.
#pragma once

#include <cstdint>

#include "games/roulette/roulette_piles.h"

namespace roulette {

inline constexpr int kHistorySize = 17;
inline constexpr int32_t kNoHistory = 38;  // an empty last-numbers entry

struct RouletteView {
  // The text fields, drawn into the background: the balance ("$%.2f" at
  // (21, 434)), "Total Bet $%.2f" at (438, 15), "Player wins $%.2f" at
  // (438, 45) (a blank for 0), the result's name (ResultName) at (438, 30).
  void (*drawBalance)(double money);
  void (*drawTotalBet)(double total);
  void (*drawPlayerWin)(double win);
  void (*drawNumberName)(int32_t result);
  // Puts the table picture back over an area of the scene.
  void (*restoreTable)(Rect area);
  // Draws every pile of the bets (indexed by spot id) in kPileOrder, cut to
  // `clip`; PileChips gives each pile's chips.
  void (*drawPiles)(const int32_t* bets, Rect clip);
  // The payout pile of `dollars` at kPayoutPoint, drawn over the table.
  void (*drawPayoutPile)(int64_t dollars);
  // The seven table areas of a fresh game and the last-numbers rows they
  // cover, drawn again from `history`.
  void (*clearTable)(const int32_t* history);
  // The last-numbers panel, newest first (kHistorySize entries, kNoHistory
  // for an empty one).
  void (*drawHistory)(const int32_t* history);
  // The close-up view back to its still picture.
  void (*clearCloseUp)();
  // The chip marker beside chip button `chip` (0 to 4); hidden; drawn again
  // at the selected chip while shown.
  void (*showChipMarker)(int chip);
  void (*hideChipMarker)();
  void (*redrawChipMarker)();
  // The wheel: turning while a spin is pending; turning until the result
  // comes round (1 when it has); the close-up set for the result; the ball's
  // run (1 when it lies in the result's pocket).
  void (*turnWheelIdle)();
  int (*turnWheelTo)(int32_t result);
  void (*startCloseUp)(int32_t result);
  int (*ballRun)(int32_t result);
};

// The forms that finish at once and draw nothing.
RouletteView FirstRouletteView();
// The view the protocol calls; FirstRouletteView until the table installs
// its own.
extern RouletteView rouletteView;

}  // namespace roulette
