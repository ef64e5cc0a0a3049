/*
 * Paints the parts of a table sheet as palette indices on the canvas held in Art. Shading is
 * mostly worked out per pixel as a brightness along one of the colour ramps, which Dithered or At
 * turns into an index; text goes through the TextPainter, which takes an Rgb looked up in the same
 * palette. Chips, dice, buttons and glyph cells first fill their cell with the key colour, so
 * whatever the shape leaves bare stays keyed. Later layers overwrite earlier ones, so the order of
 * calls inside each function matters, and the rail has to be drawn before the felt.
 */
#include "tools/table_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace resources {

namespace {

// Deterministic noise in [0, 1) from integer coordinates.
double Hash(int x, int y, uint32_t seed = 0) {
  // Unsigned arithmetic wraps by definition, so large products and negative coordinates are fine.
  // The same inputs give the same grain on each run; callers pass different seeds to keep their
  // textures unrelated.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Keeping 24 bits and dividing by 2^24 means the result can reach 0 but not 1.
  return (h & 0xFFFFFF) / double(0x1000000);
}

constexpr double kPi = 3.14159265358979323846;

}  // namespace

void DrawFelt(Art& a, Box area, int radius) {
  const Ramp& felt = a.colours.felt;
  const double cx = area.x + area.w / 2.0, cy = area.y + area.h * 0.45;
  const double rx = area.w * 0.62, ry = area.h * 0.75;
  a.canvas.ShadeRoundRect(area, radius, [&](int x, int y) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    const double light = 0.82 - 0.5 * std::min(1.0, std::sqrt(dx * dx + dy * dy));
    // A fine weave and a little grain keep it from looking flat.
    const double weave = ((x + y) % 4 == 0 ? 0.015 : 0.0) - ((x - y + 4096) % 4 == 0 ? 0.015 : 0.0);
    const double grain = (Hash(x, y) - 0.5) * 0.05;
    return felt.Dithered(light + weave + grain, x, y);
  });
}

// Fills the felt's area too, so DrawFelt must follow with the same box and radius. The padding
// reaches 12 pixels beyond the felt on each side, and outer should be large enough to surround
// that.
void DrawRail(Art& a, Box outer, Box feltArea, int radius) {
  const Ramp& rail = a.colours.rail;
  const Box railBox{feltArea.x - 12, feltArea.y - 12, feltArea.w + 24, feltArea.h + 24};
  // Dividing x by 3 gives three neighbouring pixels the same noise, which stretches the grain into
  // short horizontal streaks.
  a.canvas.ShadeRect(
      outer, [&](int x, int y) { return rail.Dithered(0.12 + 0.05 * Hash(x / 3, y, 7), x, y); });
  // The padded rail: lit from above, its ridge lighter than its edges.
  a.canvas.ShadeRoundRect(railBox, radius + 12, [&](int x, int y) {
    const double px = x + 0.5, py = y + 0.5;
    const double edge =
        std::min({px - railBox.x, railBox.right() - px, py - railBox.y, railBox.bottom() - py});
    // Half a sine wave across the 12 pixel padding: 0 at the outer edge, 1 at 6 pixels in, 0 again
    // at 12. Further in, the clamp holds it at 0.
    const double ridge = std::sin(std::clamp(edge / 12.0, 0.0, 1.0) * kPi);
    const double above = 1.0 - (py - railBox.y) / railBox.h;
    const double grain = (Hash(x / 5, y, 3) - 0.5) * 0.06;
    return rail.Dithered(0.3 + 0.45 * ridge + 0.15 * above + grain, x, y);
  });
  // A thin gold lip where rail meets felt.
  a.canvas.FrameRoundRect({feltArea.x - 2, feltArea.y - 2, feltArea.w + 4, feltArea.h + 4},
                          radius + 2, 2, a.colours.gold.At(0.55));
}

// The label is centred in the upper half and the note in a band below it. Ramp indices are looked
// up in the palette because TextStyle wants an Rgb.
void DrawBetSpot(Art& a, Box spot, const std::string& label, const std::string& note) {
  const Ramp& felt = a.colours.felt;
  a.canvas.ShadeRoundRect(spot, 14, [&](int x, int y) {
    const double fall = double(y - spot.y) / spot.h;
    return felt.Dithered(0.62 - 0.12 * fall + (Hash(x, y, 5) - 0.5) * 0.04, x, y);
  });
  a.canvas.FrameRoundRect(spot, 14, 3, a.colours.gold.At(0.6));
  a.canvas.FrameRoundRect({spot.x + 5, spot.y + 5, spot.w - 10, spot.h - 10}, 10, 1,
                          a.colours.gold.At(0.45));
  TextStyle big{Face::kSerifBold, 22, a.colours.palette[a.colours.ivory.At(1.0)]};
  a.text.DrawCentred(a.canvas, label, {spot.x, spot.y + 12, spot.w, spot.h / 2}, big);
  TextStyle small{Face::kSansCondensedBold, 12, a.colours.palette[a.colours.gold.At(0.8)]};
  a.text.DrawCentred(a.canvas, note, {spot.x, spot.y + spot.h / 2 + 6, spot.w, spot.h / 3}, small);
}

