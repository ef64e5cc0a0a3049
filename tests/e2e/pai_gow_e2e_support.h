// For the end-to-end tests of Pai Gow Poker: a run tree with the game's
// options, scripted presses at the table's buttons and cards, and what a
// round leaves in the relayed traffic.
#pragma once

#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/game_tree.h"
#include "tests/e2e/sheet_picture.h"

namespace pai_gow_e2e {

inline constexpr const char* kGame = "pai_gow_poker";

// The scene's centre of a button; of the player's card 1..7 in the row; of
// two-card slot 1 or 2.
std::string Click(int id);
std::string ClickCard(int card);
std::string ClickSlot(int slot);

// What the table's options hold at the start: Casino.cfg (not maximised,
// animations as asked, sound effects on, no music) and Paigow.cfg (voice
// samples off, so the call-outs do not hold the frames; the New Game button
// as asked).
struct Options {
  bool animations = true;
  bool newGameButton = true;
};

class PaiGowTree : public GameTree {
 public:
  explicit PaiGowTree(Options options = {});
  // Runs casino on the script to its end, on a 640x480 screen: its exit
  // status (-1000 after the timeout).
  int Run(const std::string& script, const EnvList& knobs, DWORD timeoutMs = 50000) const;
  std::string SharedCfg() const { return Path("run/Casino.cfg"); }
  std::string OwnCfg() const { return GameFile("Paigow.cfg"); }
  std::string Wallet() const;  // the wallet's balance text
  std::string ShotPath(const std::string& name) const { return Path(name); }
};

// The facts of a round as its traffic tells them.
struct RoundFacts {
  std::string bet;          // "FIRSTDEAL" "BET"
  std::string firstCards;   // "FIRSTDEALANSWER" "FIRSTCARDS"
  std::string moneyLeft;    // "FIRSTDEALANSWER" "MONEYLEFT"
  std::string split;        // the "SECONDCARDS" the server took "ok"
  std::string dealerCards;  // "PLAYERDONEANSWER" "DEALERCARDS"
  int cardFails = 0;        // "PLAYERDONEANSWER" "cardfail" answers
  std::string nextMoney;    // "MONEYAMOUNT" of the next "BEGINPLAYANSWER" (a replayed
                            // one of a restore left out)
};
// The first dealt round of the traffic (from its "FIRSTDEAL" on).
RoundFacts FirstRound(const std::vector<TrafficLine>& traffic);
// The round's outcome digit of "DEALERCARDS" (the eighth number), -1 if none.
int Outcome(const std::string& dealerCards);
// The dealt codes of a "FIRSTCARDS" text.
std::vector<int> Codes(const std::string& text);

}  // namespace pai_gow_e2e
