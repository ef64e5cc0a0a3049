// Running casino on Roulette from a test: a run tree with the Roulette
// resources, the programs started with their knobs, script steps that
// place chips on bet spots, and the scene of a screenshot compared with the
// sprite sheet it was drawn from.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/roulette/roulette_rules.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/sheet_picture.h"

class RouletteTree {
 public:
  RouletteTree();
  ~RouletteTree();
  RouletteTree(const RouletteTree&) = delete;
  RouletteTree& operator=(const RouletteTree&) = delete;

  RunTree& Tree() { return tree_; }
  std::string Path(const std::string& name) const { return tree_.Path(name); }
  std::string GameFile(const std::string& name) const;
  std::string ReadFile(const std::string& path) const { return tree_.ReadFile(path); }
  std::string Record() const { return tree_.ReadFile(tree_.Record()); }
  std::vector<TrafficLine> Traffic() const { return tree_.ReadTraffic(); }
  std::string Balance() const;  // the wallet's "balance=..." line

  // The shared options file before the start: animations, sound effects and
  // music on (1) or off (0), the window normal.
  void WriteCasinoCfg(int animations, int soundEffects, int music) const;

  int Start(const std::string& script, const EnvList& knobs, bool windowed = false) const;
  // Start, then wait for casino's end: its exit status, or -1000.
  int Run(const std::string& script, const EnvList& knobs, DWORD timeoutMs = 45000) const;

  Scene Shot(const std::string& name) const;
  double SpriteShare(const Scene& scene, const sheet_layout::Rect& sprite, int x, int y) const;
  double TableShare(const Scene& scene, int x, int y, int w, int h) const;
  sheet_layout::Point FindTable(const Scene& screen) const { return picture_->FindTable(screen); }

 private:
  RunTree tree_;
  std::unique_ptr<SheetPicture> picture_;
};

// Script steps: a left or right click at a bet spot's pile point or at a
// button's centre; a chip chosen with its key (0 to 4 for $1 to $500).
std::string ClickSpot(roulette::BetSpot spot);
std::string RightClickSpot(roulette::BetSpot spot);
std::string ClickButton(int id);
std::string ChooseChip(int chip);
// Keys pressed now and then until the results view has surely come and gone
// (a key ends it), then the wait for the next game's opening answer.
std::string EndResults(int seconds = 20);

// The values of a tag in the taken texts with that command, in order.
std::vector<std::string> TakenValues(const std::vector<TrafficLine>& traffic,
                                     const std::string& command, const std::string& tag);
std::vector<std::string> TakenCommandsUp(const std::vector<TrafficLine>& traffic);
bool HasBox(const std::string& record, const std::string& title, const std::string& text);
std::string Bytes(std::initializer_list<int> values);
