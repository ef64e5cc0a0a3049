// The first forms of the table's view: every step is done at once and
// nothing is drawn.
#include "games/pai_gow_poker/pai_gow_view.h"

namespace pai_gow {

namespace {
void Nothing() {}
int Done() { return 1; }
int Moved(int, int32_t, int, int) { return 1; }
}  // namespace

PaiGowView FirstPaiGowView() {
  return PaiGowView{
      .showDeckDesign = Done,
      .beginDeal = Nothing,
      .dealStep = [](const int32_t(&)[kHandSize], Cents) { return 1; },
      .beginCardMove = Nothing,
      .moveCardToSlot = Moved,
      .moveCardFromSlot = Moved,
      .beginLayOut = Nothing,
      .layOutPlayerHand = [](const int32_t(&)[5]) { return 1; },
      .beginTurn = Nothing,
      .turnDealerHands = [](const int32_t(&)[5], const int32_t(&)[2]) { return 1; },
      .showPlayerWin = [](Cents) {},
      .beginSettle = Nothing,
      .settleChipsStep = [](int32_t, Cents, Cents) { return 1; },
      .beginCollect = Nothing,
      .collectCardsStep = [](const PaiGowClientState*) { return 1; },
      .drawBetStack = [](Cents) {},
  };
}

PaiGowView paiGowView = FirstPaiGowView();

}  // namespace pai_gow
