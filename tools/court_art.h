// The pictures of the court cards and the joker: a framed panel holding a
// stylised figure in the four colours of printed court cards, drawn once in
// the upper half and turned round into the lower half.
#pragma once

#include "tools/fine_canvas.h"
#include "tools/table_palette.h"

namespace resources::card_kit {

struct Area {
  double x, y, w, h;
};

// The king (13), queen (12) or jack (11) of the suit (0 diamonds, 1 hearts,
// 2 clubs, 3 spades) filling the panel `area`.
void DrawCourtPicture(FineCanvas& f, const TableColours& c, Area area, int suit, int value);

// The joker's jester, upright, in `area`.
void DrawJesterPicture(FineCanvas& f, const TableColours& c, Area area);

}  // namespace resources::card_kit
