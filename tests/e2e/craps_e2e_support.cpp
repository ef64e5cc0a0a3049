// Helpers of the Craps end-to-end tests.
#include "tests/e2e/craps_e2e_support.h"

CrapsTree::CrapsTree()
    : GameTree({"craps", "res/Data.dat", craps_layout::kTransparentPoint, 30000}) {}
