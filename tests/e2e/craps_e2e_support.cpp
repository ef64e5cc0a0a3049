// Helpers of the Craps end-to-end tests.
#include "tests/e2e/craps_e2e_support.h"

CrapsTree::CrapsTree()
    : GameTree({"craps", "res/Data.dat", craps_layout::kTransparentPoint, 30000}) {}

int TakenCount(const CrapsTree& craps, const std::string& command) {
  int n = 0;
  for (const TrafficLine& line : craps.Traffic()) n += line.taken && line.command == command;
  return n;
}
