// A game's run tree for the end-to-end tests.
#include "tests/e2e/game_tree.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/png_file.h"

namespace fs = std::filesystem;

// The game's folder must exist before anything is copied below it, and fs::copy throws if the
// build has no res folder, so a missing build stops the test here.
GameTree::GameTree(const GameTreeSpec& spec) : spec_(spec) {
  // The resources the build generated for the game.
  const fs::path built = CASINO_RUN_TREE_DIR;
  const std::string folder = std::string("games/") + spec_.program;
  fs::create_directories(tree_.Path("run/" + folder));
  fs::copy(built / folder / "res", tree_.Path("run/" + folder + "/res"),
           fs::copy_options::recursive);
  if (fs::exists(built / folder / "help")) {  // the help pages F1 opens
    fs::copy(built / folder / "help", tree_.Path("run/" + folder + "/help"),
             fs::copy_options::recursive);
  }
  // Read from the copy, so this has to follow the copying above.
  picture_ = std::make_unique<SheetPicture>(GameFile(spec_.sheetFile), spec_.sheetKey);
  // A constructor cannot use ASSERT_TRUE, which returns from the function; a bad sheet is
  // therefore recorded as a failure and the test goes on.
  EXPECT_TRUE(picture_->Loaded()) << "the sprite sheet of " << spec_.program;
}

GameTree::~GameTree() = default;

std::string GameTree::GameFile(const std::string& name) const {
  return tree_.Path(std::string("run/games/") + spec_.program + "/" + name);
}

int GameTree::Start(const std::string& script, const EnvList& knobs, bool windowed) const {
  return tree_.StartCasino(script, knobs, windowed, spec_.program);
}

int GameTree::Run(const std::string& script, const EnvList& knobs) const {
  return Run(script, knobs, spec_.runTimeoutMs);
}

int GameTree::Run(const std::string& script, const EnvList& knobs, DWORD timeoutMs) const {
  const int pid = Start(script, knobs);
  // Without a child there is nothing to wait for; -1 stays distinct from the -1000 of a timeout.
  if (pid <= 0) return -1;
  return WaitForExit(pid, timeoutMs);
}

Scene GameTree::Shot(const std::string& name) const {
  Scene scene;
  std::string error;
  // An unreadable screenshot fails the test but still returns a scene, so callers go on to compare
  // whatever was read.
  EXPECT_TRUE(platform::detail::ReadPngFile(tree_.Path(name), &scene.width, &scene.height,
                                            &scene.rgb, &error))
      << name << ": " << error;
  return scene;
}
