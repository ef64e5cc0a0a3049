// Running casino on Caribbean Poker from a test: a run tree with the game's
// resources, scripts that press the table's buttons, and readers of the
// traffic's round values.
#pragma once

#include <string>
#include <vector>

#include "games/caribbean_poker/caribbean_poker_layout.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/sheet_picture.h"

namespace caribbean_e2e {

inline constexpr const char* kGame = "caribbean_poker";
inline constexpr const char* kUp = "client>server";
inline constexpr const char* kDown = "server>client";

// A run tree that also holds the game's generated resources (res/).
class CaribbeanTree {
 public:
  CaribbeanTree();
  RunTree& Tree() { return tree_; }
  const RunTree& Tree() const { return tree_; }
  std::string GameFile(const std::string& name) const;
  // Writes the shared options file with the animations on or off (sound
  // effects and music off, so nothing waits on them).
  void SetAnimations(bool on) const;
  // Starts casino --headless with the game and the script; waits for its end:
  // its exit status, or -1000 after the timeout.
  int Run(const std::string& script, const EnvList& knobs, DWORD timeoutMs = 50000) const;
  std::vector<TrafficLine> Traffic() const { return tree_.ReadTraffic(); }
  std::string Record() const { return tree_.ReadFile(tree_.Record()); }
  std::string Wallet() const { return tree_.ReadFile(tree_.Wallet()); }
  // A screenshot the script wrote (a name inside the tree).
  Scene Shot(const std::string& name) const;
  // The game's sprite sheet as the screenshots show it.
  SheetPicture Sheet() const;

 private:
  RunTree tree_;
};

// The scene point of a button's centre.
inline std::string Click(int id, const char* step = "click") {
  const auto* b = caribbean_poker_layout::FindButton(id);
  const int x = b ? b->scene.x + b->scene.w / 2 : 0;
  const int y = b ? b->scene.y + b->scene.h / 2 : 0;
  return std::string(step) + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
}
inline std::string RightClick(int id) { return Click(id, "rclick"); }

// A 640x480 screen (the scene's corner is the window's) and a fixed seed.
inline EnvList Knobs(const char* seed) {
  return {{"CASINO_HEADLESS_SCREEN", "640x480"}, {"CASINO_SEED", seed}};
}

// The taken texts with this command in one direction, in order.
std::vector<TrafficLine> Taken(const std::vector<TrafficLine>& traffic, const char* direction,
                               const char* command);
// A tag of the last taken text with this command ("" when there is none).
std::string LastTag(const std::vector<TrafficLine>& traffic, const char* direction,
                    const char* command, const char* tag);
// The commands the client sent, in order.
std::vector<std::string> ClientCommands(const std::vector<TrafficLine>& traffic);
// The card codes of a "%i,%i,..." list (a trailing amount is left out).
std::vector<int> CardCodes(const std::string& list, size_t count);
// True when the scene shows one of these cards' faces with its top-left at `at`.
bool ShowsOneOf(const SheetPicture& sheet, const Scene& scene, const std::vector<int>& codes,
                sheet_layout::Point at);
// True when every card place and pile place shows the bare table, and the
// shoe holds the card of this back design: the table between two rounds.
bool TableBetweenRounds(const SheetPicture& sheet, const Scene& scene, int backDesign);

// True when the record holds a box with this title whose text contains `text`.
bool HasBox(const std::string& record, const std::string& title, const std::string& text);

}  // namespace caribbean_e2e
