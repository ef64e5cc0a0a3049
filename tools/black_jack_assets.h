// Black Jack's sheet and button map, drawn from its layout table.
#pragma once

#include <vector>

#include "tools/button_map.h"
#include "tools/table_art.h"

namespace resources {

// Paints the whole sheet into a.canvas (which must be the layout's size).
void DrawBlackJackSheet(Art& a);
std::vector<ButtonArea> BlackJackButtonAreas();

}  // namespace resources
