// Caribbean Poker's sheet and button map, drawn from its layout table.
#pragma once

#include <vector>

#include "tools/button_map.h"
#include "tools/table_art.h"

namespace resources {

// Rows of the key colour between the win box's frame and the text strip
// laid under it.
inline constexpr int kWinBoxGap = 3;

// Paints the whole sheet into a.canvas (which must be the layout's size).
void DrawCaribbeanSheet(Art& a);
std::vector<ButtonArea> CaribbeanButtonAreas();

}  // namespace resources
