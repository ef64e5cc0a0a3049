#include "tools/chip_art.h"

#include <algorithm>
#include <cmath>

#include "shell/cards/card_sheet.h"
#include "shell/kits/chip_values.h"
#include "tools/craps_art.h"

namespace resources::card_kit {

namespace {

namespace S = card_sheet;

constexpr int kRim = 5;
constexpr double kPi = 3.14159265358979323846;

double Lightness(ChipShade shade) {
  switch (shade) {
    case ChipShade::kTable: return -0.3;
    case ChipShade::kPressed: return 0.14;
    default: return 0.0;
  }
}

// The chip colours shared with every table; the half chip is yellow with
// its value in cents.
PieceLook Look(const TableColours& c, double value, double light) {
  PieceLook look;
  if (value < 1) {
    look = {c.yellow, 0.55, 0.95, c.red.At(0.5), c.palette[c.rail.At(0.05)], "50\u00a2", 7};
    look.lo = std::clamp(look.lo + light, 0.0, 1.0);
    look.hi = std::clamp(look.hi + light, 0.0, 1.0);
    return look;
  }
  look = ChipLook(c, static_cast<int>(value), light);
  look.fontSize = look.label.size() >= 3 ? 8 : 11;
  return look;
}

}  // namespace

void DrawChip(Art& a, int x, int y, double value, ChipShade shade) {
  const PieceLook look = Look(a.colours, value, Lightness(shade));
  a.canvas.FillRect({x, y, S::kChipWidth, S::kChipHeight}, a.colours.key);
  // The sheet lays the half chip's cell over the pressed $1 chip's lower
  // left corner, so neither may paint there: the half chip is a little
  // narrower, and a pressed chip is pushed a pixel right and down (and lit
  // up) inside the two columns it leaves free on the left.
  if (value < 1) {
    DrawPiece(a, {x + 2, y, S::kChipWidth - 4, S::kChipHeight}, look, kRim);
  } else if (shade == ChipShade::kPressed) {
    DrawPiece(a, {x + 2, y + 1, S::kChipWidth - 2, S::kChipHeight - 1}, look, kRim - 1);
  } else {
    DrawPiece(a, {x, y, S::kChipWidth, S::kChipHeight}, look, kRim);
  }
}

void DrawChipEdge(Art& a, Box cell, double value) {
  const TableColours& c = a.colours;
  const PieceLook look = Look(c, value, 0);
  a.canvas.FillRect(cell, c.key);
  const double span = look.hi - look.lo;
  for (int y = 0; y < cell.h; ++y)
    for (int x = 0; x < cell.w; ++x) {
      // A short cylinder: lit along its middle, rounded off at both ends.
      const double u = (x + 0.5) / cell.w * 2 - 1;
      const bool end = (x == 0 || x == cell.w - 1) && (y == 0 || y == cell.h - 1);
      if (end) continue;
      const double angle = std::asin(std::clamp(u, -1.0, 1.0)) / kPi * 6 + 0.5;
      const bool insert = angle - std::floor(angle) < 0.4;
      uint8_t colour =
          insert ? look.stripe
                 : look.body.Dithered(look.lo + span * (0.7 - 0.5 * u * u), cell.x + x, y);
      if (y == 0) colour = look.body.At(std::min(1.0, look.hi + 0.1));
      if (y == cell.h - 1) colour = look.body.At(look.lo * 0.4);
      a.canvas.Set(cell.x + x, cell.y + y, colour);
    }
}

void DrawChipSprites(Art& a) {
  for (int i = 0; i < S::kChipCount; ++i) {
    const S::Rect lit = S::ChipLit(i), pressed = S::ChipPressed(i);
    DrawChip(a, lit.x, lit.y, chips::kChipValues[i], ChipShade::kLit);
    DrawChip(a, pressed.x, pressed.y, chips::kChipValues[i], ChipShade::kPressed);
  }
  DrawChip(a, S::kHalfChip.x, S::kHalfChip.y, 0.5, ChipShade::kLit);
}

}  // namespace resources::card_kit
