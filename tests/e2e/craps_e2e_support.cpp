// Helpers of the Craps end-to-end tests.
#include "tests/e2e/craps_e2e_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "platform/backends/sdl/xvfb_server.h"
#include "platform/png_file.h"

namespace fs = std::filesystem;

std::ostream& operator<<(std::ostream& out, const Rgb& colour) {
  return out << "rgb(" << int(colour.r) << "," << int(colour.g) << "," << int(colour.b) << ")";
}

Rgb Scene::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  const size_t at =
      (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
  if (at + 2 >= rgb.size()) return {};
  return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

CrapsTree::CrapsTree() {
  // The resources the build generated for Craps.
  const fs::path built = CASINO_RUN_TREE_DIR;
  fs::create_directories(tree_.Path("run/games/craps"));
  fs::copy(built / "games/craps/res", tree_.Path("run/games/craps/res"),
           fs::copy_options::recursive);
  EXPECT_EQ(sheet_.Load(GameFile("res/Data.dat").c_str()), 1) << "the Craps sprite sheet";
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

Rgb CrapsTree::SheetColour(int x, int y) const {
  const uint8_t* pixel = sheet_.PixelAddress(x, y);
  const RGBQUAD* table = sheet_.GetColorTable();
  if (!pixel || !table || *pixel >= sheet_.GetNumColors()) return {};
  const RGBQUAD& c = table[*pixel];
  return {c.rgbRed, c.rgbGreen, c.rgbBlue};
}

double CrapsTree::SpriteShare(const Scene& scene, int sx, int sy, int w, int h, int x,
                              int y) const {
  const Rgb key = SheetColour(389, 507);  // the sprites' transparent colour
  int counted = 0, shown = 0;
  for (int dy = 0; dy < h; ++dy) {
    for (int dx = 0; dx < w; ++dx) {
      const Rgb want = SheetColour(sx + dx, sy + dy);
      if (want == key) continue;
      ++counted;
      shown += scene.At(x + dx, y + dy) == want;
    }
  }
  return counted ? static_cast<double>(shown) / counted : 0.0;
}

double CrapsTree::TableShare(const Scene& scene, int x, int y, int w, int h) const {
  int shown = 0;
  for (int dy = 0; dy < h; ++dy) {
    for (int dx = 0; dx < w; ++dx) shown += scene.At(x + dx, y + dy) == SheetColour(x + dx, y + dy);
  }
  return w > 0 && h > 0 ? static_cast<double>(shown) / (w * h) : 0.0;
}

craps_layout::Point CrapsTree::FindTable(const Scene& screen) const {
  std::vector<craps_layout::Point> samples;
  for (int y = 40; y < 440; y += 37) {
    for (int x = 20; x < 620; x += 41) samples.push_back({x, y});
  }
  for (int oy = 0; oy + 480 <= screen.height; ++oy) {
    for (int ox = 0; ox + 640 <= screen.width; ++ox) {
      int misses = 0;
      for (const craps_layout::Point& p : samples) {
        misses += !(screen.At(ox + p.x, oy + p.y) == SheetColour(p.x, p.y));
        if (misses > 8) break;
      }
      if (misses <= 8) return {ox, oy};
    }
  }
  return {-1, -1};
}

Scene CutScene(const Scene& screen, craps_layout::Point at) {
  Scene scene;
  scene.width = 640;
  scene.height = 480;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const Rgb c = screen.At(at.x + x, at.y + y);
      scene.rgb.insert(scene.rgb.end(), {c.r, c.g, c.b});
    }
  }
  return scene;
}

Scene GrabXScreen(const std::string& path) {
  Scene screen;
  std::string error;
  const auto& server = platform::testing::XServer::Get();
  EXPECT_TRUE(platform::testing::GrabScreen(server.Display(), path, &error)) << error;
  EXPECT_TRUE(
      platform::detail::ReadPngFile(path, &screen.width, &screen.height, &screen.rgb, &error))
      << error;
  return screen;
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
