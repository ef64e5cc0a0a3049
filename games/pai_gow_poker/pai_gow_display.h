// The order in which the table shows a hand after the showdown: a five-card
// hand with its made cards first (a straight from its top, the joker where
// it stands), and the banker's two-card hand with its higher card first.
#pragma once

#include <cstdint>

#include "games/pai_gow_poker/pai_gow_eval.h"

namespace pai_gow {

// The five codes (0..52, distinct) of a hand whose value is `value` (its
// EvaluateFiveCards value), in display order:
// - a straight or straight flush from its top down, the joker at the rank it
//   stands for; a wheel as 5, 4, 3, 2 and the ace (or the joker as the ace)
//   last;
// - any other hand: the cards of the primary rank (the joker among them when
//   the primary is aces), those of the secondary rank, the joker when the
//   primary is not aces, then the rest from the highest down.
// Cards of equal rank keep their order.
void OrderFiveForDisplay(const int32_t (&codes)[5], const HandValue& value, int32_t (&out)[5]);

// A two-card hand with the joker first, else the higher card first.
void OrderTwoForDisplay(const int32_t (&codes)[2], int32_t (&out)[2]);

}  // namespace pai_gow
