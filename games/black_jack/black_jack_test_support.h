// For the Black Jack server tests: stacked decks and answer values.
#pragma once

#include <string>
#include <vector>

#include "shell/cards/card_hand.h"
#include "tests/server_harness/server_harness.h"

namespace black_jack {

// A full deck whose first cards dealt have the given values, in order: the
// player's two, the dealer's up and hole card, then every card taken after.
// Each value takes the first suit not used yet.
inline CardHand StackedDeck(const std::vector<int32_t>& values) {
  bool used[4][14] = {};
  CardHand deck;
  ClearHand(&deck);
  int slot = 51;
  for (int32_t v : values) {
    int32_t suit = 0;
    while (used[suit][v]) ++suit;
    used[suit][v] = true;
    deck.cards[slot--] = {suit, v};
  }
  for (int32_t suit = 0; suit < 4; ++suit)
    for (int32_t v = 1; v <= 13; ++v)
      if (!used[suit][v]) deck.cards[slot--] = {suit, v};
  deck.count = 52;
  return deck;
}

// The tag's value, or "(none)".
inline std::string Value(const harness::Message& m, const char* name) {
  return m.Get(name) ? m.Get(name) : "(none)";
}

}  // namespace black_jack
