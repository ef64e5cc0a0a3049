// The Roulette table's resources: the felt with the double-zero layout seen
// in perspective, the wheel from above and in close-up in all their frames,
// the balls, chips, buttons, glyphs and font; the button map of the buttons
// and the 154 bet spots; the table's sounds.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "games/roulette/roulette_layout.h"
#include "games/roulette/roulette_piles.h"
#include "games/roulette/roulette_rules.h"
#include "games/roulette/roulette_wheel.h"
#include "tools/chip_art.h"
#include "tools/resource_registry.h"
#include "tools/roulette_plan.h"

namespace resources {

namespace {

namespace L = roulette_layout;
namespace P = roulette_plan;

constexpr double kPi = 3.14159265358979323846;

Box B(const sheet_layout::Rect& r) { return Box{r.x, r.y, r.w, r.h}; }

double Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / double(0x1000000);
}

// The colour of a number's pocket and cell: red, black, or green for 0 and 00.
enum class NumberColour { kRed, kBlack, kGreen };
NumberColour ColourOf(int number) {
  if (number == 0 || number == roulette::kDoubleZeroResult) return NumberColour::kGreen;
  return roulette::IsRed(number) ? NumberColour::kRed : NumberColour::kBlack;
}
std::string NumberText(int number) {
  return number == roulette::kDoubleZeroResult ? "00" : std::to_string(number);
}

// ---------------------------------------------------------------------------
// The layout, painted on a flat plan and then seen through the perspective
// ---------------------------------------------------------------------------

// The plan canvas: x along v (the layout's long side), y against u, so that
// text on it reads from the player's side of the table.
class Plan {
 public:
  static constexpr int kScale = 48;
  static constexpr double kVMin = -1.6, kVMax = 13.3, kUMin = -2.3, kUMax = 3.5;

  explicit Plan(Art& scene)
      : canvas_(static_cast<int>((kVMax - kVMin) * kScale),
                static_cast<int>((kUMax - kUMin) * kScale), scene.colours.key),
        colours_(scene.colours),
        text_(scene.text) {}

  Canvas& canvas() { return canvas_; }
  double X(double v) const { return (v - kVMin) * kScale; }
  double Y(double u) const { return (kUMax - u) * kScale; }
  // The canvas box of the plan rectangle u0..u1 x v0..v1.
  Box Cell(double u0, double u1, double v0, double v1) const {
    const int x0 = static_cast<int>(std::lround(X(v0))), x1 = static_cast<int>(std::lround(X(v1)));
    const int y0 = static_cast<int>(std::lround(Y(u1))), y1 = static_cast<int>(std::lround(Y(u0)));
    return Box{x0, y0, x1 - x0, y1 - y0};
  }
  void Fill(double u0, double u1, double v0, double v1, uint8_t c) {
    canvas_.FillRect(Cell(u0, u1, v0, v1), c);
  }
  // A line of the layout along v (at u) or along u (at v).
  // clang-format off
  void LineAlongV(double u, double v0, double v1, uint8_t c) { Fill(u - kLine, u + kLine, v0 - kLine, v1 + kLine, c); }
  void LineAlongU(double v, double u0, double u1, uint8_t c) { Fill(u0 - kLine, u1 + kLine, v - kLine, v + kLine, c); }
  void Text(const std::string& s, double u, double v, int size, Rgb colour, Face face = Face::kSerifBold) {
    // clang-format on
    text_.DrawInkCentred(canvas_, s, X(v), Y(u), {face, size, colour, false});
  }
  // A diamond filled with a colour (the red and black bets).
  void Diamond(double u, double v, double halfU, double halfV, uint8_t c) {
    canvas_.FillPolygon(
        {{X(v - halfV), Y(u)}, {X(v), Y(u + halfU)}, {X(v + halfV), Y(u)}, {X(v), Y(u - halfU)}},
        c);
  }
  uint8_t At(P::Flat f) const {
    return canvas_.At(static_cast<int>(std::floor(X(f.v))), static_cast<int>(std::floor(Y(f.u))));
  }
  const TableColours& colours() const { return colours_; }

