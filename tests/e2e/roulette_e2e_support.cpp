// Helpers of the Roulette end-to-end tests.
#include "tests/e2e/roulette_e2e_support.h"

#include <gtest/gtest.h>

#include "games/roulette/roulette_layout.h"
#include "games/roulette/roulette_piles.h"

namespace layout = roulette_layout;

RouletteTree::RouletteTree()
    : GameTree({"roulette", "res/data.dat", layout::kTransparentPoint, 45000}) {}

void RouletteTree::WriteCasinoCfg(int animations, int soundEffects, int music) const {
  // Five 16-bit words, low byte first: window, animations, sound effects, music and a last word
  // left 0. Arguments 1, 0, 0 give the bytes 0 0 1 0 0 0 0 0 0 0.
  Tree().WriteFile(Path("run/Casino.cfg"),
                   FileBytes({0, 0, animations, 0, soundEffects, 0, music, 0, 0, 0}));
}

// clang-format off
std::string ClickSpot(roulette::BetSpot spot) { return ScriptStep("click", roulette::SpotPoint(spot)); }
std::string RightClickSpot(roulette::BetSpot spot) { return ScriptStep("rclick", roulette::SpotPoint(spot)); }
// clang-format on
std::string ClickButton(int id) { return ScriptStep("click", layout::ButtonCentre(id)); }
// Chips count from 0 but their keys from 1, so chip 4, the $500 one, becomes "key 5".
std::string ChooseChip(int chip) { return "key " + std::to_string(chip + 1) + "\n"; }

std::string EndResults(int seconds) {
  std::string steps;
  // One key press after every 50 frames, so the default of 20 spreads 20 presses over 1000 frames.
  for (int i = 0; i < seconds; ++i) steps += "frames 50\nkey x\n";
  return steps + "wait BEGINPLAYANSWER\nframes 3\n";
}
