// The first forms of the table's view: every step is done at once and
// nothing is drawn.
#include "games/black_jack/black_jack_view.h"

namespace black_jack {

namespace {
// Serves the begin, erase and clear entries, so the protocol can call them at any time with no
// table drawn.
void Nothing() {}
// Returning 1 reports a step as finished on its first call, so a state that waits on it moves on
// without further frames.
int Done() { return 1; }
}  // namespace

// Each entry gets a function, so a caller needs no null test even before the table's drawing is in
// place.
BlackJackView FirstBlackJackView() {
  return BlackJackView{
      .clearTableHands = Nothing,
      .beginCardMove = Nothing,
      .dealCardStep = [](const CardHand*, const CardHand*, int) { return 1; },
      .beginHoleCard = Nothing,
      .holeCardStep = Done,
      .showDealerTotal = [](const CardHand*) {},
      .eraseDealerTotal = Nothing,
      .beginSplitMove = Nothing,
      .splitCardsStep = [](const BlackJackClientState*) { return 1; },
      .beginCollectCards = [](const CardHand*) {},
      .collectCardsStep = [](int) { return 1; },
      .startChipMoves = [](ChipMoves, const BlackJackClientState*) {},
      .stepChipMovers = Done,
      .drawBetStacks = [](const BlackJackClientState*) {},
      .eraseBetStacks = Nothing,
      .restoreTrayArea = Nothing,
      .redrawHandTotals = Nothing,
      .sayHandTotal = [](const CardHand*, int, int, int) {},
      .showHandResults = [](HandResult, HandResult) {},
      .drawWinTextBox = [](int, int, Cents) {},
  };
}

// Not const, because entries are replaced at run time.
BlackJackView blackJackView = FirstBlackJackView();

}  // namespace black_jack