 private:
  static constexpr double kLine = 0.035;
  Canvas canvas_;
  const TableColours& colours_;
  TextPainter& text_;
};

void PaintLayoutPlan(Plan& p) {
  const TableColours& c = p.colours();
  const uint8_t line = c.ivory.At(0.85);
  const Rgb ivory = c.palette[c.ivory.At(1.0)];
  // The number cells on their colours, the zeros green.
  for (int n = 1; n <= 36; ++n) {
    const int row = (n - 1) / 3, column = (n - 1) % 3;
    const uint8_t fill = ColourOf(n) == NumberColour::kRed ? c.red.At(0.42) : c.grey.At(0.07);
    p.Fill(column + 0.1, column + 0.9, row + 0.12, row + 0.88, fill);
    p.Text(std::to_string(n), column + 0.5, row + 0.5, 24, ivory);
  }
  p.Fill(0.1, 1.4, P::kZeroTop + 0.12, -0.12, c.green.At(0.45));
  p.Fill(1.6, 2.9, P::kZeroTop + 0.12, -0.12, c.green.At(0.45));
  p.Text("0", 0.75, P::kZeroTop / 2, 26, ivory);
  p.Text("00", 2.25, P::kZeroTop / 2, 26, ivory);
  // The grid of the numbers and the zeros.
  for (int u = 0; u <= 3; ++u) p.LineAlongV(u, P::kZeroTop, P::kColumnBottom, line);
  for (int v = 0; v <= 13; ++v) p.LineAlongU(v, 0, 3, line);
  p.LineAlongU(P::kZeroTop, 0, 3, line);
  p.LineAlongV(1.5, P::kZeroTop, 0, line);
  // The column bets.
  for (int column = 0; column < 3; ++column)
    p.Text("2 to 1", column + 0.5, 12.5, 15, ivory, Face::kSansCondensedBold);
  // The dozens and the even-money bets in their two bands.
  p.LineAlongV(P::kDozenLeft, 0, 12, line);
  p.LineAlongV(P::kEvenLeft, 0, 12, line);
  for (int d = 0; d <= 3; ++d) p.LineAlongU(4 * d, P::kDozenLeft, 0, line);
  for (int e = 0; e <= 6; ++e) p.LineAlongU(2 * e, P::kEvenLeft, P::kDozenLeft, line);
  const char* kDozens[3] = {"1st 12", "2nd 12", "3rd 12"};
  for (int d = 0; d < 3; ++d) p.Text(kDozens[d], -0.5, 4 * d + 2, 22, ivory);
  p.Text("1-18", -1.5, 1, 19, ivory);
  p.Text("EVEN", -1.5, 3, 19, ivory);
  p.Diamond(-1.5, 5, 0.3, 0.6, c.red.At(0.45));
  p.Diamond(-1.5, 7, 0.3, 0.6, c.grey.At(0.05));
  p.Text("ODD", -1.5, 9, 19, ivory);
  p.Text("19-36", -1.5, 11, 19, ivory);
}

// ---------------------------------------------------------------------------
// The wheel
// ---------------------------------------------------------------------------

// The wheel's pockets in their order round it (the frame order from frame 9,
// where 0 stands at the reference point).
int PocketNumber(int index) { return roulette::kWheelOrderTable[((index % 38) + 38 + 9) % 38]; }

uint8_t PocketColour(const TableColours& c, int number, double shade) {
  switch (ColourOf(number)) {
    case NumberColour::kRed: return c.red.At(0.3 + 0.2 * shade);
    case NumberColour::kBlack: return c.grey.At(0.04 + 0.08 * shade);
    default: return c.green.At(0.35 + 0.2 * shade);
  }
}

// The small wheel from above, centred at (cx, cy) and flattened to 87/129:
// the bowl's rim and ball track stand still, the head turns with the frame
// (frame f has the number kWheelOrderTable[f] at the reference point, up and
// to the right where the small ball settles).
constexpr double kSmallCx = L::kSmallWheelAt.x + 64.5, kSmallCy = L::kSmallWheelAt.y + 43.5;
constexpr double kSquash = 87.0 / 129.0;
constexpr double kReferenceAngle = -22.0 * kPi / 180;

uint8_t SmallWheelPixel(const TableColours& c, int frame, int x, int y, uint8_t outside) {
  const double dx = x + 0.5 - kSmallCx, dy = (y + 0.5 - kSmallCy) / kSquash;
  const double rho = std::hypot(dx, dy);
  const double light = 0.5 - 0.5 * (dx * 0.6 + dy * 0.8) / std::max(rho, 1.0);
  if (rho > 96) return outside;
  if (rho > 88) return c.rail.Dithered(0.18 + 0.25 * light, x, y);  // the bowl's rim
  if (rho > 60)
    return c.rail.Dithered(0.45 + 0.35 * light + 0.08 * (rho - 60) / 28, x, y);  // ball track
  if (rho > 56) return c.gold.At(0.35 + 0.3 * light);                            // the rotor's edge
  // The head turns: pocket index from the angle relative to the reference.
  const double step = 2 * kPi / 38;
  const double angle = std::atan2(dy, dx) - kReferenceAngle;
  const double pocket = angle / step + ((frame - 9) % 38 + 38) % 38;
  const double nearest = std::floor(pocket + 0.5);
  const int number = PocketNumber(static_cast<int>(nearest));
  const double across = std::fabs(pocket - nearest);
  if (rho > 36) {
    if (across > 0.44) return c.gold.At(0.7);  // the frets between the pockets
    return PocketColour(c, number, rho > 47 ? 1.0 : 0.4);
  }
  if (rho > 33) return c.gold.At(0.5);
  if (rho > 9) {
    // The cone, with four spokes of the turret.
    const double spoke = std::fabs(std::sin(2 * (angle + frame * step)));
    if (rho < 26 && spoke < 0.12) return c.gold.At(0.8);
    return c.rail.Dithered(0.3 + 0.3 * light + 0.2 * (rho - 9) / 24, x, y);
  }
  return c.gold.At(0.6 + 0.35 * light);
}

void PaintSmallWheel(Art& a, Box area, int frame, int dx, int dy) {
  for (int y = area.y; y < area.bottom(); ++y) {
    for (int x = area.x; x < area.right(); ++x) {
      const uint8_t here = a.canvas.At(x + dx, y + dy);
      a.canvas.Set(x + dx, y + dy, SmallWheelPixel(a.colours, frame, x, y, here));
    }
  }
}

// The close-up of the rim: pockets in a row down and to the right, one every
// (22, 26) pixels; frame c has pocket f at B + (f - 38c/37) (22, 26), B the
// ball's resting centre, so the ball lands with its pocket's offset.
constexpr double kPocketDx = 22, kPocketDy = 26;
constexpr double kRestX = 74.5, kRestY = 77.5;

void PaintCloseUp(Art& a, int frame, int ox, int oy) {
  const TableColours& c = a.colours;
  const double len = std::hypot(kPocketDx, kPocketDy);
  const double ux = kPocketDx / len, uy = kPocketDy / len;  // along the row of pockets
  const double nx = uy, ny = -ux;                           // across, out to the ball track
  const double shift = 38.0 * frame / 37.0;
  for (int y = 0; y < L::kCloseUpHeight; ++y) {
    for (int x = 0; x < L::kCloseUpWidth; ++x) {
      const double px = x + 0.5 - kRestX, py = y + 0.5 - kRestY;
      const double along = (px * ux + py * uy) / len;  // in pockets
      const double across = px * nx + py * ny;         // in pixels
      uint8_t colour;
      if (across > 26) {
        colour = c.rail.Dithered(
            0.5 + 0.3 * std::min(1.0, (across - 26) / 50) + (Hash(x, y, 9) - 0.5) * 0.05, ox + x,
            oy + y);
      } else if (across > 17) {
        colour = c.gold.At(0.45 + 0.04 * (across - 17));
      } else {
        const double pocket = along + shift;
        const double nearest = std::floor(pocket + 0.5);
        const int number = roulette::kWheelOrderTable[((static_cast<int>(nearest) % 38) + 38) % 38];
        const double off = std::fabs(pocket - nearest);
        if (across > -15) {
          colour = off > 0.45 ? c.gold.At(0.75)
                              : PocketColour(c, number, 0.3 + 0.7 * (across + 15) / 32);
        } else if (across > -33) {
          colour = off > 0.47 ? c.gold.At(0.6) : PocketColour(c, number, 1.0);
        } else if (across > -36) {
          colour = c.gold.At(0.55);
        } else {
          colour = c.rail.Dithered(0.28 + 0.2 * std::min(1.0, (-36 - across) / 40), ox + x, oy + y);
        }
      }
      a.canvas.Set(ox + x, oy + y, colour);
    }
  }
  // The numbers on their ring.
  const Rgb ivory = c.palette[c.ivory.At(1.0)];
  for (int k = -5; k <= 6; ++k) {
    const double pocketAt = std::floor(shift) + k;
    const double along = pocketAt - shift;
    const double cx = kRestX + along * kPocketDx - 24 * nx,
                 cy = kRestY + along * kPocketDy - 24 * ny;
    if (cx < 6 || cy < 5 || cx > L::kCloseUpWidth - 6 || cy > L::kCloseUpHeight - 5) continue;
    const int number = roulette::kWheelOrderTable[((static_cast<int>(pocketAt) % 38) + 38) % 38];
    a.text.DrawInkCentred(a.canvas, NumberText(number), ox + cx, oy + cy,
                          {Face::kSansCondensedBold, 10, ivory, false});
  }
}

// ---------------------------------------------------------------------------
// Chips, balls, buttons, glyphs
// ---------------------------------------------------------------------------

// Digits of 3 x 5 pixels, a row a byte (the low three bits, left bit
// first): small enough for a pile chip's face.
constexpr uint8_t kFaceDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// The chip's value on its top face, centred at (cx, cy), in one colour.
void DrawFaceValue(Art& a, double cx, double cy, int value, uint8_t colour) {
  const std::string text = std::to_string(value);
  const int width = static_cast<int>(text.size()) * 4 - 1;
  const int left = static_cast<int>(std::lround(cx - width / 2.0)),
            top = static_cast<int>(std::lround(cy - 2.5));
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* rows = kFaceDigits[text[i] - '0'];
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 3; ++x) {
        if (rows[y] & (4 >> x)) a.canvas.Set(left + 4 * static_cast<int>(i) + x, top + y, colour);
      }
    }
  }
}

