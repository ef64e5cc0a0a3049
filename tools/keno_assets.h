// The Keno table's sheet and button map, drawn from its layout table.
#pragma once

#include <vector>

#include "tools/button_map.h"
#include "tools/table_art.h"

namespace resources {

// Paints the whole sheet into a.canvas (which must be the layout's size).
void DrawKenoSheet(Art& a);
// The buttons of the layout and the 80 number cells as button-map areas
// (New Game shares Play ten rounds' place and has none of its own).
std::vector<ButtonArea> KenoButtonAreas();

}  // namespace resources
