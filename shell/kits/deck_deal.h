// The deal of the card games: cards drawn one by one from an ordered deck of
// codes, each at a place the game's random source picks among the codes left.
#pragma once

#include <cstdint>
#include <span>

namespace deck_deal {

// Fills cards in their order from the deck of codes 0..deckSize-1: each card
// is the code at random() % (codes left) among the codes left in order, and
// is taken out of them. At most deckSize cards are dealt; the rest of cards
// stays as it is.
void DealFromDeck(int deckSize, std::span<int32_t> cards, int (*random)());

}  // namespace deck_deal
