// Running casino on Black Jack from a test: a run tree with the Black Jack
// resources, scripts written from the table's buttons and keys, and the
// rounds' traffic and wallet.
#pragma once

#include <string>
#include <vector>

#include "games/black_jack/black_jack_layout.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/sheet_picture.h"

namespace black_jack_e2e {

class BlackJackTree {
 public:
  BlackJackTree();

  RunTree& Tree() { return tree_; }
  std::string GameFile(const std::string& name) const { return tree_.Path("run/games/black_jack/" + name); }
  std::string Record() const { return tree_.ReadFile(tree_.Record()); }
  // The wallet's balance line ("balance=3010.00").
  std::string Wallet() const;
  std::vector<TrafficLine> Traffic() const { return tree_.ReadTraffic(); }

  // casino --headless with black_jack and the script; its exit status, or
  // -1000 after the timeout.
  int Run(const std::string& script, const EnvList& knobs, DWORD timeoutMs = 45000) const;
  // Starts casino with black_jack (in a real window when told); the pid.
  int Start(const std::string& script, const EnvList& knobs, bool windowed) const {
    return tree_.StartCasino(script, knobs, windowed, "black_jack");
  }
  // How many texts with this command were taken so far.
  int Taken(const std::string& command) const;
  // A screenshot the script wrote (its name in the tree).
  Scene Shot(const std::string& name) const;
  // The share of the card's face the scene shows with its corner at (x, y).
  double CardShare(const Scene& scene, int suit, int value, int x, int y) const;

 private:
  RunTree tree_;
};

// A 640x480 screen (the scene at the window's corner) and the deck's seed.
EnvList BlackJackKnobs(const char* seed, EnvList more = {});

// Script lines: a click on a button's centre, a key.
std::string Press(int id);
std::string RightPress(int id);
std::string Key(const char* name);
// Through the first "BEGINPLAYANSWER" and two $5 chips, then Deal.
std::string BetTenAndDeal();
// The result display (shot as "settled.png") ended with New game, the next
// round's betting, Exit.
std::string NextRoundThenQuit();

// The taken texts' commands from the client, in order.
std::vector<std::string> ClientCommands(const std::vector<TrafficLine>& traffic);
// A tag of the first or the last taken text with this command ("" when none).
std::string TakenTag(const std::vector<TrafficLine>& traffic, const std::string& command, const std::string& tag);
std::string LastTag(const std::vector<TrafficLine>& traffic, const std::string& command, const std::string& tag);
// Every value of a tag in a relayed text, in order.
std::vector<std::string> TagValues(const std::string& text, const std::string& name);
// True when a text of the server side carried the end of a replay.
bool Replayed(const std::vector<TrafficLine>& traffic);
// True when the record holds a box with exactly this title and text.
bool HasBox(const std::string& record, const std::string& title, const std::string& text);

}  // namespace black_jack_e2e
