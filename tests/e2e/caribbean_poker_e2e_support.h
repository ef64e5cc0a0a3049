// Running casino on Caribbean Poker from a test: a run tree with the game's
// resources, scripts that press the table's buttons, and readers of the
// traffic's round values.
#pragma once

#include <string>
#include <vector>

#include "games/caribbean_poker/caribbean_poker_layout.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/game_tree.h"
#include "tests/e2e/sheet_picture.h"

namespace caribbean_e2e {

inline constexpr const char* kGame = "caribbean_poker";

// A run tree that also holds the game's generated resources (res/); the
// animations are on until told otherwise.
class CaribbeanTree : public GameTree {
 public:
  CaribbeanTree();
  // Writes the shared options file with the animations on or off (sound
  // effects and music off, so nothing waits on them).
  void SetAnimations(bool on) const;
  // The wallet file's text.
  std::string Wallet() const { return ReadFile(Tree().Wallet()); }
};

// The scene point of a button's centre.
inline std::string Click(int id, const char* step = "click") {
  const auto* b = caribbean_poker_layout::FindButton(id);
  return b ? ScriptStepAtCentre(step, b->scene) : ScriptStep(step, {0, 0});
}
inline std::string RightClick(int id) { return Click(id, "rclick"); }

// The taken texts with this command in one direction, in order.
std::vector<TrafficLine> Taken(const std::vector<TrafficLine>& traffic, const char* direction,
                               const char* command);
// A tag of the last taken text with this command ("" when there is none).
std::string LastTag(const std::vector<TrafficLine>& traffic, const char* direction,
                    const char* command, const char* tag);
// The card codes of a "%i,%i,..." list (a trailing amount is left out).
std::vector<int> CardCodes(const std::string& list, size_t count);
// True when the scene shows one of these cards' faces with its top-left at `at`.
bool ShowsOneOf(const SheetPicture& sheet, const Scene& scene, const std::vector<int>& codes,
                sheet_layout::Point at);
// True when every card place and pile place shows the bare table, and the
// shoe holds the card of this back design: the table between two rounds.
bool TableBetweenRounds(const SheetPicture& sheet, const Scene& scene, int backDesign);

// True when the record holds a box with this title whose text contains `text`.
bool HasBoxContaining(const std::string& record, const std::string& title, const std::string& text);

}  // namespace caribbean_e2e
