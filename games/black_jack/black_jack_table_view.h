// The table's own view: the card flights, the split move, the collection of
// the cards, the chip movers and stacks, the hand totals and the spoken
// totals and results, drawn through the screen buffer from the layout.
#pragma once

#include "games/black_jack/black_jack_view.h"

namespace black_jack {

// The table's forms of the view's entries.
BlackJackView TableView();
// The hands as the table shows them: 0 the dealer, 1 the right split hand,
// 2 the left one, 3 the single hand; and whether the hole card lies face down.
const CardHand& ShownCards(int place);
bool HoleCardShown();

// Makes the table's view the one the client protocol calls.
void InstallTableView();

}  // namespace black_jack
