// The first forms of the table's view: every step is done at once and
// nothing is drawn.
#include "games/baccarat/baccarat_view.h"

namespace baccarat {

namespace {
void Nothing() {}
int Done(const BaccaratClientState*) { return 1; }
void Shown(const BaccaratClientState*, int) {}
}  // namespace

BaccaratView FirstBaccaratView() {
  return BaccaratView{
      .dealFirstCardsStep = [](int, int, int, int) { return 1; },
      .showTotals = Shown,
      .eraseTotals = Shown,
      .sayTotals = Done,
      .dealThirdCardsStep = [](int, int) { return 1; },
      .settleChipsStep = [](BaccaratClientState*) { return 1; },
      .collectCardsStep = Done,
      .drawAreaPiles = [](const BaccaratClientState*, int, double) {},
      .redrawAllPiles = [](const BaccaratClientState*) {},
      .clearBetPiles = Nothing,
      .drawChipMarker = [](int) {},
      .eraseChipMarker = Nothing,
  };
}

BaccaratView baccaratView = FirstBaccaratView();

}  // namespace baccarat
