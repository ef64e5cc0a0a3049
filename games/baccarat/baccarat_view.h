// What the Baccarat client protocol asks of the table's view: the deal of
// the first four cards and of the third cards, the totals shown, erased and
// spoken, the settlement of the three piles, the collection of the cards,
// the stake piles and the chosen chip's marker. Each step function is called
// once per frame and returns 1 when done, 0 while it runs. The first forms
// (FirstBaccaratView) finish at once, as with animations off, and draw
// nothing; the table's drawing replaces them entry by entry.
#pragma once

namespace baccarat {

struct BaccaratClientState;

struct BaccaratView {
  // The first four cards from the shoe to their places (codes 0..51).
  int (*dealFirstCardsStep)(int p1, int p2, int b1, int b2);
  // The totals: 0 the two-card totals, 1 after the third cards (only a side
  // that drew is written again).
  void (*showTotals)(const BaccaratClientState* s, int afterThirdCards);
  // 0: the two-card text of each side that drew a third card; 1: the text
  // each side shows at the end.
  void (*eraseTotals)(const BaccaratClientState* s, int atEnd);
  // The two-card totals spoken (with voice call-outs on).
  int (*sayTotals)(const BaccaratClientState* s);
  // The third cards (100 = not drawn, that side is skipped).
  int (*dealThirdCardsStep)(int p3, int b3);
  // The six phases in which every pile flies to the player or the dealer;
  // it takes the stakes off the record as they go (RoundWinnings gives the
  // paid piles).
  int (*settleChipsStep)(BaccaratClientState* s);
  // The cards from their places to the discard, the last dealt first.
  int (*collectCardsStep)(const BaccaratClientState* s);
  // The stake piles: one area (10, 11, 12) changed to this stake, all piles
  // with the paid area's win pile, and the three stake areas cleared.
  void (*drawAreaPiles)(const BaccaratClientState* s, int area, double stake);
  void (*redrawAllPiles)(const BaccaratClientState* s);
  void (*clearBetPiles)();
  // The chosen chip's marker (chip 0-4) drawn, and the last one erased.
  void (*drawChipMarker)(int chip);
  void (*eraseChipMarker)();
};

// The forms that finish at once and draw nothing.
BaccaratView FirstBaccaratView();
// The view the protocol calls; FirstBaccaratView until the table installs
// its own.
extern BaccaratView baccaratView;

}  // namespace baccarat
