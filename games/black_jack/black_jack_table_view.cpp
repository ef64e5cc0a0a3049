// The Black Jack table's view: the cards (black_jack_table_cards), the chips
// (black_jack_chip_movers) and the voice (black_jack_voice) as the entries the
// client protocol calls.
#include "games/black_jack/black_jack_table_view.h"

#include "games/black_jack/black_jack_chip_movers.h"
#include "games/black_jack/black_jack_table_cards.h"
#include "games/black_jack/black_jack_voice.h"

namespace black_jack {

namespace {

void ClearTableHands() {
  ClearTableCards();
  ClearMovers();
}

}  // namespace

BlackJackView TableView() {
  return BlackJackView{
      .clearTableHands = ClearTableHands,
      .beginCardMove = BeginCardMove,
      .dealCardStep = DealCardStep,
      .beginHoleCard = BeginHoleCard,
      .holeCardStep = HoleCardStep,
      .showDealerTotal = ShowDealerTotal,
      .eraseDealerTotal = EraseDealerTotal,
      .beginSplitMove = BeginSplitMove,
      .splitCardsStep = SplitCardsStep,
      .beginCollectCards = BeginCollectCards,
      .collectCardsStep = CollectCardsStep,
      .startChipMoves = StartChipMoves,
      .stepChipMovers = StepChipMovers,
      .drawBetStacks = DrawBetStacks,
      .eraseBetStacks = EraseBetStacks,
      .restoreTrayArea = RestoreTrayArea,
      .redrawHandTotals = RedrawHandTotals,
      .sayHandTotal = SayHandTotal,
      .showHandResults = ShowHandResults,
      .drawWinTextBox = DrawWinTextBox,
  };
}

void InstallTableView() { blackJackView = TableView(); }

}  // namespace black_jack
