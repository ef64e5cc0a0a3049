// The Baccarat table's drawing: the stake piles on Player, Banker and Tie,
// the deal of the first four cards and the third cards, the totals shown,
// erased and spoken, the settlement in which every pile flies to the player
// or to the dealer, the collection of the cards and the chosen chip's
// marker. Each step is called once per frame by the client protocol and
// returns 1 when done; with animations off each flight ends after its first
// frame.
#pragma once

#include "games/baccarat/baccarat_view.h"

namespace baccarat {

// The table's view, which the program installs in place of the first forms.
BaccaratView TableView();
void InstallTableView();

}  // namespace baccarat
