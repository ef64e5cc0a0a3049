#include "shell/kits/deck_deal.h"

#include <cstddef>
#include <vector>

namespace deck_deal {

void DealFromDeck(int deckSize, std::span<int32_t> cards, int (*random)()) {
  if (deckSize <= 0) return;
  std::vector<int32_t> left(static_cast<size_t>(deckSize));
  for (int i = 0; i < deckSize; ++i) left[static_cast<size_t>(i)] = i;
  for (int32_t& card : cards) {
    if (left.empty()) return;
    // A negative value from the source would pick before the deck.
    const int drawn = random() % static_cast<int>(left.size());
    const size_t place = static_cast<size_t>(drawn < 0 ? -drawn : drawn);
    card = left[place];
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(place));
  }
}

}  // namespace deck_deal
