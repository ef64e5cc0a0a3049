// What the Black Jack client protocol asks of the table's view: the card
// flights, the split move, the collection of the cards, the chip movers and
// stacks, the hand totals and the spoken results. Each step function is
// called once per frame and returns 1 when done, 0 while it runs. The first
// forms (FirstBlackJackView) finish at once, as with animations off, and draw
// nothing; the table's drawing replaces them entry by entry.
#pragma once

#include "shell/account/money.h"
#include "shell/cards/card_hand.h"

namespace black_jack {

struct BlackJackClientState;
enum class HandResult : int32_t;

// The chips that fly at each point of a round.
enum class ChipMoves : int {
  kLostInsurance,  // a standing insurance goes to the dealer's tray
  kSplitStakes,    // the second stake moves to the left hand
  kBustStake,      // a busted first split hand's stake and extra go to the tray
  kSettlement,     // lost stakes to the tray, winnings from it to the stakes
  kToPlayer,       // everything left on the table to the player's corner
};

// Where CollectCardsStep takes cards from.
// clang-format off
enum CollectPlace : int { kCollectDealer = 0, kCollectSingle = 1, kCollectRight = 2, kCollectLeft = 3 };
// clang-format on

struct BlackJackView {
  // The hands shown on the table are cleared for a new round.
  void (*clearTableHands)();
  // No card is moving; the next DealCardStep picks the next card to show.
  void (*beginCardMove)();
  // Deals on screen until the shown hands have caught up with these.
  int (*dealCardStep)(const CardHand* dealer, const CardHand* player, int place);
  // The dealer's hole card, face down, from the shoe to its place.
  void (*beginHoleCard)();
  int (*holeCardStep)();
  // The dealer's total beside the up card; erased again.
  void (*showDealerTotal)(const CardHand* dealer);
  void (*eraseDealerTotal)();
  // The split move of the two cards to the two hands.
  void (*beginSplitMove)();
  int (*splitCardsStep)(const BlackJackClientState* s);
  // Collects the cards of a hand, top card first.
  void (*beginCollectCards)(const CardHand* hand);
  int (*collectCardsStep)(int collectPlace);
  // Starts the chip movers of one point of the round (from the record's
  // stakes and results); StepChipMovers runs them.
  void (*startChipMoves)(ChipMoves moves, const BlackJackClientState* s);
  int (*stepChipMovers)();
  // The six stake stacks, and their erasure.
  void (*drawBetStacks)(const BlackJackClientState* s);
  void (*eraseBetStacks)();
  // The table under the dealer's tray area is restored at a round's end.
  void (*restoreTrayArea)();
  // Erases the totals beside the hands and the "You win" boxes.
  void (*redrawHandTotals)();
  // Speaks a total: mode 0 a player hand, 1 the dealer; a blackjack is
  // spoken as one unless noBlackJack.
  void (*sayHandTotal)(const CardHand* hand, int synchronous, int noBlackJack, int mode);
  // Marks each split hand in turn with its result sound.
  void (*showHandResults)(HandResult hand1, HandResult hand2);
  // A "You win" amount in a text box at a place of the table.
  void (*drawWinTextBox)(int x, int y, Cents amount);
};

// The forms that finish at once and draw nothing.
BlackJackView FirstBlackJackView();
// The view the protocol calls; FirstBlackJackView until the table installs
// its own.
extern BlackJackView blackJackView;

}  // namespace black_jack
