/*
 * Paints dice, betting pieces, the dealer's stick and an arrow into cells of the palette canvas
 * carried by Art. Each drawing function first fills its cell with the key colour, so whatever the
 * shape leaves uncovered stays keyed. A die is ray cast: a top face and a turn become one rotation
 * matrix, RenderDie sends a grid of rays per pixel through it, and the cube and its shadow differ
 * only in what they do with the coverage they get back. Pieces and stick parts are instead shaded
 * pixel by pixel from plain geometry, in tones taken from colour ramps.
 */
#include "tools/craps_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace resources {

namespace {

constexpr double kPi = 3.14159265358979323846;

// View space has x to the right, y up and z towards the viewer. The die is the cube from -1 to 1
// on each axis, so its edge is 2 units long.
struct Vec {
  double x, y, z;
};
using Mat = std::array<std::array<double, 3>, 3>;

Vec Mul(const Mat& m, Vec v) {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}
// Multiplies by the transpose, which for a rotation is the inverse. Mul takes die coordinates to
// the view and this takes view coordinates back to the die, so it holds only while the matrix is a
// pure rotation.
Vec MulT(const Mat& m, Vec v) {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
          m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}
Mat Mul(const Mat& a, const Mat& b) {
  Mat r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) r[i][j] += a[i][k] * b[k][j];
  return r;
}
Mat RotX(double deg) {
  const double c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
  return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}
Mat RotY(double deg) {
  const double c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
  return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
}
Mat RotZ(double deg) {
  const double c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
  return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}

// Faces of the cube by axis (0 x, 1 y, 2 z) and side: opposite faces add up
// to seven.
int FaceValue(int axis, bool positive) {
  // Column 0 is the face on the axis's negative side and column 1 the positive one, so +z shows 1
  // and -z shows 6. The turns in Orient depend on this table and must change with it.
  static constexpr int kValues[3][2] = {{4, 3}, {5, 2}, {6, 1}};
  return kValues[axis][positive ? 1 : 0];
}

// Turns the die so that face `top` points up (+y).
Mat Orient(int top) {
  // For top 1, RotX(-90) gives y' = z, which brings the +z face up. Face 2 is already on +y, so it
  // takes the default, as would a value outside 1 to 6.
  switch (top) {
    case 1: return RotX(-90);
    case 6: return RotX(90);
    case 3: return RotZ(90);
    case 4: return RotZ(-90);
    case 5: return RotX(180);
    default: return RotX(0);
  }
}

Mat TurnMatrix(int top, DieTurn turn) {
  // The rightmost matrix acts first: the face is brought to the top, then yaw spins the die about
  // the vertical, which keeps that face up, and pitch and roll tilt the result. Another order
  // would give a different pose.
  return Mul(RotZ(turn.roll), Mul(RotX(turn.pitch), Mul(RotY(turn.yaw), Orient(top))));
}

// Pip centres of a face in [-1, 1]^2.
const std::vector<std::pair<double, double>>& Pips(int value) {
  static const std::vector<std::pair<double, double>> kPips[7] = {
      {},
      {{0, 0}},
      {{-0.5, -0.5}, {0.5, 0.5}},
      {{-0.5, -0.5}, {0, 0}, {0.5, 0.5}},
      {{-0.5, -0.5}, {0.5, -0.5}, {-0.5, 0.5}, {0.5, 0.5}},
      {{-0.5, -0.5}, {0.5, -0.5}, {0, 0}, {-0.5, 0.5}, {0.5, 0.5}},
      {{-0.5, -0.55}, {0.5, -0.55}, {-0.5, 0}, {0.5, 0}, {-0.5, 0.55}, {0.5, 0.55}},
  };
  // Entry 0 only pads the table so that a value is its own index; the clamp means it is not
  // returned.
  return kPips[std::clamp(value, 1, 6)];
}

