// The cards on the table: the hands as shown, catching up with the client's
// hands card by card (each flying from the shoe), the hole card, the split
// move, the collection to the discard holder, and the totals and "You win"
// amounts in text boxes beside them.
#pragma once

#include "shell/account/money.h"
#include "shell/cards/card_hand.h"

namespace black_jack {

struct BlackJackClientState;

// Where a shown hand lies.
enum TablePlace : int { kDealerPlace = 0, kRightPlace = 1, kLeftPlace = 2, kSinglePlace = 3 };

// A new round: no card shown, nothing in flight, no box standing.
void ClearTableCards();
void BeginCardMove();
// One frame of dealing; 1 once the shown hands have caught up with these.
int DealCardStep(const CardHand* dealer, const CardHand* player, int place);
void BeginHoleCard();
int HoleCardStep();
void ShowDealerTotal(const CardHand* dealer);
void EraseDealerTotal();
void BeginSplitMove();
int SplitCardsStep(const BlackJackClientState* s);
void BeginCollectCards(const CardHand* hand);
// kind: a CollectPlace of the view (0 dealer, 1 single, 2 right, 3 left).
int CollectCardsStep(int kind);
void RedrawHandTotals();
void DrawWinTextBox(int x, int y, Cents amount);

// The hands as the table shows them (by TablePlace); whether the hole card
// lies face down; whether the hands were split this round.
const CardHand& ShownCards(int place);
bool HoleCardShown();
bool TableHandsSplit();

}  // namespace black_jack
