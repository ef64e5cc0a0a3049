// Running casino on Video Poker from a test: a run tree with the machine's
// resources, the script pieces a player's presses make, and readers of the
// relayed traffic: the rounds played and the meters the client logged.
#pragma once

#include <string>
#include <vector>

#include "games/video_poker/video_poker_layout.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/game_tree.h"
#include "tests/e2e/sheet_picture.h"

class VideoPokerTree : public GameTree {
 public:
  VideoPokerTree();
  // The wallet's balance line, "balance=3000.00".
  std::string Wallet() const { return WalletBalance(ReadFile(Tree().Wallet())); }
  // The shared options file with these words (maximised, animations, sound
  // effects, music, fifth).
  void WriteCasinoCfg(int maximised, int animations, int effects, int music) const;
};

// Script lines: a left click at the centre of a button of the layout.
std::string ClickButton(int id);

// One round as the traffic shows it.
struct PlayedRound {
  double coins = 0, coinValue = 0;  // "BET" and "COINVALUE" of "FIRSTDEAL"
  std::string holds;                // "HOLD1".."HOLD5" of "FINALDEAL" as y/n
  int dealClass = -1, drawClass = -1;
  double won = 0, left = 0;  // "MONEYWON", "MONEYLEFT"
};
// The rounds whose draw was answered, in order (texts taken only).
std::vector<PlayedRound> PlayedRounds(const std::vector<TrafficLine>& traffic);

// The four meter values (bet coins, credits, coin value, balance meter) a
// client text carries as logged pseudo presses; false when it has none.
struct LoggedMeters {
  double coins = 0, credits = 0, coinValue = 0, balance = 0;
};
bool MetersOf(const std::string& text, LoggedMeters* out);

// The meters of every client text that logs them add up to the server's
// balance of that moment (no coin is bet then: they are logged when betting
// opens); none is negative. The server's balance starts at `start`, is each
// draw's "MONEYLEFT" after it, and a (restarted) game's opening balance.
void ExpectMetersAddUp(const std::vector<TrafficLine>& traffic, double start);

int CountTaken(const std::vector<TrafficLine>& traffic, const std::string& direction,
               const std::string& command);
