/*
 * Paints the craps sprite sheet on one canvas and supplies the hit areas of its buttons. The
 * layout is drawn flat in plan units on a private, larger canvas, then Project resamples it
 * through the perspective into the table picture. Panels and displays go straight on that picture,
 * and sprites and button looks follow. Order matters: button looks borrow pixels of the finished
 * table, and the front rail piece is cut from the table after the buttons are on it. Hit testing
 * uses the same P::ToFlat mapping as the painting, so spots and picture agree. A registrar object
 * at the end announces sheet, button map and sounds.
 */
#include "tools/craps_assets.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "games/craps/craps_layout.h"
#include "tools/craps_art.h"
#include "tools/craps_plan.h"
#include "tools/resource_registry.h"

namespace resources {

namespace L = craps_layout;
namespace P = craps_plan;

namespace {

// ---------------------------------------------------------------------------
// The ground plan, painted flat at three pixels per plan unit and then seen
// through the table's perspective.
// ---------------------------------------------------------------------------

class Plan {
 public:
  // Canvas pixels per plan unit. With the bounds below, the flat canvas is 740 * 3 = 2220 by 420 *
  // 3 = 1260 pixels.
  static constexpr int kScale = 3;
  // The part of the plan that has pixels. Project clamps to these edges, so a view that reaches
  // past them repeats the border pixels.
  static constexpr double kLeft = -200, kTop = -80, kRight = 540, kBottom = 340;

  // Takes colours and text from the scene but paints on its own canvas, so the scene stays
  // untouched until Project runs.
  explicit Plan(Art& scene)
      : canvas_(static_cast<int>((kRight - kLeft) * kScale),
                static_cast<int>((kBottom - kTop) * kScale)),
        art_{canvas_, scene.colours, scene.text} {}

  Canvas& canvas() { return canvas_; }
  const TableColours& colours() const { return art_.colours; }

  // X and Y give fractional canvas pixels; callers round or floor them as they need.
  double X(double u) const { return (u - kLeft) * kScale; }
  double Y(double v) const { return (v - kTop) * kScale; }
  Box Cell(P::FlatRect r) const {
    // Both edges are rounded and the size is taken from the rounded edges, so rectangles that
    // share an edge meet without gap or overlap. A 1.4 unit line centred on u = 0 runs from 597.9
    // to 602.1, which gives x = 598 and a width of 4.
    const int x0 = static_cast<int>(std::lround(X(r.u0))),
              y0 = static_cast<int>(std::lround(Y(r.v0)));
    return Box{x0, y0, static_cast<int>(std::lround(X(r.u1))) - x0,
               static_cast<int>(std::lround(Y(r.v1))) - y0};
  }
  P::Flat ToPlan(int x, int y) const {
    // The inverse of X and Y, taken at the pixel's centre: pixel (600, 240) is plan point (0.17,
    // 0.17).
    return {(x + 0.5) / kScale + kLeft, (y + 0.5) / kScale + kTop};
  }

  // Paints a plan rectangle with a shader of plan coordinates.
  void Shade(P::FlatRect r, const std::function<uint8_t(P::Flat, int, int)>& shade) {
    // The shader gets the plan point for shapes and gradients, and the canvas pixel for noise and
    // dithering, which work on the pixel grid.
    canvas_.ShadeRect(Cell(r), [&](int x, int y) { return shade(ToPlan(x, y), x, y); });
  }
  void Fill(P::FlatRect r, uint8_t c) { canvas_.FillRect(Cell(r), c); }
  // A line of the layout round a rectangle, `width` plan units wide, centred on its edges.
  void Outline(P::FlatRect r, double width, uint8_t c) {
    const double h = width / 2;
    // Each bar reaches half a width past the corners, so the four overlap there and no notch is
    // left.
    Fill({r.u0 - h, r.v0 - h, r.u1 + h, r.v0 + h}, c);
    Fill({r.u0 - h, r.v1 - h, r.u1 + h, r.v1 + h}, c);
    Fill({r.u0 - h, r.v0 - h, r.u0 + h, r.v1 + h}, c);
    Fill({r.u1 - h, r.v0 - h, r.u1 + h, r.v1 + h}, c);
  }
  void HLine(double u0, double u1, double v, double width, uint8_t c) {
    // The ends are lengthened by half the width too, so lines that meet at right angles close
    // their corner.
    Fill({u0 - width / 2, v - width / 2, u1 + width / 2, v + width / 2}, c);
  }
  void VLine(double u, double v0, double v1, double width, uint8_t c) {
    Fill({u - width / 2, v0 - width / 2, u + width / 2, v1 + width / 2}, c);
  }
  void Segment(P::Flat a, P::Flat b, double width, uint8_t c) {
    const double dx = b.u - a.u, dy = b.v - a.v, len = std::hypot(dx, dy);
    // (nx, ny) is the line's normal, scaled to half the width; the polygon goes along one side and
    // back along the other. The two ends must differ, as a length of 0 would be divided by.
    const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    canvas_.FillPolygon({{X(a.u + nx), Y(a.v + ny)},
                         {X(b.u + nx), Y(b.v + ny)},
                         {X(b.u - nx), Y(b.v - ny)},
                         {X(a.u - nx), Y(a.v - ny)}},
                        c);
  }
  // Text centred on a plan point (by its ink); size in plan units.
  void Text(const std::string& text, P::Flat at, double size, Rgb colour,
            Face face = Face::kSansCondensedBold) {
    // The font size is a whole number of canvas pixels, so 8.5 units become 25.5 and then 26.
    art_.text.DrawInkCentred(canvas_, text, X(at.u), Y(at.v),
                             {face, static_cast<int>(std::lround(size * kScale)), colour});
  }
  // Text with a dark edge round it, so it stands off the felt.
  void OutlinedText(const std::string& text, P::Flat at, double size, Rgb colour, Rgb edge,
                    Face face = Face::kSerifBold) {
    // Eight copies in the edge colour, 45 degrees apart and 0.7 units (about two pixels) out, make
    // the rim. The real text has to come after them, or they would cover it.
    for (int i = 0; i < 8; ++i) {
      const double angle = i * 3.14159265358979 / 4;
      Text(text, {at.u + 0.7 * std::cos(angle), at.v + 0.7 * std::sin(angle)}, size, edge, face);
    }
    Text(text, at, size, colour, face);
  }
  // A small die drawn flat on the felt.
  void FlatDie(P::Flat centre, double size, int face) {
    const TableColours& c = colours();
    const Box cell =
        Cell({centre.u - size / 2, centre.v - size / 2, centre.u + size / 2, centre.v + size / 2});
    canvas_.FillRoundRect(cell, static_cast<int>(size * kScale / 5), c.ivory.At(0.95));
    canvas_.FrameRoundRect(cell, static_cast<int>(size * kScale / 5), 2, c.grey.At(0.35));
    // Indexed by the face itself, with an empty entry for 0, so face must lie in 0..6. Each pip is
    // a column and row in 0..2, with 1 in the middle.
    static const std::vector<std::pair<int, int>> kPips[7] = {
        // clang-format off
        {}, {{1, 1}}, {{0, 0}, {2, 2}}, {{0, 0}, {1, 1}, {2, 2}}, {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
        {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}}, {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}}};
    // clang-format on
    const double step = size * kScale * 0.27, r = size * kScale * (face == 1 ? 0.13 : 0.1);
    // Subtracting 1 turns the grid into steps of -1, 0 or 1 from the centre. A die of size 10 is
    // 30 pixels wide, with pips 8.1 pixels apart and 3 in radius; the single pip of a 1 is red and
    // larger, at 3.9.
    for (auto [col, row] : kPips[face])
      canvas_.FillCircle(cell.x + cell.w / 2.0 + (col - 1) * step,
                         cell.y + cell.h / 2.0 + (row - 1) * step, r,
                         face == 1 ? c.red.At(0.45) : c.grey.At(0.05));
  }

