// The Craps table's sheet and button map, drawn from its layout table and
// its ground plan.
#pragma once

#include <vector>

#include "tools/button_map.h"
#include "tools/canvas.h"
#include "tools/table_art.h"

namespace resources {

// Paints the whole sheet into a.canvas (which must be the layout's size).
void DrawCrapsSheet(Art& a);
// Every button of the layout as a button-map area; bet spots have the shape
// of their areas on the table.
std::vector<ButtonArea> CrapsButtonAreas();

// The scene rectangle round every scene pixel of bet-spot button `id`'s
// area (before its layout rectangle cuts it), for sizing that rectangle.
Box CrapsSpotExtent(int id);

}  // namespace resources
