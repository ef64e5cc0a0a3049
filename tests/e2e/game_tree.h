// Running casino on one game from a test: a run tree that also holds the
// game's generated resources, casino started on the game with a script, and
// the screenshots the script wrote compared with the game's sprite sheet.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/graphics/sheet_layout.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/sheet_picture.h"

// What a game's tree differs in.
struct GameTreeSpec {
  const char* program;           // the game's program, its folder under run/games
  const char* sheetFile;         // the sprite sheet, inside the game's folder
  sheet_layout::Point sheetKey;  // a pixel of the sprites' transparent colour
  DWORD runTimeoutMs;            // how long Run waits for casino's end
};

class GameTree {
 public:
  explicit GameTree(const GameTreeSpec& spec);
  ~GameTree();
  GameTree(const GameTree&) = delete;
  GameTree& operator=(const GameTree&) = delete;

  RunTree& Tree() { return tree_; }
  const RunTree& Tree() const { return tree_; }
  std::string Path(const std::string& name) const { return tree_.Path(name); }
  // A file in the game's working folder.
  std::string GameFile(const std::string& name) const;
  std::string ReadFile(const std::string& path) const { return tree_.ReadFile(path); }
  std::string Record() const { return tree_.ReadFile(tree_.Record()); }
  std::vector<TrafficLine> Traffic() const { return tree_.ReadTraffic(); }
  // How many texts with this command were taken so far.
  int TakenCount(const std::string& command) const { return ::TakenCount(Traffic(), command); }

  // Starts casino --headless (or on the window backend) with the game and
  // the script (none when empty). The pid, or -1.
  int Start(const std::string& script, const EnvList& knobs, bool windowed = false) const;
  // Start, then wait for casino's end: its exit status, or -1000 after the
  // timeout (the game's own unless given).
  int Run(const std::string& script, const EnvList& knobs) const;
  int Run(const std::string& script, const EnvList& knobs, DWORD timeoutMs) const;

  // A screenshot the script wrote (a name inside the tree).
  Scene Shot(const std::string& name) const;
  // The game's sprite sheet as the screenshots show it.
  const SheetPicture& Picture() const { return *picture_; }
  // The colour of a sheet pixel as the scene shows it.
  Rgb SheetColour(int x, int y) const { return picture_->Colour(x, y); }
  // The share (0 to 1) of a sprite's pixels, key colour left out, that the
  // scene shows with the sprite's top-left corner at (x, y).
  double SpriteShare(const Scene& scene, const sheet_layout::Rect& sprite, int x, int y) const {
    return picture_->SpriteShare(scene, sprite, x, y);
  }
  // The share of a scene rectangle that shows the table picture.
  double TableShare(const Scene& scene, int x, int y, int w, int h) const {
    return picture_->TableShare(scene, x, y, w, h);
  }
  // Where the table picture lies in a screenshot: the offset at which it
  // shows at sample points spread over it, or {-1, -1}.
  sheet_layout::Point FindTable(const Scene& screen) const { return picture_->FindTable(screen); }

 private:
  RunTree tree_;
  GameTreeSpec spec_;
  std::unique_ptr<SheetPicture> picture_;  // read once the resources are copied
};
