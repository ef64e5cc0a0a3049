/*
 * Paints the slot machine's small pictures onto the canvas of the Art passed in. A reel picture
 * takes two stages: the strip is drawn sharp on a private canvas through DrawReelSymbol, then
 * copied, or averaged over rows for motion, into the target cell. StopOffset turns a stop into the
 * offset the first stage expects. LED digits and coin turns index fixed tables unchecked, so
 * callers must keep to 0..9 and 0..6.
 */
#include "tools/slot_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "games/slot/slot_rules.h"

namespace resources {

namespace {

// Stacks `count` bars centred on (cx, cy), all sizes scaled from `size` with lower limits. At size
// 22 a bar is 37 x 6 with a gap of 1, so three bars take 20 pixels; at size 9 it is 15 x 3.
void Bars(Art& a, double cx, double cy, int count, int size) {
  const TableColours& c = a.colours;
  const int w = std::max(10, size * 17 / 10);
  const int h = std::max(3, size * 3 / 10);
  const int gap = std::max(1, size / 12);
  const int total = count * h + (count - 1) * gap;
  int y = static_cast<int>(std::lround(cy - total / 2.0));
  for (int i = 0; i < count; ++i) {
    const Box bar{static_cast<int>(std::lround(cx - w / 2.0)), y, w, h};
    a.canvas.FillRoundRect(bar, std::min(2, h / 2), c.grey.At(0.05));
    // The lettering needs a bar at least 6 high; the pay table's small bars get a gold line
    // instead.
    if (h >= 6) {
      a.text.DrawCentred(a.canvas, "BAR", bar,
                         {Face::kSansCondensedBold, h - 1, a.colours.palette[c.ivory.At(1.0)]});
    } else {
      a.canvas.FillRect({bar.x + 2, bar.y + h / 2, bar.w - 4, 1}, c.gold.At(0.7));
    }
    y += h + gap;
  }
}

// The stems go first so that the fruit covers their lower ends. Highlights need a radius of 3:
// size 22 gives 4.4 and has them, size 9 gives 1.8 and goes without.
void Cherries(Art& a, double cx, double cy, int size) {
  const TableColours& c = a.colours;
  const double r = size / 5.0;
  const double top = cy - size / 2.0;
  a.canvas.Line(static_cast<int>(cx - r), static_cast<int>(cy + r / 2),
                static_cast<int>(cx + r / 3), static_cast<int>(top + 1), c.green.At(0.4));
  a.canvas.Line(static_cast<int>(cx + r * 1.2), static_cast<int>(cy + r / 2),
                static_cast<int>(cx + r / 3), static_cast<int>(top + 1), c.green.At(0.4));
  a.canvas.FillCircle(cx - r, cy + r, r, c.red.At(0.45));
  a.canvas.FillCircle(cx + r * 1.2, cy + r * 0.8, r, c.red.At(0.5));
  if (r >= 3) {
    a.canvas.FillCircle(cx - r * 1.3, cy + r * 0.7, r / 3, c.red.At(0.9));
    a.canvas.FillCircle(cx + r * 0.9, cy + r * 0.5, r / 3, c.red.At(0.9));
  }
}

}  // namespace

// A symbol outside 1..6 draws nothing, which leaves the strip blank there. The seven and the star
// are drawn twice, a dark copy one pixel down and right and then the bright one over it.
void DrawReelSymbol(Art& a, double cx, double cy, int symbol, int size) {
  const TableColours& c = a.colours;
  switch (symbol) {
    case 1: Cherries(a, cx, cy, size); break;
    case 2: Bars(a, cx, cy, 1, size); break;
    case 3: Bars(a, cx, cy, 2, size); break;
    case 4: Bars(a, cx, cy, 3, size); break;
    case 5:
      a.text.DrawInkCentred(a.canvas, "7", cx + 1, cy + 1,
                            {Face::kSerifBold, size + 4, a.colours.palette[c.grey.At(0.1)]});
      a.text.DrawInkCentred(a.canvas, "7", cx, cy,
                            {Face::kSerifBold, size + 4, a.colours.palette[c.red.At(0.5)]});
      break;
    case 6:
      a.text.DrawInkCentred(a.canvas, "\u2605", cx + 1, cy + 1,
                            {Face::kSans, size + 6, a.colours.palette[c.rail.At(0.3)]});
      a.text.DrawInkCentred(a.canvas, "\u2605", cx, cy,
                            {Face::kSans, size + 6, a.colours.palette[c.gold.At(0.6)]});
      break;
    default: break;
  }
}

// Stop s has its centre at 26 s + 13 on the strip; taking off half the window puts that centre on
// the window's middle. Stop 2 in a window 60 high gives 65 - 30 = 35.
double StopOffset(double stop, int windowHeight) {
  return stop * kStripStopHeight + kStripStopHeight / 2.0 - windowHeight / 2.0;
}

void DrawReelPicture(Art& a, Box cell, double offset, bool moving) {
  const TableColours& c = a.colours;
  const int strip = slot::kStops * kStripStopHeight;
  // The strip drawn sharp a little taller than the window, then smeared.
  constexpr int kSmear = 12;
  // The extra 12 rows let the smear of the lowest window row read on downwards without leaving the
  // canvas; a picture at rest ignores them.
  Canvas sharp(cell.w, cell.h + kSmear, c.ivory.At(1.0));
  Art s{sharp, c, a.text};
  for (int y = 0; y < sharp.height(); ++y) {
    // The reel's curve: darker towards the top and the bottom.
    const double t = std::abs((y - cell.h / 2.0) / (cell.h / 2.0));
    sharp.FillRect({0, y, cell.w, 1}, t > 0.85 ? c.ivory.At(0.0) : c.ivory.At(1.0 - 0.6 * t));
  }
  // The strip is a loop: one stop beyond each end, and a copy of the strip before and after, keep
  // the window filled when the offset is negative or near the end. The double modulo maps k = -1
  // to the last stop, since % alone would give -1.
  for (int k = -1; k <= slot::kStops; ++k) {
    for (int wrap : {-strip, 0, strip}) {
      const double cy = k * kStripStopHeight + kStripStopHeight / 2.0 - offset + wrap;
      if (cy < -kStripStopHeight || cy > sharp.height() + kStripStopHeight) continue;
      const int stop = ((k % slot::kStops) + slot::kStops) % slot::kStops;
      DrawReelSymbol(s, cell.w / 2.0, cy, slot::ReelStrip[stop], 22);
    }
  }
  for (int y = 0; y < cell.h; ++y) {
    for (int x = 0; x < cell.w; ++x) {
      uint8_t pixel = sharp.At(x, y);
      if (moving) {
        // Palette indices cannot be averaged, so the 12 rows are summed as red, green and blue and
        // the mean is matched to the nearest palette colour.
        int r = 0, g = 0, b = 0;
        for (int d = 0; d < kSmear; ++d) {
          const Rgb& p = c.palette[sharp.At(x, y + d)];
          r += p.r;
          g += p.g;
          b += p.b;
        }
        pixel = c.palette.Nearest(Rgb{static_cast<uint8_t>(r / kSmear),
                                      static_cast<uint8_t>(g / kSmear),
                                      static_cast<uint8_t>(b / kSmear)});
      }
      a.canvas.Set(cell.x + x, cell.y + y, pixel);
    }
  }
  // The pay line across the middle.
  a.canvas.FillRect({cell.x, cell.y + cell.h / 2, cell.w, 1}, c.red.At(0.5));
}

void DrawLedDigit(Art& a, int x, int y, int digit) {
  const TableColours& c = a.colours;
  const uint8_t on = c.red.At(0.75), off = c.grey.At(0.0);
  a.canvas.FillRect({x, y, 6, 9}, off);
  // Segments a..g: top, upper right, lower right, bottom, lower left, upper
  // left, middle.
  static constexpr int kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  const int s = kSegments[digit];
  // Each bit lights one stroke: 0x06, the entry for 1, sets 0x02 and 0x04, the two right strokes.
  // Strokes stop short of the cell's corners, so neighbours never overlap.
  if (s & 0x01) a.canvas.FillRect({x + 1, y, 4, 1}, on);
  if (s & 0x02) a.canvas.FillRect({x + 5, y + 1, 1, 3}, on);
  if (s & 0x04) a.canvas.FillRect({x + 5, y + 5, 1, 3}, on);
  if (s & 0x08) a.canvas.FillRect({x + 1, y + 8, 4, 1}, on);
  if (s & 0x10) a.canvas.FillRect({x, y + 5, 1, 3}, on);
  if (s & 0x20) a.canvas.FillRect({x, y + 1, 1, 3}, on);
  if (s & 0x40) a.canvas.FillRect({x + 1, y + 4, 4, 1}, on);
}

void DrawCoin(Art& a, Box cell, int turn) {
  const TableColours& c = a.colours;
  a.canvas.FillRect(cell, c.key);
  // The coin drops through the cell, turning about its vertical axis.
  static constexpr double kWidth[7] = {1.0, 0.75, 0.4, 0.12, 0.4, 0.75, 1.0};
  // The floor of 1.5 keeps the coin visible edge on: turn 3 would give a radius of 1.08 and
  // becomes 3 pixels wide.
  const double rx = std::max(1.5, 9.0 * kWidth[turn]);
  // The drop grows from 0 to 8 pixels at turn 6, where the 12-pixel disc just ends at the cell's
  // 20th row.
  const int top = cell.y + turn * 8 / 6;
  const Box disc{static_cast<int>(std::lround(cell.x + 14 - rx)), top,
                 static_cast<int>(std::lround(2 * rx)), 12};
  a.canvas.FillEllipse(disc, c.gold.At(0.35));
  const Box face{disc.x + 1, disc.y + 1, std::max(1, disc.w - 2), 9};
  a.canvas.FillEllipse(face, c.gold.At(0.7));
  if (kWidth[turn] > 0.7) {
    a.text.DrawInkCentred(a.canvas, "$", cell.x + 14, top + 5.5,
                          {Face::kSansBold, 8, c.palette[c.gold.At(0.3)], false});
  }
}

void DrawLever(Art& a, double kx, double ky, double px, double py) {
  const TableColours& c = a.colours;
  const double dx = kx - px, dy = ky - py, len = std::hypot(dx, dy);
  // The rod's half width, 2.5 pixels, as a vector at right angles to it. An upright rod from (484,
  // 312) to (484, 172) gives (2.5, 0). Knob and pivot must differ, or the length divides by zero.
  const double nx = -dy / len * 2.5, ny = dx / len * 2.5;
  a.canvas.FillPolygon(
      {{px + nx, py + ny}, {kx + nx, ky + ny}, {kx - nx, ky - ny}, {px - nx, py - ny}},
      c.grey.At(0.75));
  a.canvas.FillPolygon(
      {{px + nx * 0.3, py + ny * 0.3}, {kx + nx * 0.3, ky + ny * 0.3}, {kx, ky}, {px, py}},
      c.grey.At(0.95));
  a.canvas.FillCircle(kx + 1, ky + 1, 11, c.red.At(0.1));
  a.canvas.FillCircle(kx, ky, 11, c.red.At(0.45));
  a.canvas.FillCircle(kx - 3, ky - 4, 4, c.red.At(0.85));
}

}  // namespace resources
