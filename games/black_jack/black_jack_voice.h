// The table's voice: the spoken hand totals, and the results of split hands
// each spoken under the hand marker.
#pragma once

#include "shell/cards/card_hand.h"

namespace black_jack {

enum class HandResult : int32_t;

// mode 0 a player hand (synchronous; a soft total says both totals), 1 the
// dealer (the larger total); a blackjack is spoken as one unless noBlackJack.
void SayHandTotal(const CardHand* hand, int synchronous, int noBlackJack, int mode);
void ShowHandResults(HandResult hand1, HandResult hand2);

}  // namespace black_jack
