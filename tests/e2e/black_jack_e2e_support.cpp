#include "tests/e2e/black_jack_e2e_support.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/png_file.h"

namespace black_jack_e2e {

namespace fs = std::filesystem;
namespace L = black_jack_layout;

BlackJackTree::BlackJackTree() {
  const fs::path built = CASINO_RUN_TREE_DIR;
  fs::create_directories(tree_.Path("run/games/black_jack"));
  fs::copy(built / "games/black_jack/res", tree_.Path("run/games/black_jack/res"), fs::copy_options::recursive);
}

int BlackJackTree::Run(const std::string& script, const EnvList& knobs, DWORD timeoutMs) const {
  const int pid = tree_.StartCasino(script, knobs, false, "black_jack");
  if (pid <= 0) return -1;
  return WaitForExit(pid, timeoutMs);
}

int BlackJackTree::Taken(const std::string& command) const {
  int n = 0;
  for (const TrafficLine& line : Traffic()) n += line.taken && line.command == command;
  return n;
}

EnvList BlackJackKnobs(const char* seed, EnvList more) {
  EnvList knobs = {{"CASINO_HEADLESS_SCREEN", "640x480"}, {"CASINO_SEED", seed}};
  knobs.insert(knobs.end(), more.begin(), more.end());
  return knobs;
}

namespace {
std::string At(const char* step, int id) {
  const L::ButtonLayout* b = L::ButtonOf(id);
  if (!b) return "";
  return std::string(step) + " " + std::to_string(b->scene.x + b->scene.w / 2) + " " +
         std::to_string(b->scene.y + b->scene.h / 2) + "\n";
}
}  // namespace

std::string Press(int id) { return At("click", id); }
std::string RightPress(int id) { return At("rclick", id); }

std::string Key(const char* name) { return std::string("key ") + name + "\n"; }

// The frames leave the game time to reach the state that enables the
// buttons, also on a busy machine; New game may be pressed
// again without harm (Split's place is disabled once New game was taken).
std::string BetTenAndDeal() {
  return "wait BEGINPLAYANSWER\nframes 25\n" + Press(5) + Press(5) + Press(13) + "wait FIRSTDEALANSWER\n";
}

std::string NextRoundThenQuit() {
  return "frames 200\nshot settled.png\n" + Press(16) + "frames 100\n" + Press(16) + "wait ENDPLAYANSWER\nwait BEGINPLAYANSWER\nframes 50\n" +
         Press(15) + "wait CLIENTEXITANSWER\n";
}

Scene BlackJackTree::Shot(const std::string& name) const {
  Scene scene;
  std::string error;
  EXPECT_TRUE(platform::detail::ReadPngFile(tree_.Path(name), &scene.width, &scene.height, &scene.rgb, &error))
      << name << ": " << error;
  return scene;
}

double BlackJackTree::CardShare(const Scene& scene, int suit, int value, int x, int y) const {
  const SheetPicture sheet(GameFile(L::kSheetFile), L::kTransparentPoint);
  const L::Point face = L::kCardSheetTable[13 * suit + value];
  return sheet.SpriteShare(scene, {face.x, face.y, L::kCardWidth, L::kCardHeight}, x, y);
}

std::string BlackJackTree::Wallet() const {
  const std::string wallet = tree_.ReadFile(tree_.Wallet());
  const size_t at = wallet.find("balance=");
  if (at == std::string::npos) return "";
  const size_t end = wallet.find('\n', at);
  return wallet.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

std::vector<std::string> ClientCommands(const std::vector<TrafficLine>& traffic) {
  std::vector<std::string> commands;
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.direction == "client>server") commands.push_back(line.command);
  }
  return commands;
}

std::string TakenTag(const std::vector<TrafficLine>& traffic, const std::string& command, const std::string& tag) {
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.command == command) return TagValue(line.text, tag);
  }
  return "";
}

std::string LastTag(const std::vector<TrafficLine>& traffic, const std::string& command, const std::string& tag) {
  std::string value;
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.command == command) value = TagValue(line.text, tag);
  }
  return value;
}

std::vector<std::string> TagValues(const std::string& text, const std::string& name) {
  std::vector<std::string> values;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    const std::string piece = text.substr(start, end - start);
    const size_t equals = piece.find('=');
    if (equals != std::string::npos && piece.substr(0, equals) == name) values.push_back(piece.substr(equals + 1));
    start = end + 1;
  }
  return values;
}

bool Replayed(const std::vector<TrafficLine>& traffic) {
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.direction == "server>client" && line.text.find("PLAYBACKDONE=") != std::string::npos) {
      return true;
    }
  }
  return false;
}

bool HasBox(const std::string& record, const std::string& title, const std::string& text) {
  return record.find("box\t" + title + "\t" + text + "\t") != std::string::npos;
}

}  // namespace black_jack_e2e
