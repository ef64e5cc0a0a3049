// What the Keno client protocol asks of the display: the text fields, the
// buttons, the board and results panels, the LED scroller, the draw of a
// one-round play, the rows of a multi-round play with their win flash and the
// sparkle over the hit numbers. Each step function is called once per frame
// and returns 1 when done, 0 while it runs. The first forms (FirstKenoView)
// finish at once, as with animations off, and draw nothing; the display
// replaces them entry by entry.
#pragma once

#include <cstdint>

namespace keno {

struct KenoClientState;

// What ComposeScrollerText writes: the welcome, or the result of a play.
enum ScrollerText : int { kWelcomeText = 0, kPlayResultText = 3 };
// What ShowRoundResult shows: the round number, or the hits and the win marker.
enum RoundResult : int { kRoundNumber = 0, kRoundHits = 1 };

struct KenoView {
  // The text fields: "Numbers %i", the bet of one round or the total bet of
  // rounds rounds (0: one round), "Player wins $%i", the balance.
  void (*showNumberCount)(int32_t spots);
  void (*showKenoBet)(int32_t bet, int32_t rounds);
  void (*showPlayerWin)(int32_t win);
  void (*showBalance)(double balance);
  // The main client's status text beside the status line, shown at once.
  void (*drawMainClientStatus)();
  // What the status line was just given shows at once: the screen buffer
  // goes to the window before the frame ends.
  void (*flushText)();
  // Every button in the look of its state (the bet buttons lit only while
  // they are the current bet).
  void (*redrawButtons)(const KenoClientState* s);
  // The number board and the results panel back to the table picture.
  void (*clearBoardPanel)();
  void (*clearResultsPanel)();
  // The LED scroller: the panel restored, a text composed from the record,
  // one frame of scrolling (1 once a stopping text has left the panel).
  void (*clearScrollerPanel)();
  void (*composeScrollerText)(int kind, const KenoClientState* s);
  int (*stepScroller)();
  // A one-round play: the round number or the result, and the draw of the
  // current row's 20 numbers one by one.
  void (*showRoundResult)(int what, const KenoClientState* s);
  int (*stepKenoDraw)(const KenoClientState* s);
  // A multi-round play: the row of the current round drawn at once (the
  // protocol moves the money when it is done), then its win flash.
  int (*stepRoundRow)(const KenoClientState* s);
  int (*stepRoundWinFlash)(const KenoClientState* s);
  // The sparkle over the hit numbers (up to ten, ended by -1); null resets it.
  void (*stepSparkle)(const int32_t* hitList);
};

// The forms that finish at once and draw nothing.
KenoView FirstKenoView();
// The view the protocol calls; FirstKenoView until the display installs its own.
extern KenoView kenoView;

}  // namespace keno
