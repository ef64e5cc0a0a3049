// The table's own view: the card flights, the split move, the collection of
// the cards, the chip movers and stacks, the hand totals and the spoken
// totals and results, drawn through the screen buffer from the layout.
#pragma once

#include "games/black_jack/black_jack_table_cards.h"
#include "games/black_jack/black_jack_view.h"

namespace black_jack {

// The table's forms of the view's entries.
BlackJackView TableView();
// Makes the table's view the one the client protocol calls.
void InstallTableView();

}  // namespace black_jack
