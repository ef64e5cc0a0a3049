// Helpers of the Craps end-to-end tests.
#include "tests/e2e/craps_e2e_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "platform/png_file.h"

namespace fs = std::filesystem;

CrapsTree::CrapsTree() {
  // The resources the build generated for Craps.
  const fs::path built = CASINO_RUN_TREE_DIR;
  fs::create_directories(tree_.Path("run/games/craps"));
  fs::copy(built / "games/craps/res", tree_.Path("run/games/craps/res"),
           fs::copy_options::recursive);
  picture_ = std::make_unique<SheetPicture>(GameFile("res/Data.dat"), craps_layout::kTransparentPoint);
  EXPECT_TRUE(picture_->Loaded()) << "the Craps sprite sheet";
}

CrapsTree::~CrapsTree() = default;

std::string CrapsTree::GameFile(const std::string& name) const {
  return tree_.Path("run/games/craps/" + name);
}

int CrapsTree::Start(const std::string& script, const EnvList& knobs, bool windowed) const {
  std::vector<std::string> args = {"--root", tree_.Root(), "--traffic", tree_.Traffic()};
  if (!windowed) args.insert(args.begin(), "--headless");
  if (!script.empty()) {
    tree_.WriteFile(tree_.ScriptFile(), script);
    args.insert(args.end(), {"--script", tree_.ScriptFile()});
  }
  args.push_back("craps");
  EnvList env = {{"CASINO_BACKEND", windowed ? "sdl" : "headless"},
                 {"CASINO_RECORD", tree_.Record()}};
  env.insert(env.end(), knobs.begin(), knobs.end());
  std::string error;
  const int pid = platform::SpawnProcess(std::string(CASINO_BIN_DIR) + "/casino", args,
                                         tree_.Path(""), env, &error);
  EXPECT_GT(pid, 0) << error;
  return pid;
}

int CrapsTree::Run(const std::string& script, const EnvList& knobs, DWORD timeoutMs) const {
  const int pid = Start(script, knobs);
  if (pid <= 0) return -1;
  return WaitForExit(pid, timeoutMs);
}

Scene CrapsTree::Shot(const std::string& name) const {
  Scene scene;
  std::string error;
  EXPECT_TRUE(platform::detail::ReadPngFile(tree_.Path(name), &scene.width, &scene.height,
                                            &scene.rgb, &error))
      << name << ": " << error;
  return scene;
}

Rgb CrapsTree::SheetColour(int x, int y) const { return picture_->Colour(x, y); }

double CrapsTree::SpriteShare(const Scene& scene, int sx, int sy, int w, int h, int x,
                              int y) const {
  return picture_->SpriteShare(scene, {sx, sy, w, h}, x, y);
}

double CrapsTree::TableShare(const Scene& scene, int x, int y, int w, int h) const {
  return picture_->TableShare(scene, x, y, w, h);
}

craps_layout::Point CrapsTree::FindTable(const Scene& screen) const {
  return picture_->FindTable(screen);
}

std::string TakenTag(const std::vector<TrafficLine>& traffic, const std::string& command,
                     const std::string& tag) {
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.command == command) return TagValue(line.text, tag);
  }
  return "";
}

int TakenCount(const CrapsTree& craps, const std::string& command) {
  int n = 0;
  for (const TrafficLine& line : craps.Traffic()) n += line.taken && line.command == command;
  return n;
}

std::vector<std::string> TakenCommands(const std::vector<TrafficLine>& traffic,
                                       const std::string& direction) {
  std::vector<std::string> commands;
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.direction == direction) commands.push_back(line.command);
  }
  return commands;
}

std::string WalletBalance(const std::string& wallet) {
  const size_t at = wallet.find("balance=");
  if (at == std::string::npos) return "";
  const size_t end = wallet.find('\n', at);
  return wallet.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

bool HasBox(const std::string& record, const std::string& title, const std::string& text) {
  return record.find("box\t" + title + "\t" + text + "\t") != std::string::npos;
}
