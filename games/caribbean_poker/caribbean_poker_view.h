// What the Caribbean Poker client protocol asks of the table's view: the
// shoe card, the call chips, the win amount, the deal of the ten cards, the
// dealer's cards turned, both hands shown in display order, the cards
// collected and the settlement's chips. Each step function is called once
// per frame and returns 1 when done, 0 while it runs. The first forms
// (FirstCaribbeanView) finish at once, as with animations off, and draw
// nothing; the table's drawing replaces them entry by entry.
#pragma once

#include <cstdint>

namespace caribbean_poker {

struct CaribbeanView {
  // The shoe card at every "BEGINPLAY".
  void (*drawShoeCard)();
  // The ante's pile, drawn again over its cleared area.
  void (*drawAnteStack)(double ante);
  // The call's pile of twice the ante beside the ante.
  void (*layCallChips)(double ante);
  // The win of a called round: the ante's win pile, and the call's win
  // (total - ante) as a pile or as a "You win" text.
  void (*showWinAmount)(double total, double ante);
  // The ten cards from the shoe: the player's five face up, the dealer's
  // four hidden ones face down and the up card (first[5]) face up.
  int (*dealCardsStep)(const int32_t* first);
  // The dealer's four hidden cards (second[0..3]) turned face up.
  int (*turnDealerCardsStep)(const int32_t* second);
  // Both hands drawn again, each in its display order.
  int (*showHandsStep)(const int32_t* playerOrder, const int32_t* dealerOrder);
  // The cards collected: the player's five given and the dealer's card on top.
  int (*collectCardsStep)(const int32_t* player, int32_t dealerCard);
  // The piles fly: the ante's win, the ante, the call's win and the call; to
  // the player when chipsReturn is 1, else to the dealer.
  int (*settleChipsStep)(double anteWin, double ante, double callWin, double call,
                         int32_t chipsReturn);
};

// The forms that finish at once and draw nothing.
CaribbeanView FirstCaribbeanView();
// The view the protocol calls; FirstCaribbeanView until the table installs
// its own.
extern CaribbeanView caribbeanView;

}  // namespace caribbean_poker
