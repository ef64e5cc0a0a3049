// Running casino on Baccarat from a test: a run tree with the game's
// resources, the presses of the table's buttons for a script, and the round
// values read back from the relayed traffic.
#pragma once

#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/sheet_picture.h"

namespace baccarat_e2e {

inline constexpr const char* kGame = "baccarat";

// A run tree that also holds the game's generated resources (res/), with the
// animations on or off (sound effects and music off).
class BaccaratTree {
 public:
  explicit BaccaratTree(bool animations = false);
  const RunTree& Tree() const { return tree_; }
  std::string GameFile(const std::string& name) const {
    return tree_.Path("run/games/baccarat/" + name);
  }
  // Starts casino --headless with the game and the script and waits for its
  // end: its exit status, or -1000 after the timeout.
  int Run(const std::string& script, const char* seed, DWORD timeoutMs = 50000) const;
  // Starts casino --headless with the game and no script: its process.
  int Start(const char* seed) const;
  std::string Record() const { return tree_.ReadFile(tree_.Record()); }
  std::string Wallet() const { return tree_.ReadFile(tree_.Wallet()); }
  std::string TrafficText() const { return tree_.ReadFile(tree_.Traffic()); }
  std::vector<TrafficLine> Traffic() const { return tree_.ReadTraffic(); }
  // A screenshot the script wrote (a name inside the tree).
  Scene Shot(const std::string& name) const;

 private:
  RunTree tree_;
};

// A left (or right) click on a button's centre, as a script line.
std::string Press(int id, const char* step = "click");

// The texts taken in one direction ("client>server", "server>client") with
// this command, in order.
std::vector<std::string> TakenTexts(const std::vector<TrafficLine>& traffic,
                                    const std::string& direction, const std::string& command);
// The commands the client sent, in order.
std::vector<std::string> SentCommands(const std::vector<TrafficLine>& traffic);

}  // namespace baccarat_e2e