// Built in three passes over the same circle. The later two return the pixel already on the canvas
// wherever they have nothing to add, so they depend on the passes before them.
void DrawChip(Art& a, Box cell, int value) {
  const TableColours& c = a.colours;
  struct Look {
    Ramp body;
    double lo, hi;
    uint8_t mark;
    Rgb text;
  };
  // The starting look serves value 1 and any other value without a case below. lo and hi bound the
  // brightness of the body.
  Look look{c.grey, 0.78, 0.97, c.blue.At(0.45), c.palette[c.blue.At(0.3)]};
  switch (value) {
    case 5: look = {c.red, 0.35, 0.6, c.grey.At(1.0), c.palette[c.grey.At(1.0)]}; break;
    case 25: look = {c.green, 0.3, 0.55, c.grey.At(1.0), c.palette[c.grey.At(1.0)]}; break;
    case 100: look = {c.grey, 0.04, 0.22, c.grey.At(0.95), c.palette[c.grey.At(1.0)]}; break;
    case 500: look = {c.purple, 0.3, 0.55, c.yellow.At(0.9), c.palette[c.yellow.At(1.0)]}; break;
    default: break;
  }
  a.canvas.FillRect(cell, c.key);
  const double cx = cell.x + cell.w / 2.0, cy = cell.y + cell.h / 2.0,
               r = std::min(cell.w, cell.h) / 2.0 - 0.5;
  // Body, lit from the top left; the outer ring a shade darker.
  a.canvas.ShadeCircle(cx, cy, r, [&](int x, int y) {
    const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
    // Is 0.5 at the centre. On the rim it runs from about 0.85 at the top left to 0.15 at the
    // bottom right, so the body stays between lo and hi.
    const double lit = 0.5 - (dx + dy) / (4 * r);
    return look.body.Dithered(look.lo + (look.hi - look.lo) * lit, x, y);
  });
  // Edge marks: six blocks round the rim.
  a.canvas.ShadeCircle(cx, cy, r, [&](int x, int y) {
    const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
    const double dist = std::sqrt(dx * dx + dy * dy);
    // Scales a full turn to 6 and keeps the fraction, giving the position within a 60 degree
    // sector. Marks cover 0.3 to 0.7 of it, so the first runs from 18 to 42 degrees.
    double angle = std::atan2(dy, dx) / (2 * kPi) * 6.0;
    angle -= std::floor(angle);
    const bool mark = dist > r * 0.7 && angle > 0.3 && angle < 0.7;
    return mark ? look.mark : a.canvas.At(x, y);
  });
  // Outline, inner ring and the inlay carrying the value.
  a.canvas.ShadeCircle(cx, cy, r, [&](int x, int y) {
    const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
    const double dist = std::sqrt(dx * dx + dy * dy);
    if (dist > r - 1.0) return look.body.At(look.lo * 0.5);
    if (dist > r * 0.64 && dist < r * 0.7) return look.mark;
    if (dist <= r * 0.64) return look.body.Dithered(look.lo + (look.hi - look.lo) * 0.65, x, y);
    return a.canvas.At(x, y);
  });
  const std::string label = std::to_string(value);
  // Three digits need smaller type to fit the inlay: a 40 pixel cell has r = 19.5, giving size 10
  // for "100" and 13 for "25".
  const int size = label.size() >= 3 ? static_cast<int>(r * 0.55) : static_cast<int>(r * 0.7);
  a.text.DrawInkCentred(a.canvas, label, cx, cy, {Face::kSansCondensedBold, size, look.text});
}

