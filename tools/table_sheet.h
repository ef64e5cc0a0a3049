// A game's sprite sheet drawn whole in the table palette, for the generator
// and the tests.
#pragma once

#include "tools/canvas.h"
#include "tools/table_art.h"
#include "tools/table_palette.h"
#include "tools/text.h"

namespace resources {

struct TableSheet {
  TableColours colours = MakeTableColours();
  Canvas canvas;
  TableSheet(int width, int height, void (*draw)(Art&)) : canvas(width, height, colours.key) {
    TextPainter text(colours.palette);
    Art art{canvas, colours, text};
    draw(art);
  }
};

}  // namespace resources