struct Hit {
  bool hit = false;
  int axis = 0;
  bool positive = false;
  double s = 0, t = 0;  // coordinates on the face
};

// An orthographic ray from the viewer through view point (x, y).
Hit CastRay(const Mat& m, double x, double y) {
  // The ray is turned into the die's space, where the cube is aligned to the axes. Starting at z =
  // 5 puts it in front of any turned cube, whose corners reach only about 1.73 from the centre.
  const Vec o = MulT(m, {x, y, 5}), d = MulT(m, {0, 0, -1});
  const double oc[3] = {o.x, o.y, o.z}, dc[3] = {d.x, d.y, d.z};
  double tNear = -1e9, tFar = 1e9;
  int axis = 0;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces either misses the cube altogether or is not limited by
    // them; skipping the pair also avoids dividing by almost zero.
    if (std::fabs(dc[i]) < 1e-12) {
      if (std::fabs(oc[i]) > 1) return {};
      continue;
    }
    double t1 = (-1 - oc[i]) / dc[i], t2 = (1 - oc[i]) / dc[i];
    if (t1 > t2) std::swap(t1, t2);
    // The ray is inside the cube only after entering all three slabs, so the latest entry is the
    // visible face. With no rotation and x = y = 0, the z slab gives t from 4 to 6, so the hit is
    // at z = 1 on the positive side, which is face 1.
    if (t1 > tNear) tNear = t1, axis = i;
    tFar = std::min(tFar, t2);
  }
  if (tNear > tFar) return {};
  const double p[3] = {oc[0] + tNear * dc[0], oc[1] + tNear * dc[1], oc[2] + tNear * dc[2]};
  // A ray travelling down an axis enters through its positive face. The face coordinates are the
  // next two axes in cyclic order, so on a y face s is z and t is x.
  return {true, axis, dc[axis] < 0, p[(axis + 1) % 3], p[(axis + 2) % 3]};
}

// The colour of a die's surface where the ray hit it.
Rgb DieColour(const Mat& m, const Hit& h) {
  Vec n{0, 0, 0};
  (h.axis == 0 ? n.x : h.axis == 1 ? n.y : n.z) = h.positive ? 1 : -1;
  const Vec nv = Mul(m, n);
  const Vec light{-0.38, 0.62, 0.69};
  // The light is fixed in view space and has nearly unit length, so brightness runs from 0.55 for
  // a face turned away to about 1.05. That can push the ivory base past 255, hence the clamp
  // below.
  double bright = 0.55 + 0.5 * std::max(0.0, nv.x * light.x + nv.y * light.y + nv.z * light.z);
  // Rounded edges: the faces darken towards their borders.
  const double edge = std::max(std::fabs(h.s), std::fabs(h.t));
  // The darkening grows from nothing at 0.84 to 45 percent at the border; at 0.92 the face keeps
  // 0.775 of its brightness.
  if (edge > 0.84) bright *= 1.0 - 0.45 * (edge - 0.84) / 0.16;
  const int value = FaceValue(h.axis, h.positive);
  Rgb base{250, 247, 236};
  for (auto [ps, pt] : Pips(value)) {
    const double r = value == 1 ? 0.3 : 0.2;
    const double ds = h.s - ps, dt = h.t - pt;
    if (ds * ds + dt * dt <= r * r) base = value == 1 ? Rgb{200, 20, 24} : Rgb{24, 24, 30};
  }
  auto scale = [&](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * bright, 0.0, 255.0)); };
  return {scale(base.r), scale(base.g), scale(base.b)};
}

// Finds the largest scale, in pixels per die unit, at which all eight turned corners fit the cell
// with 0.75 pixel to spare on each side. An unturned die in a 32 by 32 cell gets 30.5 / 2 = 15.25.
double FitScale(Box cell, const Mat& m) {
  double ex = 0, ey = 0;
  for (int i = 0; i < 8; ++i) {
    const Vec p = Mul(m, Vec{i & 1 ? 1.0 : -1.0, i & 2 ? 1.0 : -1.0, i & 4 ? 1.0 : -1.0});
    ex = std::max(ex, std::fabs(p.x)), ey = std::max(ey, std::fabs(p.y));
  }
  return std::min((cell.w - 1.5) / (2 * ex), (cell.h - 1.5) / (2 * ey));
}