 private:
  Canvas canvas_;
  Art art_;
};

// Deterministic noise in [0, 1).
double Hash(int x, int y, uint32_t seed) {
  // Unsigned arithmetic wraps, so large products and negative coordinates are well defined and the
  // same input gives the same grain in each build.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // The low 24 bits divided by 2^24, so the result can reach 0 but not 1.
  return (h & 0xFFFFFF) / double(0x1000000);
}

// A padded rail band: lit along its ridge, darker at its edges.
uint8_t RailShade(const TableColours& c, double across, int x, int y) {
  // Half a sine wave: 0 at both edges and 1 in the middle, which takes the shade from 0.22 up to
  // 0.72. The clamp keeps a pixel centre just outside the band from going negative.
  const double ridge = std::sin(std::clamp(across, 0.0, 1.0) * 3.14159265358979);
  // Dividing x by 7 and y by 2 gives blocks of 7 by 2 pixels one hash value, so the noise reads as
  // streaks along the rail instead of single specks.
  return c.rail.Dithered(0.22 + 0.5 * ridge + (Hash(x / 7, y / 2, 3) - 0.5) * 0.05, x, y);
}

// Works from back to front, each layer covering part of the one before. The wall fills the whole
// plan first, so no canvas pixel is left unpainted.
void PaintSurroundings(Plan& p) {
  const TableColours& c = p.colours();
  // The dark wall behind everything.
  p.Shade({Plan::kLeft, Plan::kTop, Plan::kRight, Plan::kBottom}, [&](P::Flat, int x, int y) {
    return c.rail.Dithered(0.07 + 0.04 * Hash(x / 9, y / 3, 1), x, y);
  });
  // Felt, lighter in the middle of the layout.
  p.Shade({P::kFeltLeft, P::kFeltTop, Plan::kRight, P::kFrontRailTop},
          [&](P::Flat f, int x, int y) {
            // An ellipse round (150, 90) with half axes 420 and 220. The light is 0.7 at its
            // centre, falls evenly to 0.28 at its rim and stays there. At u = 360, v = 90 the
            // distance is 0.5 and the light 0.49.
            const double du = (f.u - 150) / 420, dv = (f.v - 90) / 220;
            const double light = 0.7 - 0.42 * std::min(1.0, std::sqrt(du * du + dv * dv));
            const double grain = (Hash(x, y, 5) - 0.5) * 0.06;
            return c.felt.Dithered(light + grain, x, y);
          });
  // The far rail and the end wall the dice bounce off (its rubber in diamonds).
  p.Shade({P::kWallLeft, P::kFarRailTop, Plan::kRight, P::kFeltTop}, [&](P::Flat f, int x, int y) {
    // Runs from 0 at the far edge to 1 at the felt, as RailShade expects.
    return RailShade(c, (f.v - P::kFarRailTop) / (P::kFeltTop - P::kFarRailTop), x, y);
  });
  p.Shade({P::kWallLeft, P::kFeltTop, P::kFeltLeft, P::kFrontRailTop},
          [&](P::Flat f, int x, int y) {
            const double across = (f.u - P::kWallLeft) / (P::kFeltLeft - P::kWallLeft);
            // The diamonds repeat every 12 units along the wall. Adding 400 keeps the dividend
            // positive, since fmod takes its sign and v starts at -80. At v = 2 the remainder is 6
            // and du is 0, the middle of a diamond; at v = 8 du is -6, the gap between two.
            const double du = std::fmod(f.v + 400, 12.0) - 6, dv = (across - 0.5) * 20;
            // The sum of the distances gives the diamond shape. The limit on across cuts off most
            // of the half away from the felt, where the plain rail shows instead.
            const bool diamond = std::fabs(du) + std::fabs(dv) < 5.5 && across > 0.45;
            if (diamond) return c.grey.Dithered(0.12 + 0.18 * (1 - std::fabs(du) / 6), x, y);
            return RailShade(c, across, x, y);
          });
  // The front rail with the chip groove in it.
  p.Shade({P::kWallLeft, P::kFrontRailTop, Plan::kRight, P::kRackTop},
          [&](P::Flat f, int x, int y) {
            return RailShade(c, (f.v - P::kFrontRailTop) / (P::kRackTop - P::kFrontRailTop), x, y);
          });
  p.Shade({P::kWallLeft, P::kRackTop, Plan::kRight, P::kRackBottom}, [&](P::Flat f, int x, int y) {
    // Squaring keeps the far side of the groove dark for longer: 0.05 at the top, about 0.1
    // halfway and 0.27 at the near edge.
    const double depth = (f.v - P::kRackTop) / (P::kRackBottom - P::kRackTop);
    return c.rail.Dithered(0.05 + 0.22 * depth * depth, x, y);
  });
  p.Shade({P::kWallLeft, P::kRackBottom, Plan::kRight, P::kRailBottom},
          [&](P::Flat f, int x, int y) {
            // Starting at 0.3 enters the sine partway up, so this band is already lit where it
            // meets the groove and darkens only towards its outer edge.
            return RailShade(
                c, 0.3 + 0.7 * (f.v - P::kRackBottom) / (P::kRailBottom - P::kRackBottom), x, y);
          });
  // A gold lip where the rails meet the felt.
  const uint8_t lip = c.gold.At(0.55);
  // Painted last because the lines straddle the edges, with 0.6 units on either side, and a later
  // band would cut them in half.
  p.HLine(P::kFeltLeft, Plan::kRight, P::kFeltTop, 1.2, lip);
  p.HLine(P::kFeltLeft, Plan::kRight, P::kFrontRailTop, 1.2, lip);
  p.VLine(P::kFeltLeft, P::kFeltTop, P::kFrontRailTop, 1.2, lip);
}

constexpr double kLine = 1.4;  // width of the layout's lines, plan units

// k is the column from 0 to 5, not the number in the box: k = 3 gives "8".
const char* BoxNumberText(int k) {
  static const char* kTexts[6] = {"4", "5", "SIX", "8", "NINE", "10"};
  return kTexts[k];
}

P::Flat Middle(P::FlatRect r) { return {(r.u0 + r.u1) / 2, (r.v0 + r.v1) / 2}; }

// Draws the don't come area and then six equal columns. Labels of betting spots are centred on
// P::BetBounds, so most of them follow when a spot is moved in the plan.
void PaintNumberBoxes(Plan& p) {
  const TableColours& c = p.colours();
  const uint8_t line = c.ivory.At(0.8);
  const Rgb ivory = c.palette[c.ivory.At(1.0)], gold = c.palette[c.gold.At(0.85)];
  const Rgb dark = c.palette[c.felt.At(0.0)];
  // The home box of the puck and the don't come bar under it.
  const P::FlatRect home{P::kDontComeLeft, P::kHeaderTop, P::kBoxLeft, P::kDontTop};
  p.Outline(home, kLine, line);
  p.Text("OFF", {Middle(home).u, Middle(home).v}, 6, c.palette[c.ivory.At(0.55)]);
  const P::FlatRect dontCome = P::BetBounds(17);
  p.Outline(dontCome, kLine, line);
  // Only u follows the spot here. The heights of the three words and the dice are fixed plan units
  // and must be changed by hand if the bar moves up or down.
  p.Text("DON'T", {Middle(dontCome).u, 20}, 8.5, ivory);
  p.Text("COME", {Middle(dontCome).u, 31}, 8.5, ivory);
  p.Text("BAR", {Middle(dontCome).u, 42}, 8.5, ivory);
  // Two sixes, because a 12 is the roll that the bar leaves without a win.
  p.FlatDie({Middle(dontCome).u - 6, 56}, 9, 6);
  p.FlatDie({Middle(dontCome).u + 6, 56}, 9, 6);

  for (int k = 0; k < 6; ++k) {
    // s is where the column splits in two and r is its right edge. The split line runs from
    // kDontTop to kPlaceTop, so the strip below that keeps the full width.
    const double x = P::BoxLeft(k), s = x + P::kColumnSplit, r = x + P::kBoxWidth;
    p.Outline({x, P::kHeaderTop, r, P::kComeBandTop}, kLine, line);
    p.HLine(x, r, P::kDontTop, kLine, line);
    p.HLine(x, r, P::kPlaceTop, kLine, line);
    p.HLine(x, r, P::kComeTop, kLine * 0.8, line);
    p.VLine(s, P::kDontTop, P::kPlaceTop, kLine * 0.8, line);
    // Finer lines between a point and its odds, and lay and place to lose.
    p.HLine(x, s, P::kDontMid, kLine * 0.5, c.ivory.At(0.4));
    p.HLine(s, r, P::kDontMid, kLine * 0.5, c.ivory.At(0.4));
    p.HLine(x, s, P::kComeMid, kLine * 0.5, c.ivory.At(0.4));

    // The spelled numbers at k = 2 and k = 4 are wider than the digits and get size 12 instead of
    // 17.
    p.OutlinedText(BoxNumberText(k), {x + P::kBoxWidth / 2, (P::kHeaderTop + P::kDontTop) / 2},
                   k == 2 || k == 4 ? 12 : 17, ivory, dark);
    const Rgb label = c.palette[c.ivory.At(0.7)];
    // Each kind of bet has six numbers in a row, in column order, so base + k picks the spot. For
    // the 8 (k = 3) come is bet 8, place is 36 and buy is 48.
    p.Text("DC", Middle(P::BetBounds(18 + k)), 5.5, label);
    p.Text("ODDS", Middle(P::BetBounds(24 + k)), 5, label);
    p.Text("LAY", Middle(P::BetBounds(51 + k)), 6, gold);
    p.Text("LOSE", Middle(P::BetBounds(39 + k)), 5.5, label);
    p.Text("COME", Middle(P::BetBounds(5 + k)), 5, label);
    p.Text("ODDS", Middle(P::BetBounds(11 + k)), 5, label);
    p.Text("BUY", Middle(P::BetBounds(45 + k)), 6.5, gold);
    p.Text("PLACE", Middle(P::BetBounds(33 + k)), 7, ivory);
  }
}

// The colours the bands share.
struct BandColours {
  // A palette index, as fills and lines take one; the other members are true colours, as text
  // needs those.
  uint8_t line;
  Rgb ivory, dark, red, yellow;
};

BandColours BandColoursOf(const TableColours& c) {
  return {c.ivory.At(0.8), c.palette[c.ivory.At(1.0)], c.palette[c.felt.At(0.0)],
          c.palette[c.red.At(0.55)], c.palette[c.yellow.At(1.0)]};
}

void PaintComeBand(Plan& p, const BandColours& b) {
  const TableColours& c = p.colours();
  const P::FlatRect come = P::BetBounds(4);
  p.Outline(come, kLine, b.line);
  // In this and the other bands v comes from the spot, but the place along the band is a fixed
  // plan unit. A band that is shifted sideways leaves its text behind.
  p.OutlinedText("COME", {176, Middle(come).v}, 20, b.red, c.palette[c.ivory.At(1.0)]);
}

// The field with its numbers, the doubled ones ringed.
void PaintFieldBand(Plan& p, const BandColours& b) {
  const TableColours& c = p.colours();
  const P::FlatRect field = P::BetBounds(32);
  p.Outline(field, kLine, b.line);
  p.OutlinedText("FIELD", {36, Middle(field).v}, 14, b.yellow, b.dark);
  const char* numbers[] = {"2", "3", "4", "9", "10", "11", "12"};
  for (int i = 0; i < 7; ++i) {
    // The numbers stand 29 units apart, from 96 to 270, and 2 units above the middle to leave room
    // for the small line under the doubled ones.
    const P::Flat at{96 + 29.0 * i, Middle(field).v - 2};
    // The first and last entries, 2 and 12.
    const bool doubled = i == 0 || i == 6;
    if (doubled) {
      // The ring is a disc of radius 8.2 with a felt coloured one of 6.8 on top, which leaves 1.4
      // units, the width of the layout's lines. The number must come after both.
      p.canvas().FillCircle(p.X(at.u), p.Y(at.v), 8.2 * Plan::kScale, b.line);
      p.canvas().FillCircle(p.X(at.u), p.Y(at.v), 6.8 * Plan::kScale, c.felt.At(0.5));
    }
    p.Text(numbers[i], at, 10, doubled ? b.yellow : b.ivory, Face::kSerifBold);
  }
  p.Text("PAYS DOUBLE", {96, Middle(field).v + 10}, 4.2, b.yellow);
  p.Text("PAYS DOUBLE", {96 + 29.0 * 6, Middle(field).v + 10}, 4.2, b.yellow);
}

// The don't pass bar and its odds, then the pass line and its odds.
void PaintPassBands(Plan& p, const BandColours& b) {
  const TableColours& c = p.colours();
  const P::FlatRect dontPass = P::BetBounds(2);
  p.Outline(dontPass, kLine, b.line);
  p.OutlinedText("DON'T PASS BAR", {72, Middle(dontPass).v}, 11, b.ivory, b.dark,
                 Face::kSansCondensedBold);
  p.FlatDie({136, Middle(dontPass).v}, 10, 6);
  p.FlatDie({149, Middle(dontPass).v}, 10, 6);
  const P::FlatRect dontPassOdds = P::BetBounds(3);
  p.Outline(dontPassOdds, kLine * 0.7, b.line);
  p.Text("ODDS", {Middle(dontPassOdds).u, Middle(dontPassOdds).v}, 5, c.palette[c.ivory.At(0.7)]);

  const P::FlatRect pass = P::BetBounds(0);
  p.Outline(pass, kLine, b.line);
  p.OutlinedText("PASS LINE", {100, Middle(pass).v}, 15, b.ivory, b.dark);
  const P::FlatRect passOdds = P::BetBounds(1);
  p.Outline(passOdds, kLine, b.line);
  p.Text("PASS LINE ODDS", {100, Middle(passOdds).v}, 8, c.palette[c.ivory.At(0.75)]);
}

// Big 6 and big 8 share the corner, cut along its diagonal.
void PaintBigSixEight(Plan& p, const BandColours& b) {
  const P::FlatRect corner = P::BetBounds(30);
  p.Outline(corner, kLine, b.line);
  // The diagonal rises from bottom left to top right. Points whose two fractions of the corner add
  // up to less than 1 lie above it: the 6 at 0.3 + 0.34 is above and the 8 at 0.72 + 0.72 below.
  // Keep to this when moving a label.
  p.Segment({corner.u0, corner.v1}, {corner.u1, corner.v0}, kLine, b.line);
  const double du = corner.u1 - corner.u0, dv = corner.v1 - corner.v0;
  // Both digits are placed in the bounds of bet 30, so that rectangle has to span the whole corner
  // and not just one half.
  p.OutlinedText("6", {corner.u0 + du * 0.3, corner.v0 + dv * 0.34}, 17, b.red, b.ivory);
  p.Text("BIG", {corner.u0 + du * 0.3, corner.v0 + dv * 0.08}, 5.5, b.ivory);
  p.OutlinedText("8", {corner.u0 + du * 0.72, corner.v0 + dv * 0.72}, 17, b.red, b.ivory);
  p.Text("BIG", {corner.u0 + du * 0.72, corner.v0 + dv * 0.47}, 5.5, b.ivory);
}

// The house's name on the open felt by the wall and beyond the number boxes.
void PaintHouseName(Plan& p, const BandColours& b) {
  const TableColours& c = p.colours();
  const Rgb gold = c.palette[c.gold.At(0.7)];
  p.OutlinedText("CRAPS", {-114, 50}, 15, gold, b.dark);
  p.FlatDie({-122, 72}, 11, 5);
  p.FlatDie({-106, 72}, 11, 2);
  p.OutlinedText("VARNEL", {392, 2}, 16, gold, b.dark);
  p.Text("CASINO", {392, 20}, 7, gold, Face::kSansBold);
}

void PaintBands(Plan& p) {
  const BandColours b = BandColoursOf(p.colours());
  PaintComeBand(p, b);
  PaintFieldBand(p, b);
  PaintPassBands(p, b);
  PaintBigSixEight(p, b);
  PaintHouseName(p, b);
}

void PaintPropositions(Plan& p) {
  const TableColours& c = p.colours();
  const uint8_t line = c.ivory.At(0.8);
  const Rgb ivory = c.palette[c.ivory.At(1.0)], red = c.palette[c.red.At(0.55)];
  const Rgb pay = c.palette[c.ivory.At(0.7)];
  // Row edges from top to bottom; entries 0 and 6 are the outer edges of the box.
  const double* rows = P::kPropRows;
  const P::FlatRect box{P::kPropLeft, rows[0], P::kPropRight, rows[6]};
  // Lays a darker, nearly even felt (0.32 to 0.35) over what is already there, so it must come
  // before the lines and labels of this box.
  p.Shade(box, [&](P::Flat, int x, int y) {
    return c.felt.Dithered(0.32 + 0.03 * Hash(x, y, 9), x, y);
  });
  p.Outline(box, kLine * 2.2, c.red.At(0.5));
  for (int bet = 57; bet <= 66; ++bet) p.Outline(P::BetBounds(bet), kLine, line);
  p.Outline(box, kLine * 0.8, c.gold.At(0.6));

  // Centres 12 units apart with dice of 10 leave a gap of 2 between them.
  auto dicePair = [&](P::Flat at, int a, int b) {
    p.FlatDie({at.u - 6, at.v}, 10, a);
    p.FlatDie({at.u + 6, at.v}, 10, b);
  };
  const P::Flat seven = Middle(P::BetBounds(57));
  p.OutlinedText("SEVEN", seven, 13, red, ivory);
  p.Text("4 TO 1", {seven.u - 52, seven.v}, 6, pay);
  p.Text("4 TO 1", {seven.u + 52, seven.v}, 6, pay);
  struct Hard {
    int bet, face;
    const char* pays;
  };
  // The bet numbers do not follow the faces: 58 is the pair of threes, 59 fours, 60 fives and 61
  // twos. The odds are only painted text, so a change of payout elsewhere has to be repeated here.
  for (const Hard& h : {Hard{58, 3, "9 TO 1"}, Hard{59, 4, "9 TO 1"}, Hard{60, 5, "7 TO 1"},
                        Hard{61, 2, "7 TO 1"}}) {
    const P::Flat m = Middle(P::BetBounds(h.bet));
    dicePair({m.u - 10, m.v}, h.face, h.face);
    p.Text(h.pays, {m.u + 18, m.v}, 6, pay);
  }
  struct Horn {
    int bet, a, b;
    const char* pays;
  };
  // Here too the numbers are out of order: 64 shows 1 and 2, 62 two ones and 63 two sixes.
  for (const Horn& h :
       {Horn{64, 1, 2, "15 TO 1"}, Horn{62, 1, 1, "30 TO 1"}, Horn{63, 6, 6, "30 TO 1"}}) {
    const P::Flat m = Middle(P::BetBounds(h.bet));
    dicePair({m.u, m.v - 4}, h.a, h.b);
    p.Text(h.pays, {m.u, m.v + 8}, 5, pay);
  }
  const P::Flat eleven = Middle(P::BetBounds(65));
  dicePair({eleven.u - 46, eleven.v}, 5, 6);
  p.OutlinedText("ELEVEN", {eleven.u + 6, eleven.v}, 10, red, ivory, Face::kSansCondensedBold);
  p.Text("15 TO 1", {eleven.u + 50, eleven.v}, 6, pay);
  const P::Flat anyCraps = Middle(P::BetBounds(66));
  p.OutlinedText("ANY CRAPS", anyCraps, 11, red, ivory, Face::kSansCondensedBold);
  p.Text("7 TO 1", {anyCraps.u - 56, anyCraps.v}, 6, pay);
  p.Text("7 TO 1", {anyCraps.u + 56, anyCraps.v}, 6, pay);
}

// Sees the plan through the perspective: each scene pixel is the mean of
// nine samples of the plan, quantised to the palette.
void Project(Plan& plan, Canvas& scene, const Palette& palette) {
  // Remembers the palette index found for each mean colour. Large even areas give the same means
  // over and over, and this saves a palette search for each of their pixels.
  std::unordered_map<uint32_t, uint8_t> nearest;
  const Canvas& flat = plan.canvas();
  // Table pixels and sheet pixels are the same here: the picture fills the sheet from its top left
  // corner, overwriting each pixel in that area.
  for (int y = 0; y < L::kTable.h; ++y)
    for (int x = 0; x < L::kTable.w; ++x) {
      int r = 0, g = 0, b = 0;
      for (int sy = 0; sy < 3; ++sy)
        for (int sx = 0; sx < 3; ++sx) {
          // Samples lie at 1/6, 1/2 and 5/6 of the pixel both ways, an even 3 by 3 grid that
          // smooths lines squeezed together by the perspective.
          const P::Flat f = P::ToFlat({x + (sx + 0.5) / 3, y + (sy + 0.5) / 3});
          const int px = static_cast<int>(std::floor(plan.X(f.u))),
                    py = static_cast<int>(std::floor(plan.Y(f.v)));
          // Averaging has to use real colours, as the mean of palette indices would mean nothing.
          // The clamp keeps samples beyond the plan inside the canvas.
          const Rgb c = palette[flat.At(std::clamp(px, 0, flat.width() - 1),
                                        std::clamp(py, 0, flat.height() - 1))];
          r += c.r, g += c.g, b += c.b;
        }
      // Nine samples add up to at most 2295, so each mean fits in a byte.
      const Rgb mean{static_cast<uint8_t>(r / 9), static_cast<uint8_t>(g / 9),
                     static_cast<uint8_t>(b / 9)};
      const uint32_t key = uint32_t(mean.r) << 16 | uint32_t(mean.g) << 8 | mean.b;
      auto it = nearest.find(key);
      if (it == nearest.end()) it = nearest.emplace(key, palette.Nearest(mean)).first;
      scene.Set(x, y, it->second);
    }
}

// ---------------------------------------------------------------------------
// Scene-aligned parts of the table picture: the displays, the rack, the bands.
// ---------------------------------------------------------------------------

void Panel(Art& a, Box r, int radius, double shade) {
  // The shade rises by 0.04 from top to bottom; the gold frame goes on afterwards so the fill does
  // not cover it.
  a.canvas.ShadeRoundRect(r, radius, [&](int x, int y) {
    return a.colours.grey.Dithered(shade + 0.04 * double(y - r.y) / r.h, x, y);
  });
  a.canvas.FrameRoundRect(r, radius, 1, a.colours.gold.At(0.45));
}

uint8_t LedDark(const TableColours& c) { return c.red.At(0.08); }
uint8_t LedLit(const TableColours& c) { return c.yellow.At(0.95); }

// Must run after Project, which would overwrite these panels. They are drawn in scene pixels and
// so stay upright and sharp, without the perspective.
void PaintDisplays(Art& a) {
  const TableColours& c = a.colours;
  // Total bet, the LED scroller and the tray of the big dice on the far side.
  const Box total = ToBox(L::kTotalBet);
  Panel(a, {total.x - 4, total.y - 3, total.w + 8, total.h + 5}, 4, 0.05);
  const Box led = ToBox(L::kScrollerPanel);
  Panel(a, {led.x - 3, led.y - 3, led.w + 6, led.h + 6}, 3, 0.12);
  a.canvas.FillRect(led, c.grey.At(0.0));
  // One dark red point on every second pixel both ways; the black laid down before stays between
  // them as the grid.
  for (int y = 0; y < led.h; y += 2)
    for (int x = 0; x < led.w; x += 2) a.canvas.Set(led.x + x, led.y + y, LedDark(c));
  // Room for two dice of 59 pixels, 127 by 69 in all, starting 5 pixels above and left of the
  // first. The 59 is written out here, so it has to change along with the big die's size.
  const Box tray{L::kBigDieAt[0].x - 5, L::kBigDieAt[0].y - 5, 2 * 59 + 5 + 4, 59 + 10};
  Panel(a, tray, 6, 0.08);
  // The balance and the latency meter, bottom left.
  const Box balance = ToBox(L::kBalance);
  Panel(a, {balance.x - 4, balance.y - 3, balance.w + 8, balance.h + 6}, 4, 0.05);
  const Box meter = ToBox(L::kMeterArea);
  a.canvas.FillRect({meter.x, meter.y - 2, meter.w + 2, meter.h + 2}, c.grey.At(0.08));
  // The status band along the bottom.
  a.canvas.VerticalGradient(ToBox(L::kStatusBand), c.grey, 0.14, 0.02);
  // Both gold lines lie on the gradient and so come after it.
  a.canvas.FillRect({L::kStatusBand.x, L::kStatusBand.y, L::kStatusBand.w, 1}, c.gold.At(0.5));
  a.canvas.FillRect({L::kPlayerStatus.x - 3, L::kStatusBand.y + 3, 1, L::kStatusBand.h - 5},
                    c.gold.At(0.3));
}

// ---------------------------------------------------------------------------
// Sprites
// ---------------------------------------------------------------------------

PieceLook MarkerLook(const TableColours& c, const char* label) {
  // The label also picks the look, by its exact text; anything other than LAY, BUY or ON gets the
  // dark look, which is how OFF is made. Passing c.key as the stripe leaves the rim plain.
  const std::string text = label;
  if (text == "LAY") return {c.yellow, 0.45, 0.95, c.key, c.palette[c.grey.At(0.0)], text, 7};
  if (text == "BUY") return {c.blue, 0.35, 0.7, c.key, c.palette[c.grey.At(1.0)], text, 7};
  if (text == "ON") return {c.grey, 0.8, 1.0, c.key, c.palette[c.grey.At(0.0)], text, 8};
  return {c.grey, 0.02, 0.2, c.key, c.palette[c.grey.At(1.0)], text, 7};
}

constexpr int kPieceRim = 4;
constexpr int kChipButtonRim = 5;

void DrawStackPieces(Art& a) {
  const TableColours& c = a.colours;
  for (int i = 0; i < 5; ++i)
    DrawPiece(a, ToBox(L::kChipPiece[i]), ChipLook(c, L::kChipValues[i]), kPieceRim);
  // The look is written out because ChipLook covers just the five whole values. The label is the
  // cent sign.
  DrawPiece(a, ToBox(L::kFractionChip),
            {c.gold, 0.45, 0.85, c.grey.At(1.0), c.palette[c.rail.At(0.05)], "\u00a2", 8},
            kPieceRim);
  DrawPiece(a, ToBox(L::kLayMarker), MarkerLook(c, "LAY"), kPieceRim);
  DrawPiece(a, ToBox(L::kBuyMarker), MarkerLook(c, "BUY"), kPieceRim);
  DrawPiece(a, ToBox(L::kOnMarker), MarkerLook(c, "ON"), kPieceRim);
  DrawPiece(a, ToBox(L::kOffMarker), MarkerLook(c, "OFF"), kPieceRim);
  DrawSelectorArrow(a, ToBox(L::kSelectorHighlight));
  // The pucks have their own looks, with larger text and a rim of 6, rather than those of the
  // small ON and OFF markers.
  DrawPiece(a, ToBox(L::kPuckOn), {c.grey, 0.82, 1.0, c.key, c.palette[c.grey.At(0.0)], "ON", 10},
            6);
  DrawPiece(a, ToBox(L::kPuckOff), {c.grey, 0.02, 0.18, c.key, c.palette[c.grey.At(1.0)], "OFF", 9},
            6);
}

void DrawDice(Art& a) {
  DieTurn tumble[10];
  for (int t = 0; t < 10; ++t) tumble[t] = TumbleTurn(t);
  // One scale for all ten pictures. If each were fitted to its cell on its own, the die would seem
  // to grow and shrink as it turns. The scale is worked out from the first cell, so the others
  // must be no smaller.
  const double scale = DieScaleToFit(ToBox(L::kTumblingDie[0]), tumble, 10);
  for (int t = 0; t < 10; ++t) {
    DrawDieCube(a, ToBox(L::kTumblingDie[t]), 1, tumble[t], scale);
    // Takes the same turn and scale as the die, or the shadow would not match its outline.
    DrawDieShadow(a, ToBox(L::kTumblingShadow[t]), 1, tumble[t], scale);
  }
  // Face d is stored at index d - 1. No scale is passed, so each die is as large as its cell
  // allows.
  for (int d = 1; d <= 6; ++d) {
    DrawDieCube(a, ToBox(L::kRestingDie[d - 1]), d, RestingTurn());
    DrawDieShadow(a, ToBox(L::kRestingShadow[d - 1]), d, RestingTurn());
    DrawDieCube(a, ToBox(L::kBigDie[d - 1]), d, RestingTurn());
  }
}

void DrawStick(Art& a) {
  DrawStickShaft(a, ToBox(L::kStickShaft));
  // The index is the number of dice the head holds.
  for (int dice = 0; dice < 3; ++dice) DrawStickHead(a, ToBox(L::kStickHead[dice]), dice);
}

// Buttons drawn from the sheet: the looks, and the enabled look painted on
// the table where the button sits. Opaque looks take the table's pixels
// where the look is not painted.
void DrawButtonLooks(Art& a) {
  const TableColours& c = a.colours;
  for (const auto& b : L::kButtons) {
    const Box scene = ToBox(b.scene);
    // The five chip buttons are drawn as round pieces and leave the loop early, whatever their
    // kind.
    if (b.id >= L::kFirstChipButton && b.id < L::kFirstChipButton + 5) {
      const int value = L::kChipValues[b.id - L::kFirstChipButton];
      const Box cell{0, 0, scene.w, scene.h};
      // A canvas of its own lets the chip be laid over the table with its surroundings left out.
      // It serves for three looks in turn, since DrawPiece fills the whole cell each time.
      Canvas chip(scene.w, scene.h, c.key);
      Art chipArt{chip, c, a.text};
      DrawPiece(chipArt, cell, ChipLook(c, value, 0), kChipButtonRim);
      // Goes on the table before the chip, a little right and down, so just its edge shows.
      a.canvas.FillEllipse({scene.x + 2, scene.y + 6, scene.w, scene.h - 3},
                           c.rail.At(0.02));  // its shadow
      // With the key given, the table and the shadow stay visible round the chip. The copies to
      // the sheet below omit it and so carry the key colour along.
      a.canvas.Copy(chip, cell, scene.x, scene.y, c.key);
      DrawPiece(chipArt, cell, ChipLook(c, value, -0.3), kChipButtonRim);
      // Look 0 is the dimmed chip and look 2 the lit one. Look 1 is not filled here; the normal
      // chip exists in the table picture.
      a.canvas.Copy(chip, cell, b.look[0].x, b.look[0].y);
      DrawPiece(chipArt, cell, ChipLook(c, value, 0.18), kChipButtonRim);
      a.canvas.Copy(chip, cell, b.look[2].x, b.look[2].y);
      continue;
    }
    if (b.kind != L::kOpaque) continue;
    const ButtonShape shape = b.id == L::kRollButton ? ButtonShape{9, 14} : ButtonShape{6, 9};
    for (int look = 0; look < 3; ++look) {
      const Box cell{b.look[look].x, b.look[look].y, scene.w, scene.h};
      DrawButton(a, cell, b.label, static_cast<ButtonLook>(look), shape);
      // Fills the rounded corners with the table behind the button, so an opaque look can be shown
      // as a plain rectangle. This reads the scene, so the table must be finished by now.
      for (int y = 0; y < cell.h; ++y)
        for (int x = 0; x < cell.w; ++x)
          if (a.canvas.At(cell.x + x, cell.y + y) == c.key)
            a.canvas.Set(cell.x + x, cell.y + y, a.canvas.At(scene.x + x, scene.y + y));
    }
    // Waits until all three looks are done, because they take their corners from this very place
    // on the table.
    a.canvas.Copy(a.canvas, {b.look[1].x, b.look[1].y, scene.w, scene.h}, scene.x, scene.y);
  }
}

// The front rail piece: the table's rail over which the dice pass, keyed
// wherever the felt shows.
void DrawFrontRail(Art& a) {
  const Box at{L::kFrontRailAt.x, L::kFrontRailAt.y, L::kFrontRail.w, L::kFrontRail.h};
  for (int y = 0; y < at.h; ++y)
    for (int x = 0; x < at.w; ++x) {
      // Tests a single point at the pixel's centre, so the piece has a hard edge with no mixed
      // colours towards the key.
      const P::Flat f = P::ToFlat({at.x + x + 0.5, at.y + y + 0.5});
      // The margin of 1 unit takes in the gold lip, which reaches 0.6 units onto the felt. The
      // second test keeps the end wall on the left as well.
      const bool rail = f.v >= P::kFrontRailTop - 1.0 || f.u < P::kFeltLeft + 1.0;
      // Copies from the finished picture, so chips and buttons already painted on the rail are
      // part of the piece.
      a.canvas.Set(L::kFrontRail.x + x, L::kFrontRail.y + y,
                   rail ? a.canvas.At(at.x + x, at.y + y) : a.colours.key);
    }
}

void DrawTablePicture(Art& a) {
  // The flat canvas is large and needed only until Project has run; it is freed on return.
  Plan plan(a);
  PaintSurroundings(plan);
  PaintNumberBoxes(plan);
  PaintBands(plan);
  PaintPropositions(plan);
  Project(plan, a.canvas, a.colours.palette);
  PaintDisplays(a);
}

}  // namespace

