// Helpers of the Craps end-to-end tests.
#include "tests/e2e/craps_e2e_support.h"

// The transparent point is the sheet pixel whose colour is left out when a sprite is matched to a
// scene.
CrapsTree::CrapsTree()
    : GameTree({"craps", "res/Data.dat", craps_layout::kTransparentPoint, 30000}) {}

std::string Click(int id) { return ScriptStep("click", craps_layout::ButtonCentre(id)); }
std::string RightClick(int id) { return ScriptStep("rclick", craps_layout::ButtonCentre(id)); }
