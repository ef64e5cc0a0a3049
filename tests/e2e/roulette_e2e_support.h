// Running casino on Roulette from a test: a run tree with the Roulette
// resources, the programs started with their knobs, script steps that
// place chips on bet spots, and the scene of a screenshot compared with the
// sprite sheet it was drawn from.
#pragma once

#include <string>
#include <vector>

#include "games/roulette/roulette_rules.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/game_tree.h"
#include "tests/e2e/sheet_picture.h"

class RouletteTree : public GameTree {
 public:
  RouletteTree();
  // The wallet's "balance=..." line.
  std::string Balance() const { return WalletBalance(ReadFile(Tree().Wallet())); }

  // The shared options file before the start: animations, sound effects and
  // music on (1) or off (0), the window normal.
  void WriteCasinoCfg(int animations, int soundEffects, int music) const;
};

// Script steps: a left or right click at a bet spot's pile point or at a
// button's centre; a chip chosen with its key (0 to 4 for $1 to $500).
std::string ClickSpot(roulette::BetSpot spot);
std::string RightClickSpot(roulette::BetSpot spot);
std::string ClickButton(int id);
std::string ChooseChip(int chip);
// Keys pressed now and then until the results view has surely come and gone
// (a key ends it), then the wait for the next game's opening answer.
std::string EndResults(int seconds = 20);