// A chip of a pile seen at the table's angle: its top face and an edge of
// three pixels below it, so each chip of a pile shows its edge.
void DrawPileChip(Art& a, Box cell, int value) {
  const TableColours& c = a.colours;
  Ramp body = c.grey;
  double lo = 0.75, hi = 0.95;
  uint8_t mark = c.blue.At(0.45), ink = c.blue.At(0.2);
  // A dark rim parts the chip from the felt and from the chip below; the
  // $25 chip is a lighter green than the felt it lies on.
  uint8_t rim = c.grey.At(0.05);
  switch (value) {
    case 5: body = c.red, lo = 0.3, hi = 0.55, mark = ink = c.grey.At(1.0); break;
    // clang-format off
    case 25: body = c.green, lo = 0.55, hi = 0.85, mark = c.grey.At(1.0), ink = c.grey.At(0.05); break;
    case 100: body = c.grey, lo = 0.04, hi = 0.2, mark = ink = c.grey.At(0.95), rim = c.grey.At(0.4); break;
    // clang-format on
    case 500: body = c.purple, lo = 0.3, hi = 0.55, mark = ink = c.yellow.At(0.9); break;
    default: break;
  }
  a.canvas.FillRect(cell, c.key);
  const double cx = cell.x + cell.w / 2.0, rx = cell.w / 2.0 - 0.5, ry = (cell.h - 3) / 2.0 - 0.5;
  const double topY = cell.y + ry + 0.5, edgeY = topY + 3;
  for (int y = cell.y; y < cell.bottom(); ++y) {
    for (int x = cell.x; x < cell.right(); ++x) {
      const double px = (x + 0.5 - cx) / rx;
      const double top = (y + 0.5 - topY) / ry, low = (y + 0.5 - edgeY) / ry;
      const bool onTop = px * px + top * top <= 1;
      const bool onEdge =
          px * px + low * low <= 1 || (std::fabs(px) <= 1 && y + 0.5 >= topY && y + 0.5 <= edgeY);
      if (onTop) {
        const double r = std::sqrt(px * px + top * top);
        const double angle = std::atan2(top, px) / (2 * kPi) * 8;
        const bool inset = r > 0.72 && angle - std::floor(angle) < 0.45;
        a.canvas.Set(x, y,
                     r > 0.9 ? rim
                     : inset ? mark
                             : body.Dithered(hi - (hi - lo) * r * 0.6, x, y));
      } else if (onEdge) {
        const bool stripe = static_cast<int>(std::floor((px + 1) * 6)) % 3 == 0;
        const bool outline = px * px + low * low > 0.8 || std::fabs(px) > 0.9;
        a.canvas.Set(x, y, outline ? rim : stripe ? mark : body.At(lo * 0.8));
      }
    }
  }
  // The value on the face, so a pile's top chip tells what it is worth.
  DrawFaceValue(a, cx, topY, value, ink);
}

