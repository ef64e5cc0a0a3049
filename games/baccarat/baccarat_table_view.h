// The Baccarat table's drawing: the stake piles on Player, Banker and Tie,
// the deal of the first four cards and the third cards, the totals shown,
// erased and spoken, the settlement in which every pile flies to the player
// or to the dealer, the collection of the cards and the chosen chip's
// marker. Each step is called once per frame by the client protocol and
// returns 1 when done; with animations off each flight ends after its first
// frame.
#pragma once

#include <vector>

#include "games/baccarat/baccarat_view.h"
#include "shell/graphics/sheet_layout.h"

namespace baccarat {

// One pile of the settlement: an area's stake or its win pile (0 player,
// 1 banker, 2 tie), flying from its area's corner to the player or the dealer.
struct PileFlight {
  int area;
  bool win;
  double amount;
  sheet_layout::Point from, to;
};
// The settlement's flights in their order: the tie's stake and win, the
// banker's, the player's; a stake goes to the player when its area is paid,
// or on a tie whose stakes come back, else to the dealer. A paid tie's win
// pile is eight times the tie stake: the player and banker stakes it pushes
// fly back as their own piles.
std::vector<PileFlight> SettlementFlights(const BaccaratClientState& s);

// The table's view, which the program installs in place of the first forms.
BaccaratView TableView();
void InstallTableView();

}  // namespace baccarat
