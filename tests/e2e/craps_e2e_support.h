// Running casino on Craps from a test: a run tree with the Craps resources,
// the programs started with their knobs, and the scene of a screenshot
// compared with the sprite sheet it was drawn from.
#pragma once

#include <string>
#include <vector>

#include "games/craps/craps_layout.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/game_tree.h"
#include "tests/e2e/sheet_picture.h"

class CrapsTree : public GameTree {
 public:
  CrapsTree();

  using GameTree::SpriteShare;
  // The share of the sheet sprite at (sx, sy), w by h, that the scene shows
  // with its top-left corner at (x, y).
  double SpriteShare(const Scene& scene, int sx, int sy, int w, int h, int x, int y) const {
    return SpriteShare(scene, {sx, sy, w, h}, x, y);
  }
};

// Script steps: a left or right click at the centre of a button of the
// layout.
std::string Click(int id);
std::string RightClick(int id);