void DrawBall(Art& a, Box cell) {
  const TableColours& c = a.colours;
  a.canvas.FillRect(cell, c.key);
  const double r = cell.w / 2.0 - 0.5, cx = cell.x + cell.w / 2.0, cy = cell.y + cell.h / 2.0;
  a.canvas.ShadeCircle(cx, cy, r, [&](int x, int y) {
    const double dx = (x + 0.5 - cx) / r + 0.35, dy = (y + 0.5 - cy) / r + 0.35;
    return c.grey.Dithered(1.0 - 0.55 * std::min(1.0, std::hypot(dx, dy) / 1.3), x, y);
  });
}

void DrawChipMarker(Art& a, Box cell) {
  const TableColours& c = a.colours;
  a.canvas.FillRect(cell, c.key);
  // An arrow pointing up and to the right at the chip.
  const double x = cell.x, y = cell.y;
  // clang-format off
  a.canvas.FillPolygon({{x + 23, y + 1}, {x + 21, y + 14}, {x + 16, y + 9}, {x + 5, y + 21}, {x + 2, y + 18},
                        {x + 13, y + 6}, {x + 9, y + 2}},
                       c.gold.At(0.85));
  // clang-format on
  a.canvas.FillPolygon({{x + 21, y + 3}, {x + 20, y + 11}, {x + 16, y + 7}}, c.yellow.At(1.0));
}