void DrawCrapsSheet(Art& a) {
  const TableColours& c = a.colours;
  // Clears the whole sheet first, so any pixel that no later step paints keeps the key colour.
  a.canvas.Fill(c.key);
  DrawTablePicture(a);
  DrawFontStrip(a, L::kStatusFont, c.palette[c.yellow.At(1.0)]);
  DrawMeter(a, ToBox(L::kMeter));
  a.canvas.FillRect({L::kLedLitPoint.x - 2, L::kLedLitPoint.y, 6, 4}, LedLit(c));
  DrawStackPieces(a);
  DrawDice(a);
  DrawStick(a);
  DrawButtonLooks(a);
  DrawFrontRail(a);
}

std::vector<ButtonArea> CrapsButtonAreas() {
  std::vector<ButtonArea> areas;
  for (const auto& b : L::kButtons) {
    // A negative bet marks a button that is not a betting spot. Two passes put the spots ahead of
    // the other buttons in the list.
    const int bet = L::ButtonBet(b.id);
    if (bet < 0) continue;
    // The rectangle only bounds the spot. The test maps the scene point back to the plan, where
    // the spot's true shape is known. bet is captured by value because the function is used after
    // this loop has ended.
    areas.push_back({b.id, ToBox(b.scene), false, [bet](double x, double y) {
                       return P::InSpotButton(bet, P::ToFlat({x, y}));
                     }});
  }
  for (const auto& b : L::kButtons) {
    if (L::ButtonBet(b.id) >= 0) continue;
    const bool chip = b.id >= L::kFirstChipButton && b.id < L::kFirstChipButton + 5;
    // Buttons off the layout have no shape test, and the chips are flagged by the third field.
    areas.push_back({b.id, ToBox(b.scene), chip, {}});
  }
  return areas;
}

