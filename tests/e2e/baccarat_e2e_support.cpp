/*
 * Prepares a run tree for Baccarat, starts the casino in it with a given seed and a fixed screen
 * size, and reads back what the run left. The constructor puts the resources and the shared
 * options in place, so they are there before a start. Press supplies lines for the script, and the
 * traffic filters keep the order of the lines while passing over those not marked as taken.
 */
#include "tests/e2e/baccarat_e2e_support.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "games/baccarat/baccarat_layout.h"
#include "platform/png_file.h"

namespace baccarat_e2e {

namespace fs = std::filesystem;

BaccaratTree::BaccaratTree(bool animations) {
  const fs::path built = CASINO_RUN_TREE_DIR;
  fs::create_directories(tree_.Path("run/games/baccarat"));
  fs::copy(built / "games/baccarat/res", tree_.Path("run/games/baccarat/res"),
           fs::copy_options::recursive);
  // The length of 10 is given because the text holds zero bytes, at the first of which a plain C
  // string would end. The two variants differ in the third byte alone.
  tree_.WriteFile(tree_.Path("run/Casino.cfg"),
                  std::string(animations ? "\1\0\1\0\0\0\0\0\0\0" : "\1\0\0\0\0\0\0\0\0\0", 10));
}

namespace {

EnvList Knobs(const char* seed) {
  return {{"CASINO_HEADLESS_SCREEN", "640x480"}, {"CASINO_SEED", seed}};
}

}  // namespace

int BaccaratTree::Start(const char* seed) const {
  return tree_.StartCasino("", Knobs(seed), false, kGame);
}

int BaccaratTree::Run(const std::string& script, const char* seed, DWORD timeoutMs) const {
  const int pid = tree_.StartCasino(script, Knobs(seed), false, kGame);
  // A casino that did not start gives -1, without waiting for a process that does not exist.
  if (pid <= 0) return -1;
  return WaitForExit(pid, timeoutMs);
}

Scene BaccaratTree::Shot(const std::string& name) const {
  Scene scene;
  std::string error;
  // EXPECT is used because a fatal assertion cannot stand in a function that returns a value;
  // after a failure the caller still gets a scene, perhaps an empty one.
  EXPECT_TRUE(platform::detail::ReadPngFile(tree_.Path(name), &scene.width, &scene.height,
                                            &scene.rgb, &error))
      << name << ": " << error;
  return scene;
}

std::string Press(int id, const char* step) {
  const auto* b = baccarat_layout::FindButton(id);
  // The centre is rounded down: x = 100 and w = 31 give 115. An id not in the layout gives the
  // point 0 0.
  const int x = b ? b->scene.x + b->scene.w / 2 : 0;
  const int y = b ? b->scene.y + b->scene.h / 2 : 0;
  return std::string(step) + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

std::vector<std::string> TakenTexts(const std::vector<TrafficLine>& traffic,
                                    const std::string& direction, const std::string& command) {
  std::vector<std::string> texts;
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.direction == direction && line.command == command)
      texts.push_back(line.text);
  }
  return texts;
}

std::vector<std::string> SentCommands(const std::vector<TrafficLine>& traffic) {
  std::vector<std::string> commands;
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.direction == "client>server") commands.push_back(line.command);
  }
  return commands;
}

}  // namespace baccarat_e2e