// A small label button on the bottom band: the table shows it, pressed it is lit.
void DrawBandButton(Art& a, Box cell, const std::string& label, bool pressed) {
  const TableColours& c = a.colours;
  a.canvas.FillRect(cell, pressed ? c.gold.At(0.55) : c.rail.At(0.12));
  a.canvas.FrameRect(cell, 1, pressed ? c.gold.At(0.9) : c.gold.At(0.5));
  const Rgb ink = pressed ? c.palette[c.rail.At(0.05)] : c.palette[c.gold.At(0.85)];
  a.text.DrawCentred(a.canvas, label,
                     {cell.x + (pressed ? 1 : 0), cell.y + (pressed ? 1 : 0), cell.w, cell.h},
                     {Face::kSansCondensedBold, 10, ink, false});
}

void DrawGlyphs(Art& a) {
  const TableColours& c = a.colours;
  const Rgb colours[3] = {c.palette[c.red.At(0.62)], c.palette[c.ivory.At(1.0)],
                          c.palette[c.green.At(0.7)]};
  for (int colour = 0; colour < 3; ++colour) {
    for (int digit = 0; digit < 10; ++digit) {
      const sheet_layout::Point at = L::Glyph(static_cast<L::GlyphColour>(colour), digit);
      const Box cell{at.x, at.y, L::kGlyphWidth, L::kGlyphHeight};
      a.canvas.FillRect(cell, c.key);
      a.text.DrawCentred(a.canvas, std::to_string(digit), cell,
                         {Face::kSansBold, 11, colours[colour], false});
    }
  }
}

// ---------------------------------------------------------------------------
// The table picture
// ---------------------------------------------------------------------------