void DrawDie(Art& a, Box cell, int face) {
  const TableColours& c = a.colours;
  a.canvas.FillRect(cell, c.key);
  const int radius = cell.w / 5;
  a.canvas.ShadeRoundRect(cell, radius, [&](int x, int y) {
    // Falls from 1.0 at the top left corner to just above 0.1 at the bottom right.
    const double t = 1.0 - 0.6 * double(y - cell.y) / cell.h - 0.3 * double(x - cell.x) / cell.w;
    return c.ivory.Dithered(t, x, y);
  });
  a.canvas.FrameRoundRect(cell, radius, 1, c.grey.At(0.45));
  static constexpr double kAt[3] = {0.25, 0.5, 0.75};
  // Pips for each face as (column, row) in thirds.
  static const std::vector<std::pair<int, int>> kPips[7] = {
      {},
      {{1, 1}},
      {{0, 0}, {2, 2}},
      {{0, 0}, {1, 1}, {2, 2}},
      {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
      {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}},
      {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}},
  };
  const double pip = cell.w * (face == 1 ? 0.13 : 0.095);
  const uint8_t ink = face == 1 ? c.red.At(0.45) : c.grey.At(0.05);
  // Clamping keeps the index within the table's six real faces: 0 is drawn with the layout of 1,
  // and 9 with that of 6.
  for (auto [col, row] : kPips[std::clamp(face, 1, 6)])
    a.canvas.FillCircle(cell.x + cell.w * kAt[col], cell.y + cell.h * kAt[row], pip, ink);
}

void DrawButton(Art& a, Box cell, const std::string& label, ButtonLook look, ButtonShape shape) {
  const TableColours& c = a.colours;
  a.canvas.FillRect(cell, c.key);
  const int radius = shape.radius;
  const Ramp& body = look == ButtonLook::kDisabled ? c.grey : c.gold;
  // The enabled face is lighter at the top; pressing reverses the slope, which makes it look
  // sunken. Disabled has a flatter slope in grey.
  double top = 0.78, bottom = 0.38;
  if (look == ButtonLook::kPressed) top = 0.3, bottom = 0.6;
  if (look == ButtonLook::kDisabled) top = 0.62, bottom = 0.45;
  a.canvas.ShadeRoundRect(cell, radius, [&](int x, int y) {
    // Dividing by h - 1 puts the last row exactly on the bottom shade.
    return body.Dithered(top + (bottom - top) * double(y - cell.y) / (cell.h - 1), x, y);
  });
  a.canvas.FrameRoundRect(cell, radius, 1,
                          look == ButtonLook::kDisabled ? c.grey.At(0.3) : c.rail.At(0.1));
  if (look != ButtonLook::kPressed) {
    // A highlight along the top edge.
    const uint8_t shine = body.At(std::min(1.0, top + 0.2));
    for (int x = cell.x + radius; x < cell.right() - radius; ++x)
      a.canvas.Set(x, cell.y + 2, shine);
  }
  const Rgb ink =
      look == ButtonLook::kDisabled ? c.palette[c.grey.At(0.78)] : c.palette[c.rail.At(0.05)];
  // A pressed label moves one pixel right and down with the face.
  const int shift = look == ButtonLook::kPressed ? 1 : 0;
  a.text.DrawCentred(a.canvas, label, {cell.x + shift, cell.y + shift, cell.w, cell.h},
                     {Face::kSansBold, shape.fontSize, ink});
}

void DrawFontStrip(Art& a, const sheet_layout::BitmapFont& font, Rgb colour) {
  // Smoothing is off, so no glyph edge is blended with the key colour into a tint that would no
  // longer be keyed.
  const TextStyle style{Face::kMonoBold, 11, colour, false};
  // Baseline three rows above the cell's bottom, leaving room for descenders.
  const int top = font.glyphHeight - 3 - a.text.Ascent(style);
  for (int ch = font.firstChar; ch <= font.lastChar; ++ch) {
    const sheet_layout::Rect c = font.Cell(ch);
    const Box cell{c.x, c.y, c.w, c.h};
    a.canvas.FillRect(cell, a.colours.key);
    const std::string glyph(1, static_cast<char>(ch));
    // Each character is passed as a one-byte UTF-8 string, so the font's range must stay within
    // ASCII. The cell is also the clip box, which keeps wide glyphs out of their neighbours.
    if (ch != ' ') a.text.Draw(a.canvas, glyph, cell.x, cell.y + top, style, Align::kLeft, cell);
  }
}

void DrawMeter(Art& a, Box cell) {
  const TableColours& c = a.colours;
  a.canvas.FillRect(cell, c.grey.At(0.12));
  const uint8_t segments[6] = {c.green.At(0.6),  c.green.At(0.75), c.yellow.At(0.75),
                               c.yellow.At(1.0), c.red.At(0.65),   c.red.At(0.45)};
  for (int i = 0; i < 6; ++i) {
    // Segments start 7 pixels apart, leaving gaps of 2. The sixth starts at 35, so a 40 pixel cell
    // holds it whole and a 38 pixel cell trims it to 3.
    const Box seg{cell.x + i * 7, cell.y + 1, std::min(5, cell.w - i * 7), cell.h - 2};
    a.canvas.FillRect(seg, segments[i]);
    a.canvas.FillRect({seg.x, seg.y, seg.w, 1}, c.grey.At(0.9));
  }
}

}  // namespace resources
