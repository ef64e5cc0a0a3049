// A blank sheet in the table palette with a text painter, for the card
// kit's tests, and the pixels of a sheet rectangle.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/cards/card_sheet.h"
#include "tools/table_art.h"

namespace resources::card_kit {

inline std::vector<uint8_t> CellPixels(const Canvas& canvas, card_sheet::Rect r) {
  std::vector<uint8_t> out;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) out.push_back(canvas.At(x, y));
  return out;
}

struct KitSheet {
  TableColours colours = MakeTableColours();
  TextPainter text{colours.palette};
  Canvas sheet{700, 940, colours.key};
  Art art{sheet, colours, text};

  std::vector<uint8_t> Cell(card_sheet::Rect r) const { return CellPixels(sheet, r); }
};

}  // namespace resources::card_kit