void PaintLayout(Art& a) {
  Plan plan(a);
  PaintLayoutPlan(plan);
  const uint8_t key = a.colours.key;
  for (int y = 60; y < 480; ++y) {
    for (int x = 60; x < 640; ++x) {
      const P::Flat f = P::ToPlan({x + 0.5, y + 0.5});
      if (f.u < Plan::kUMin || f.u > Plan::kUMax || f.v < Plan::kVMin || f.v > Plan::kVMax)
        continue;
      const uint8_t c = plan.At(f);
      if (c != key) a.canvas.Set(x, y, c);
    }
  }
}

void PaintPanel(Art& a, Box box) {
  const TableColours& c = a.colours;
  a.canvas.FillRect({box.x - 3, box.y - 3, box.w + 6, box.h + 6}, c.rail.At(0.15));
  a.canvas.FrameRect({box.x - 3, box.y - 3, box.w + 6, box.h + 6}, 1, c.gold.At(0.6));
  a.canvas.ShadeRect(
      box, [&](int x, int y) { return c.grey.Dithered(0.06 + 0.03 * Hash(x, y, 4), x, y); });
}

// A chip that cannot be chosen lies in the shade.
void Dim(Art& a, Box box) {
  const Palette& palette = a.colours.palette;
  for (int y = box.y; y < box.bottom(); ++y) {
    for (int x = box.x; x < box.right(); ++x) {
      const uint8_t c = a.canvas.At(x, y);
      if (c != a.colours.key)
        a.canvas.Set(x, y, palette.Nearest(Mix(palette[c], Rgb{0, 0, 0}, 0.5)));
    }
  }
}

void PaintTable(Art& a) {
  const TableColours& c = a.colours;
  DrawFelt(a, {0, 0, 640, 480}, 0);
  PaintLayout(a);
  // The title over the layout's far end.
  const Rgb gold = c.palette[c.gold.At(0.8)];
  a.text.DrawCentred(a.canvas, "ROULETTE", {200, 22, 210, 34}, {Face::kSerifBold, 28, gold});
  a.text.DrawCentred(a.canvas, "DOUBLE ZERO", {200, 54, 210, 16},
                     {Face::kSansCondensedBold, 12, gold});
  // The bowl with the wheel at rest (the frames cut its middle).
  PaintSmallWheel(a, {0, 8, 196, 140}, 0, 0, 0);
  // The info panel under the close-up, the last numbers and the balance.
  PaintPanel(a, B(L::kCloseUpArea));
  PaintPanel(a, B(L::kHistoryPanel));
  a.canvas.FillRect({601, 10, 1, 203}, c.grey.At(0.2));
  PaintPanel(a, B(L::kBalance));
  // The band at the front with the status line and the small buttons.
  a.canvas.ShadeRect(B(L::kStatusBand), [&](int x, int y) {
    return c.rail.Dithered(0.1 + 0.06 * Hash(x / 3, y, 2), x, y);
  });
  a.canvas.FillRect({0, L::kStatusBand.y, 640, 1}, c.gold.At(0.55));
  a.canvas.ShadeRect({0, 446, 640, 18}, [&](int x, int y) {
    return c.rail.Dithered(0.25 + 0.1 * Hash(x / 5, y, 3), x, y);
  });
  for (int id : {2, 3, 10})
    DrawBandButton(a, B(L::ButtonAt(id).scene), L::ButtonAt(id).label, false);
  // The chips to choose from, as the table shows them, and Spin.
  for (int chip = 0; chip < 5; ++chip) {
    const sheet_layout::Rect r = L::ChipButtonScene(chip);
    card_kit::DrawChip(a, r.x, r.y, roulette::kChipValues[chip], card_kit::ChipShade::kTable);
    Dim(a, B(r));
  }
  DrawButton(a, B(L::ButtonAt(9).scene), "SPIN", ButtonLook::kDisabled,
             {.radius = 10, .fontSize = 15});
  // The chip buttons' keyed corners show the felt: paint it back under them.
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (a.canvas.At(x, y) == c.key) a.canvas.Set(x, y, c.felt.Dithered(0.45, x, y));
    }
  }
}

