// What the Video Poker client protocol asks of the machine's view: the
// meters, the coin value marker, the cards flat and turning, the pay-table
// lights and the coin tray. A step function is called once per frame and
// returns 1 when done, 0 while it runs. The first forms (FirstVideoPokerView)
// finish at once, as with animations off, and draw nothing; the machine's
// drawing replaces them entry by entry.
#pragma once

#include <cstdint>

#include "shell/account/money.h"

namespace video_poker {

struct VideoPokerClientState;

// The flip sequences of the cards (each card by its flip position).
enum class CardFlip : int {
  kFaceUp,    // the deal and the draw: backs turn to faces
  kTurnDown,  // before the draw: the faces of the cards not held turn to backs
};

struct VideoPokerView {
  // The balance, money won, credit and bet meters, and the pay-table
  // column of the coins bet.
  void (*drawMeters)(const VideoPokerClientState* s);
  // The marker of the coin value shown.
  void (*showCoinValue)(Cents coinValue);
  // 1 while the old hand is being turned down.
  int (*turnDownRunning)();
  // The old hand leaves the screen: five backs at once when forced or
  // without animations, else its turn-down starts. 1 when the record's cards
  // are to be cleared now; 0 when the turn-down clears them at its end
  // (ClearCards).
  int (*clearHand)(const VideoPokerClientState* s, int forced);
  // One card flat, with its HELD mark when held.
  void (*drawCard)(const VideoPokerClientState* s, int card);
  // One frame of a flip: the cards' flip positions advance and the turned
  // cards are drawn; 1 once every card lies flat.
  int (*flipStep)(VideoPokerClientState* s, CardFlip flip);
  // The lit column of the coins (none for 0) and the blinking row of the
  // won class (none for 0).
  void (*payTableHighlight)(int32_t coins, int32_t wonClass);
  // The coins falling into the tray after a win.
  void (*startCashAnimation)();
};

// The forms that finish at once and draw nothing.
VideoPokerView FirstVideoPokerView();
// The view the protocol calls; FirstVideoPokerView until the machine
// installs its own.
extern VideoPokerView videoPokerView;

}  // namespace video_poker
