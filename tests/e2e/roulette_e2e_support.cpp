// Helpers of the Roulette end-to-end tests.
#include "tests/e2e/roulette_e2e_support.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "games/roulette/roulette_layout.h"
#include "games/roulette/roulette_piles.h"
#include "platform/png_file.h"

namespace fs = std::filesystem;
namespace layout = roulette_layout;

RouletteTree::RouletteTree() {
  const fs::path built = CASINO_RUN_TREE_DIR;
  fs::create_directories(tree_.Path("run/games/roulette"));
  fs::copy(built / "games/roulette/res", tree_.Path("run/games/roulette/res"), fs::copy_options::recursive);
  picture_ = std::make_unique<SheetPicture>(GameFile("res/data.dat"), layout::kTransparentPoint);
  EXPECT_TRUE(picture_->Loaded()) << "the Roulette sprite sheet";
}

RouletteTree::~RouletteTree() = default;

std::string RouletteTree::GameFile(const std::string& name) const {
  return tree_.Path("run/games/roulette/" + name);
}

std::string RouletteTree::Balance() const {
  const std::string wallet = ReadFile(tree_.Wallet());
  const size_t at = wallet.find("balance=");
  if (at == std::string::npos) return "";
  const size_t end = wallet.find('\n', at);
  return wallet.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

void RouletteTree::WriteCasinoCfg(int animations, int soundEffects, int music) const {
  tree_.WriteFile(tree_.Path("run/Casino.cfg"), Bytes({0, 0, animations, 0, soundEffects, 0, music, 0, 0, 0}));
}

int RouletteTree::Start(const std::string& script, const EnvList& knobs, bool windowed) const {
  std::vector<std::string> args = {"--root", tree_.Root(), "--traffic", tree_.Traffic()};
  if (!windowed) args.insert(args.begin(), "--headless");
  if (!script.empty()) {
    tree_.WriteFile(tree_.ScriptFile(), script);
    args.insert(args.end(), {"--script", tree_.ScriptFile()});
  }
  args.push_back("roulette");
  EnvList env = {{"CASINO_BACKEND", windowed ? "sdl" : "headless"}, {"CASINO_RECORD", tree_.Record()}};
  env.insert(env.end(), knobs.begin(), knobs.end());
  std::string error;
  const int pid = platform::SpawnProcess(std::string(CASINO_BIN_DIR) + "/casino", args, tree_.Path(""), env,
                                         &error);
  EXPECT_GT(pid, 0) << error;
  return pid;
}

int RouletteTree::Run(const std::string& script, const EnvList& knobs, DWORD timeoutMs) const {
  const int pid = Start(script, knobs);
  if (pid <= 0) return -1;
  return WaitForExit(pid, timeoutMs);
}

Scene RouletteTree::Shot(const std::string& name) const {
  Scene scene;
  std::string error;
  EXPECT_TRUE(platform::detail::ReadPngFile(tree_.Path(name), &scene.width, &scene.height, &scene.rgb, &error))
      << name << ": " << error;
  return scene;
}

double RouletteTree::SpriteShare(const Scene& scene, const sheet_layout::Rect& sprite, int x, int y) const {
  return picture_->SpriteShare(scene, sprite, x, y);
}

double RouletteTree::TableShare(const Scene& scene, int x, int y, int w, int h) const {
  return picture_->TableShare(scene, x, y, w, h);
}

namespace {
std::string At(const char* step, sheet_layout::Point p) {
  return std::string(step) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}
}  // namespace

std::string ClickSpot(roulette::BetSpot spot) { return At("click", roulette::SpotPoint(spot)); }
std::string RightClickSpot(roulette::BetSpot spot) { return At("rclick", roulette::SpotPoint(spot)); }
std::string ClickButton(int id) { return At("click", layout::ButtonCentre(id)); }
std::string ChooseChip(int chip) { return "key " + std::to_string(chip + 1) + "\n"; }

std::string EndResults(int seconds) {
  std::string steps;
  for (int i = 0; i < seconds; ++i) steps += "frames 50\nkey x\n";
  return steps + "wait BEGINPLAYANSWER\nframes 3\n";
}

std::vector<std::string> TakenValues(const std::vector<TrafficLine>& traffic, const std::string& command,
                                     const std::string& tag) {
  std::vector<std::string> values;
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.command == command) values.push_back(TagValue(line.text, tag));
  }
  return values;
}

std::vector<std::string> TakenCommandsUp(const std::vector<TrafficLine>& traffic) {
  std::vector<std::string> commands;
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.direction == "client>server") commands.push_back(line.command);
  }
  return commands;
}

bool HasBox(const std::string& record, const std::string& title, const std::string& text) {
  return record.find("box\t" + title + "\t" + text + "\t") != std::string::npos;
}

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}
