// The fixed tables of the house way: two pair (Table B), a full house with an
// ace single (Table C), four of a kind (Table D) and the one-pair flush rule.
#pragma once

#include <cstdint>

namespace pai_gow {

// Two pair with the best and the next single: true when the pairs are split
// (the lower pair in front).
bool SplitTwoPair(int32_t highPair, int32_t lowPair, int32_t bestSingle, int32_t nextSingle);

// A full house whose best single is an ace: true when the two singles go in
// front (else the pair).
bool FullHouseSinglesInFront(int32_t pair, int32_t three, int32_t nextSingle);

// Four of a kind with the best and the next single: true when the four are
// split 2 and 2.
bool FourOfAKindSplits(int32_t four, int32_t bestSingle, int32_t nextSingle);

// A flush with one pair P (one card of it in the flush suit), the off-suit
// single X and the second-highest other rank H2 under an ace: true when the
// ace and H2 go in front (else the off-suit cards).
bool AceAndSecondInFront(int32_t pair, int32_t offSuitSingle, int32_t second);

}  // namespace pai_gow