// Calls paint(x, y, covered samples, mean colour) for every pixel of the
// cell, from a 4x4 grid of rays per pixel.
template <typename Paint>
void RenderDie(Box cell, int top, DieTurn turn, double scale, Paint paint) {
  const Mat m = TurnMatrix(top, turn);
  // A scale of zero or less asks for the best fit to this cell. Frames that must show a die of
  // constant size need a shared scale, such as DieScaleToFit returns.
  if (scale <= 0) scale = FitScale(cell, m);
  const double cx = cell.x + cell.w / 2.0, cy = cell.y + cell.h / 2.0;
  for (int y = cell.y; y < cell.bottom(); ++y)
    for (int x = cell.x; x < cell.right(); ++x) {
      int covered = 0, r = 0, g = 0, b = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          const double px = x + (sx + 0.5) / 4, py = y + (sy + 0.5) / 4;
          // Canvas rows grow downwards while view y grows upwards, so y is negated.
          const Hit h = CastRay(m, (px - cx) / scale, -(py - cy) / scale);
          if (!h.hit) continue;
          const Rgb c = DieColour(m, h);
          ++covered, r += c.r, g += c.g, b += c.b;
        }
      // Only the rays that hit are averaged, so border pixels keep the die's own colour instead of
      // fading to black.
      const Rgb mean =
          covered ? Rgb{static_cast<uint8_t>(r / covered), static_cast<uint8_t>(g / covered),
                        static_cast<uint8_t>(b / covered)}
                  : Rgb{};
      paint(x, y, covered, mean);
    }
}

