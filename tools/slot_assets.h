// The Slot machine's sheet and button map, for the generator and the tests.
#pragma once

#include <vector>

#include "tools/button_map.h"
#include "tools/table_art.h"

namespace resources {

void DrawSlotSheet(Art& a);
std::vector<ButtonArea> SlotButtonAreas();

}  // namespace resources
