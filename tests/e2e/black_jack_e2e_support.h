// Running casino on Black Jack from a test: a run tree with the Black Jack
// resources, scripts written from the table's buttons and keys, and the
// rounds' traffic and wallet.
#pragma once

#include <string>
#include <vector>

#include "games/black_jack/black_jack_layout.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/game_tree.h"
#include "tests/e2e/sheet_picture.h"

namespace black_jack_e2e {

class BlackJackTree : public GameTree {
 public:
  BlackJackTree();
  // The wallet's balance line ("balance=3010.00").
  std::string Wallet() const { return WalletBalance(ReadFile(Tree().Wallet())); }
  // The share of the card's face the scene shows with its corner at (x, y).
  double CardShare(const Scene& scene, int suit, int value, int x, int y) const;
};

// Script lines: a click on a button's centre, a key.
std::string Press(int id);
std::string RightPress(int id);
std::string Key(const char* name);
// Through the first "BEGINPLAYANSWER" and two $5 chips, then Deal.
std::string BetTenAndDeal();
// The result display (shot as "settled.png") ended with New game, the next
// round's betting, Exit.
std::string NextRoundThenQuit();

// A tag of the last taken text with this command ("" when none).
std::string LastTag(const std::vector<TrafficLine>& traffic, const std::string& command,
                    const std::string& tag);
// Every value of a tag in a relayed text, in order.
std::vector<std::string> TagValues(const std::string& text, const std::string& name);
// True when a text of the server side carried the end of a replay.
bool Replayed(const std::vector<TrafficLine>& traffic);

}  // namespace black_jack_e2e