// Distance from a point to a segment; the clamp makes the ends round. The two ends must differ,
// since the squared length is the divisor.
double Distance(double px, double py, double x0, double y0, double x1, double y1) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double t = std::clamp(((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  const double ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
  return std::sqrt(ex * ex + ey * ey);
}

// A thick wooden stroke along a polyline, lit from above.
void WoodStroke(Art& a, Box cell, const std::vector<std::pair<double, double>>& points,
                double half) {
  const Ramp& wood = a.colours.rail;
  a.canvas.ShadeRect(cell, [&](int x, int y) {
    const double px = x - cell.x + 0.5, py = y - cell.y + 0.5;
    double best = 1e9;
    for (size_t i = 0; i + 1 < points.size(); ++i)
      best = std::min(best, Distance(px, py, points[i].first, points[i].second, points[i + 1].first,
                                     points[i + 1].second));
    // Pixels off the stroke keep what they had, so the caller must have keyed the cell first. On
    // the stroke the tone falls from 0.78 at the centre line to 0.28 at the edge.
    if (best > half) return a.canvas.At(x, y);
    return wood.Dithered(0.78 - 0.5 * best / half, x, y);
  });
}

}  // namespace

void DrawDieCube(Art& a, Box cell, int top, DieTurn turn, double scale) {
  a.canvas.FillRect(cell, a.colours.key);
  RenderDie(cell, top, turn, scale, [&](int x, int y, int covered, Rgb mean) {
    // Palette pixels cannot be partly transparent, so a pixel belongs to the die once 7 of its 16
    // rays hit. The shadow uses the same threshold, which gives it the same outline for the same
    // turn and scale.
    if (covered >= 7) a.canvas.Set(x, y, a.colours.palette.Nearest(mean));
  });
}

void DrawDieShadow(Art& a, Box cell, int top, DieTurn turn, double scale) {
  a.canvas.FillRect(cell, a.colours.key);
  const uint8_t shadow = a.colours.felt.At(0.03);
  RenderDie(cell, top, turn, scale, [&](int x, int y, int covered, Rgb) {
    if (covered >= 7) a.canvas.Set(x, y, shadow);
  });
}

double DieScaleToFit(Box cell, const DieTurn* turns, int count) {
  double scale = 1e9;
  // Any top face will do here: Orient turns the cube by quarter or half turns, which map it onto
  // itself, so its extent depends only on the turn. With a count of 0 the result stays at 1e9.
  for (int i = 0; i < count; ++i) scale = std::min(scale, FitScale(cell, TurnMatrix(1, turns[i])));
  return scale;
}

// Two of the angles advance 36 degrees a step, so ten steps make a full cycle and t = 10 looks
// like t = 0.
DieTurn TumbleTurn(int t) { return {36.0 * t + 10, 36.0 * t + 25, 20}; }

DieTurn RestingTurn() { return {-24, 52, -6}; }

void DrawPiece(Art& a, Box cell, const PieceLook& look, int rim) {
  const TableColours& c = a.colours;
  a.canvas.FillRect(cell, c.key);
  const double cx = cell.x + cell.w / 2.0, rx = cell.w / 2.0 - 0.3;
  // The top face is an ellipse that leaves `rim` rows below it for the side. A 32 by 24 cell with
  // a rim of 5 gives rx = 15.7 and ry = 9.2.
  const double ry = (cell.h - rim) / 2.0 - 0.3, cy = cell.y + ry + 0.3;
  const double span = look.hi - look.lo;
  a.canvas.ShadeRect(cell, [&](int x, int y) {
    const double px = x + 0.5, py = y + 0.5;
    const double dx = (px - cx) / rx;
    // This must come before the square root below, which would be taken of a negative number
    // outside the ellipse's width.
    if (std::fabs(dx) > 1) return c.key;
    const double half = ry * std::sqrt(1 - dx * dx);
    if (py < cy - half || py > cy + half + rim) return c.key;
    if (py > cy + half) {
      // The rim: darker, with the inserts round it.
      const double angle = std::asin(std::clamp(dx, -1.0, 1.0)) / kPi * 6 + 0.5;
      // The arcsine spaces the inserts as on a real cylinder, bunched towards the sides: six
      // periods span the visible half, with 40 percent of each striped. A stripe equal to the key
      // colour means a piece without inserts, here and on the top face.
      const bool insert = look.stripe != c.key && angle - std::floor(angle) < 0.4;
      if (py > cy + half + rim - 1) return look.body.At(look.lo * 0.4);
      return insert ? look.stripe : look.body.Dithered(look.lo + span * (0.2 - 0.15 * dx), x, y);
    }
    const double dy = (py - cy) / ry;
    const double dist = std::sqrt(dx * dx + dy * dy);
    if (dist > 0.9) {
      // Eight marks go round the border of the top face, each filling 45 percent of its period.
      const double angle = std::atan2(dy, dx) / (2 * kPi) * 8;
      const bool mark = look.stripe != c.key && angle - std::floor(angle) < 0.45;
      return mark ? look.stripe : look.body.At(look.lo + span * 0.4);
    }
    if (look.stripe != c.key && dist > 0.62 && dist < 0.72) return look.stripe;
    return look.body.Dithered(look.lo + span * (0.75 - 0.35 * (dx + dy) / 2), x, y);
  });
  if (!look.label.empty())
    a.text.DrawInkCentred(a.canvas, look.label, cx, cy + 0.3,
                          {Face::kSansCondensedBold, look.fontSize, look.text});
}

PieceLook ChipLook(const TableColours& c, int value, double light) {
  const uint8_t white = c.grey.At(1.0);
  // The default look serves $1 and any value not listed, printing the number itself.
  PieceLook look{
      c.grey, 0.74, 0.98, c.blue.At(0.45), c.palette[c.blue.At(0.25)], std::to_string(value), 7};
  switch (value) {
    case 5: look = {c.red, 0.38, 0.62, white, c.palette[white], "5", 7}; break;
    case 25: look = {c.green, 0.32, 0.56, white, c.palette[white], "25", 7}; break;
    case 100: look = {c.grey, 0.05, 0.24, white, c.palette[white], "100", 6}; break;
    case 500:
      look = {c.purple, 0.32, 0.58, c.yellow.At(0.9), c.palette[c.yellow.At(1.0)], "500", 6};
      break;
    default: break;
  }
  // Each end is clamped separately, so the tone range can narrow: a light of 0.14 turns 0.74 to
  // 0.98 into 0.88 to 1.0.
  look.lo = std::clamp(look.lo + light, 0.0, 1.0);
  look.hi = std::clamp(look.hi + light, 0.0, 1.0);
  return look;
}

void DrawStickShaft(Art& a, Box cell) {
  a.canvas.FillRect(cell, a.colours.key);
  WoodStroke(a, cell, {{3, 2.5}, {double(cell.w) - 2, double(cell.h) - 2.5}}, 2.6);
}

void DrawStickHead(Art& a, Box cell, int dice) {
  a.canvas.FillRect(cell, a.colours.key);
  // A hook bent over the dice it pulls in; the shaft joins at the bottom left.
  WoodStroke(a, cell, {{4, 37}, {4, 13}, {7, 5}, {14, 2.5}, {21, 4}, {24, 9}}, 2.6);
  const TableColours& c = a.colours;
  // The dice are laid over the hook, each 3 pixels right of and 11 below the one before, and a
  // little darker. With none, the bare hook remains.
  for (int i = 0; i < dice; ++i) {
    const Box die{cell.x + 9 + 3 * i, cell.y + 9 + 11 * i, 10, 10};
    a.canvas.FillRoundRect(die, 2, c.ivory.At(0.9 - 0.2 * i));
    a.canvas.FrameRoundRect(die, 2, 1, c.grey.At(0.4));
    a.canvas.FillCircle(die.x + 3, die.y + 3, 1.2, c.grey.At(0.05));
    a.canvas.FillCircle(die.x + 7, die.y + 7, 1.2, c.grey.At(0.05));
  }
}

void DrawSelectorArrow(Art& a, Box cell) {
  const TableColours& c = a.colours;
  a.canvas.FillRect(cell, c.key);
  const double cx = cell.x + cell.w / 2.0;
  const std::vector<std::pair<double, double>> outline = {{cx, cell.y + 0.0},
                                                          {cell.right() + 0.0, cell.y + 10.0},
                                                          {cx + 3.5, cell.y + 10.0},
                                                          {cx + 3.5, cell.bottom() + 0.0},
                                                          {cx - 3.5, cell.bottom() + 0.0},
                                                          {cx - 3.5, cell.y + 10.0},
                                                          {cell.x + 0.0, cell.y + 10.0}};
  // The dark shape is filled first and the smaller gold one over it, which leaves a dark border.
  // The head takes the top 10 rows, so the cell must be taller than that to show a shaft.
  a.canvas.FillPolygon(outline, c.rail.At(0.05));
  const std::vector<std::pair<double, double>> inner = {{cx, cell.y + 2.5},
                                                        {cell.right() - 3.0, cell.y + 9.0},
                                                        {cx + 2.0, cell.y + 9.0},
                                                        {cx + 2.0, cell.bottom() - 1.5},
                                                        {cx - 2.0, cell.bottom() - 1.5},
                                                        {cx - 2.0, cell.y + 9.0},
                                                        {cell.x + 3.0, cell.y + 9.0}};
  a.canvas.FillPolygon(inner, c.gold.At(0.85));
  a.canvas.Line(static_cast<int>(cx), cell.y + 4, static_cast<int>(cx), cell.bottom() - 3,
                c.gold.At(1.0));
}

}  // namespace resources
