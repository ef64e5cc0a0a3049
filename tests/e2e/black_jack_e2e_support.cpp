/*
 * Builds the script lines that drive a Black Jack run and reads the relayed texts the run leaves
 * behind. Clicks are resolved from button ids through the layout, so the scripts follow the
 * table's buttons. BetTenAndDeal opens a script and NextRoundThenQuit closes it; the caller puts
 * the turn's own steps between them, up to the dealer's cards.
 */
#include "tests/e2e/black_jack_e2e_support.h"

#include <gtest/gtest.h>

namespace black_jack_e2e {

namespace L = black_jack_layout;

BlackJackTree::BlackJackTree()
    : GameTree({"black_jack", L::kSheetFile, L::kTransparentPoint, 45000}) {}

namespace {
std::string At(const char* step, int id) {
  const L::ButtonLayout* b = L::ButtonOf(id);
  // An id without a button adds nothing to the script: the click is simply missing and the run
  // goes on.
  if (!b) return "";
  return ScriptStepAtCentre(step, b->scene);
}
}  // namespace

std::string Press(int id) { return At("click", id); }
std::string RightPress(int id) { return At("rclick", id); }

std::string Key(const char* name) { return std::string("key ") + name + "\n"; }

// The frames leave the game time to reach the state that enables the
// buttons, also on a busy machine; New game may be pressed
// again without harm (Split's place is disabled once New game was taken).
std::string BetTenAndDeal() {
  return "wait BEGINPLAYANSWER\nframes 25\n" + Press(5) + Press(5) + Press(13) +
         "wait FIRSTDEALANSWER\n";
}

std::string NextRoundThenQuit() {
  return "frames 200\nshot settled.png\n" + Press(16) + "frames 100\n" + Press(16) +
         "wait ENDPLAYANSWER\nwait BEGINPLAYANSWER\nframes 50\n" + Press(15) +
         "wait CLIENTEXITANSWER\n";
}

double BlackJackTree::CardShare(const Scene& scene, int suit, int value, int x, int y) const {
  // Each suit takes 13 entries in a row: suit 1, value 8 reads entry 13 * 1 + 8 = 21.
  const L::Point face = L::kCardSheetTable[13 * suit + value];
  return SpriteShare(scene, {face.x, face.y, L::kCardWidth, L::kCardHeight}, x, y);
}

std::string LastTag(const std::vector<TrafficLine>& traffic, const std::string& command,
                    const std::string& tag) {
  const std::vector<std::string> values = TakenValues(traffic, command, tag);
  return values.empty() ? "" : values.back();
}

std::vector<std::string> TagValues(const std::string& text, const std::string& name) {
  std::vector<std::string> values;
  size_t start = 0;
  // The last piece has no '&' after it, so its end is the text's size and the next start, one past
  // that, ends the loop. "TYPE=HEART&VALUE=8&TYPE=CLUB" asked for TYPE gives HEART, then CLUB.
  while (start <= text.size()) {
    size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    const std::string piece = text.substr(start, end - start);
    const size_t equals = piece.find('=');
    if (equals != std::string::npos && piece.substr(0, equals) == name)
      values.push_back(piece.substr(equals + 1));
    start = end + 1;
  }
  return values;
}

bool Replayed(const std::vector<TrafficLine>& traffic) {
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.direction == "server>client" &&
        line.text.find("PLAYBACKDONE=") != std::string::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace black_jack_e2e