// The proportional font: each glyph at the left of its cell, cut to its width.
void DrawTableFont(Art& a) {
  const TextStyle style{Face::kSansBold, 10, a.colours.palette[a.colours.ivory.At(1.0)], false};
  const int top = L::kFont.glyphHeight - 3 - a.text.Ascent(style);
  for (int ch = L::kFont.firstChar; ch <= L::kFont.lastChar; ++ch) {
    const Box cell = B(L::kFont.Cell(ch));
    a.canvas.FillRect(cell, a.colours.key);
    const Box glyph = B(L::kFont.Glyph(ch));
    if (ch != ' ')
      a.text.Draw(a.canvas, std::string(1, static_cast<char>(ch)), cell.x, cell.y + top, style,
                  Align::kLeft, glyph);
  }
}

void DrawRouletteSheet(Art& a) {
  PaintTable(a);
  DrawTableFont(a);
  DrawGlyphs(a);
  DrawMeter(a, B(L::kMeter));
  for (int chip = 0; chip < 5; ++chip) {
    const double value = roulette::kChipValues[chip];
    const sheet_layout::Point lit = L::ChipButtonLook(chip, 1),
                              pressed = L::ChipButtonLook(chip, 2);
    card_kit::DrawChip(a, lit.x, lit.y, value, card_kit::ChipShade::kLit);
    card_kit::DrawChip(a, pressed.x, pressed.y, value, card_kit::ChipShade::kPressed);
    DrawPileChip(a, B(roulette::kChipSprites[chip]), roulette::kChipValues[chip]);
  }
  for (int id : {2, 3, 10}) {
    const L::ButtonLayout& b = L::ButtonAt(id);
    DrawBandButton(a, {b.look[2].x, b.look[2].y, b.scene.w, b.scene.h}, b.label, true);
  }
  const L::ButtonLayout& spin = L::ButtonAt(9);
  DrawButton(a, {spin.look[1].x, spin.look[1].y, spin.scene.w, spin.scene.h}, "SPIN",
             ButtonLook::kEnabled, {.radius = 10, .fontSize = 15});
  DrawButton(a, {spin.look[2].x, spin.look[2].y, spin.scene.w, spin.scene.h}, "SPIN",
             ButtonLook::kPressed, {.radius = 10, .fontSize = 15});
  DrawChipMarker(a, B(L::kChipMarker));
  DrawBall(a, B(L::kCloseUpBall));
  DrawBall(a, B(L::kSmallBall));
  for (int f = 0; f < L::kSmallWheelFrames; ++f) {
    const sheet_layout::Rect r = L::SmallWheelFrame(f);
    PaintSmallWheel(a, {L::kSmallWheelAt.x, L::kSmallWheelAt.y, r.w, r.h}, f,
                    r.x - L::kSmallWheelAt.x, r.y - L::kSmallWheelAt.y);
  }
  for (int frame = 0; frame < L::kCloseUpFrames; ++frame) {
    const sheet_layout::Rect r = L::CloseUpFrame(frame);
    PaintCloseUp(a, frame, r.x, r.y);
  }
}

// ---------------------------------------------------------------------------
// The button map
// ---------------------------------------------------------------------------

std::vector<ButtonArea> RouletteButtonAreas() {
  std::vector<ButtonArea> areas;
  for (roulette::BetSpot spot = roulette::kFirstSpot; spot <= roulette::kLastSpot; ++spot) {
    areas.push_back({spot, {60, 60, 580, 420}, false, [spot](double x, double y) {
                       return P::SpotAt(P::ToPlan({x, y})) == spot;
                     }});
  }
  for (const L::ButtonLayout& b : L::kButtons) {
    if (b.scene.w > 0) areas.push_back({b.id, B(b.scene)});
  }
  return areas;
}

const ResourceRegistrar kRegistered({
    .name = "roulette",
    .sheet = {.width = L::kSheetWidth,
              .height = L::kSheetHeight,
              .draw = DrawRouletteSheet,
              .file = L::kSheetFile,
              .scrambled = true,
              .preview = "roulette_sheet.png"},
    .buttonMap = {.file = L::kButtonMapFile, .areas = RouletteButtonAreas},
    .sounds = L::kSounds,
});

}  // namespace

}  // namespace resources
