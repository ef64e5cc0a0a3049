// Running casino on Craps from a test: a run tree with the Craps resources,
// the programs started with their knobs, and the scene of a screenshot
// compared with the sprite sheet it was drawn from.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/craps/craps_layout.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/sheet_picture.h"

class CrapsTree {
 public:
  CrapsTree();
  ~CrapsTree();
  CrapsTree(const CrapsTree&) = delete;
  CrapsTree& operator=(const CrapsTree&) = delete;

  RunTree& Tree() { return tree_; }
  std::string Path(const std::string& name) const { return tree_.Path(name); }
  // A file in the game's working folder.
  std::string GameFile(const std::string& name) const;
  std::string ReadFile(const std::string& path) const { return tree_.ReadFile(path); }
  std::string Record() const { return tree_.ReadFile(tree_.Record()); }
  std::vector<TrafficLine> Traffic() const { return tree_.ReadTraffic(); }

  // Starts casino --headless (or on the window backend) with craps and the
  // script (none when empty). The pid, or -1.
  int Start(const std::string& script, const EnvList& knobs, bool windowed = false) const;
  // Start, then wait for casino's end: its exit status, or -1000 after the
  // timeout.
  int Run(const std::string& script, const EnvList& knobs, DWORD timeoutMs = 30000) const;

  // A screenshot the script wrote (a name inside the tree).
  Scene Shot(const std::string& name) const;
  // The colour of a sheet pixel as the scene shows it.
  Rgb SheetColour(int x, int y) const;
  // The share (0 to 1) of a sprite's pixels, key colour left out, that the
  // scene shows with the sprite's top-left corner at (x, y).
  double SpriteShare(const Scene& scene, int sx, int sy, int w, int h, int x, int y) const;
  // The share of a scene rectangle that shows the table picture.
  double TableShare(const Scene& scene, int x, int y, int w, int h) const;
  // Where the table picture lies in a screenshot: the offset at which it
  // shows at sample points spread over it, or {-1, -1}.
  craps_layout::Point FindTable(const Scene& screen) const;

 private:
  RunTree tree_;
  std::unique_ptr<SheetPicture> picture_;  // read once the resources are copied
};

// The value of a tag in the first taken text with that command ("" when there
// is none).
std::string TakenTag(const std::vector<TrafficLine>& traffic, const std::string& command,
                     const std::string& tag);
// How many texts with this command were taken so far.
int TakenCount(const CrapsTree& craps, const std::string& command);
// The commands of the taken texts in one direction, in order.
std::vector<std::string> TakenCommands(const std::vector<TrafficLine>& traffic,
                                       const std::string& direction);
// The balance line of a wallet's text ("balance=3005.00").
std::string WalletBalance(const std::string& wallet);
// True when the record holds a box with exactly this title and text.
bool HasBox(const std::string& record, const std::string& title, const std::string& text);
