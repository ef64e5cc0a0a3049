// Card codes to ranks and suits.
#include "games/pai_gow_poker/pai_gow_cards.h"

namespace pai_gow {

// Rank and suit of a card keep its index in the codes. Codes are not checked here; IsDealtHand
// does that.
SevenCards CardsFromCodes(const int32_t (&codes)[kHandSize]) {
  SevenCards cards;
  for (int i = 0; i < kHandSize; ++i) {
    cards.rank[i] = RankOfCode(codes[i]);
    cards.suit[i] = SuitOfCode(codes[i]);
  }
  return cards;
}

bool IsDealtHand(const int32_t (&codes)[kHandSize]) {
  for (int i = 0; i < kHandSize; ++i) {
    if (!IsCardCode(codes[i])) return false;
    // Comparing with earlier cards only still covers each pair once.
    for (int j = 0; j < i; ++j) {
      if (codes[j] == codes[i]) return false;
    }
  }
  return true;
}

}  // namespace pai_gow
