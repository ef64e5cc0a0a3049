// Running casino on Video Poker from a test: a run tree with the machine's
// resources, the script pieces a player's presses make, and readers of the
// relayed traffic: the rounds played and the meters the client logged.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/video_poker/video_poker_layout.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/sheet_picture.h"

class VideoPokerTree {
 public:
  VideoPokerTree();
  RunTree& Tree() { return tree_; }
  const RunTree& Tree() const { return tree_; }
  std::string GameFile(const std::string& name) const { return tree_.Path("run/games/video_poker/" + name); }
  std::string Record() const { return tree_.ReadFile(tree_.Record()); }
  std::vector<TrafficLine> Traffic() const { return tree_.ReadTraffic(); }
  std::string Wallet() const;  // the wallet's balance line, "balance=3000.00"
  // The shared options file with these words (maximised, animations, sound
  // effects, music, fifth).
  void WriteCasinoCfg(int maximised, int animations, int effects, int music) const;
  // casino --headless on video_poker with the script, to its end: its exit
  // status, or -1000 after the timeout.
  int Run(const std::string& script, const EnvList& knobs, DWORD timeoutMs = 60000) const;
  Scene Shot(const std::string& name) const;
  const SheetPicture& Picture() const { return *picture_; }

 private:
  RunTree tree_;
  std::unique_ptr<SheetPicture> picture_;
};

// A 640x480 screen (the scene at the window's corner) and fixed draws.
EnvList VideoPokerKnobs(const char* seed, EnvList more = {});

// Script lines: a left click at the centre of a button of the layout.
std::string ClickButton(int id);

// One round as the traffic shows it.
struct PlayedRound {
  double coins = 0, coinValue = 0;  // "BET" and "COINVALUE" of "FIRSTDEAL"
  std::string holds;                // "HOLD1".."HOLD5" of "FINALDEAL" as y/n
  int dealClass = -1, drawClass = -1;
  double won = 0, left = 0;         // "MONEYWON", "MONEYLEFT"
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

std::vector<std::string> TakenCommandsOf(const std::vector<TrafficLine>& traffic,
                                         const std::string& direction);
int CountTaken(const std::vector<TrafficLine>& traffic, const std::string& direction,
               const std::string& command);
bool RecordHasBox(const std::string& record, const std::string& title, const std::string& text);
