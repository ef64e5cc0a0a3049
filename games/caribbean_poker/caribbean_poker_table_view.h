// The Caribbean Poker table's drawing: the shoe, the deal of ten cards, the
// dealer's cards turned, the hands shown in display order, the cards
// collected, the ante and call piles, the win display and the settlement in
// which the piles fly. Each step is called once per frame by the client
// protocol and returns 1 when done; with animations off the cards and piles
// land at once.
#pragma once

#include <cstdint>

#include "games/caribbean_poker/caribbean_poker_view.h"

namespace caribbean_poker {

// The design of the card backs: 1 at start-up, flipped after each collection.
extern int32_t backDesign;

// The table's view, which the program installs in place of the first forms.
CaribbeanView TableView();
void InstallTableView();

}  // namespace caribbean_poker