Box CrapsSpotExtent(int id) {
  const int bet = L::ButtonBet(id);
  // The bounds start inside out, so the first hit sets all four, and x1 still at -1 afterwards
  // means there was none.
  int x0 = L::kTable.w, y0 = L::kTable.h, x1 = -1, y1 = -1;
  // Looks at one pixel in four, at odd coordinates, over the whole table; a call is slow enough
  // that its result is worth keeping.
  for (int y = 1; y < L::kTable.h; y += 2)
    for (int x = 1; x < L::kTable.w; x += 2)
      if (bet >= 0 && P::InSpotButton(bet, P::ToFlat({double(x), double(y)}))) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  // An id without a bet ends here too, with an empty box.
  if (x1 < 0) return {};
  // Widens the box by a pixel at the left and top for the skipped ones. Hits from x = 11 to 21
  // give a left edge of 10 and a width of 12, so pixels 10 to 21.
  return {x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2};
}

namespace {

// The constructor runs during static initialisation, so no call is needed to register the sheet.
// The named members must stay in the order their types declare them, or this will not compile.
const ResourceRegistrar kRegistered({
    .name = "craps",
    .sheet = {.width = L::kSheetWidth,
              .height = L::kSheetHeight,
              .draw = DrawCrapsSheet,
              .file = L::kSheetFile,
              .scrambled = false,
              .preview = "craps_sheet.png"},
    .buttonMap = {.file = L::kButtonMapFile, .areas = CrapsButtonAreas},
    .sounds = L::kSounds,
});

}  // namespace

}  // namespace resources
