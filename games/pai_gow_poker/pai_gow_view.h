// What the Pai Gow Poker client protocol asks of the table's view: the deck
// design at the shoe, the deal, the moves of a card into and out of the two
// two-card slots, the player's five-card hand laid out, the banker's hands
// turned, the player's win, the chips settled and the cards collected. Each
// step function is called once per frame after its begin and returns 1 when
// done, 0 while it runs. The first forms (FirstPaiGowView) finish at once, as
// with animations off, and draw nothing; the table's drawing replaces them
// entry by entry.
#pragma once

#include <cstdint>

#include "games/pai_gow_poker/pai_gow_cards.h"
#include "shell/account/money.h"

namespace pai_gow {

struct PaiGowClientState;

struct PaiGowView {
  // The card back changes design at the start of each round and is shown at
  // the shoe.
  int (*showDeckDesign)();
  // The player's seven cards face up and the banker's seven face down, the
  // bet's stack riding along.
  void (*beginDeal)();
  int (*dealStep)(const int32_t (&playerCards)[kHandSize], Cents bet);
  // A card (index 0..6 of the row) flies in `frames` frames from its place to
  // two-card slot 1 or 2, or back from the slot to its place.
  void (*beginCardMove)();
  int (*moveCardToSlot)(int slot, int32_t code, int index, int frames);
  int (*moveCardFromSlot)(int slot, int32_t code, int index, int frames);
  // The player's five-card hand, in display order, laid out card by card.
  void (*beginLayOut)();
  int (*layOutPlayerHand)(const int32_t (&high)[5]);
  // The banker's five-card hand (display order) and two-card hand turned.
  void (*beginTurn)();
  int (*turnDealerHands)(const int32_t (&high)[5], const int32_t (&low)[2]);
  // The player's net win beside its stack.
  void (*showPlayerWin)(Cents win);
  // The stake (and the win) fly to the player, or the stake to the house.
  void (*beginSettle)();
  int (*settleChipsStep)(int32_t outcome, Cents bet, Cents win);
  // Every card of both hands leaves the table.
  void (*beginCollect)();
  int (*collectCardsStep)(const PaiGowClientState* s);
  // The stack of the bet on the bet spot (drawn again whenever the bet changes).
  void (*drawBetStack)(Cents bet);
};

// The forms that finish at once and draw nothing.
PaiGowView FirstPaiGowView();
// The view the protocol calls; FirstPaiGowView until the table installs its own.
extern PaiGowView paiGowView;

}  // namespace pai_gow
