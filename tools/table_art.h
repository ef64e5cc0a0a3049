// What every table's sheet is made of: felt, rail, chips, dice, cards, card
// backs, buttons, the bitmap font strip and the latency meter. Sprites that
// are drawn keyed get the key colour wherever they are not painted.
#pragma once

#include <string>

#include "shell/graphics/sheet_layout.h"
#include "tools/canvas.h"
#include "tools/table_palette.h"
#include "tools/text.h"

namespace resources {

struct Art {
  Canvas& canvas;
  const TableColours& colours;
  TextPainter& text;
};

// Green felt with a soft light in the middle and a fine woven texture.
void DrawFelt(Art& a, Box area, int radius);
// A padded wooden rail round the felt: fills outer, leaving felt's area.
void DrawRail(Art& a, Box outer, Box felt, int radius);
// A bet spot painted on the felt: gold outline, lighter felt, label, note.
void DrawBetSpot(Art& a, Box spot, const std::string& label, const std::string& note);

// A casino chip of value 1, 5, 25, 100 or 500 filling the cell.
void DrawChip(Art& a, Box cell, int value);
// A die showing face 1..6.
void DrawDie(Art& a, Box cell, int face);

enum class ButtonLook { kDisabled = 0, kEnabled = 1, kPressed = 2 };
// Corner radius and label size of a drawn button; small buttons need less.
struct ButtonShape {
  int radius = 9;
  int fontSize = 14;
};
void DrawButton(Art& a, Box cell, const std::string& label, ButtonLook look,
                ButtonShape shape = {});

// Every cell of the font's strip, each starting as the key colour, with its
// character drawn in colour at the cell's left.
void DrawFontStrip(Art& a, const sheet_layout::BitmapFont& font, Rgb colour);

// The latency meter's bar: six 5-pixel segments from green to red.
void DrawMeter(Art& a, Box cell);

}  // namespace resources
