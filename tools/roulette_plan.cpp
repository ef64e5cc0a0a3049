#include "tools/roulette_plan.h"

#include <cmath>

namespace resources::roulette_plan {

namespace {

// x = (a u + b v + c) / (g u + h v + 1), y = (d u + e v + f) / (g u + h v + 1),
// least squares over the 138 inside pile points (within 2 pixels).
constexpr double kA = 42.12757442881931, kB = 22.87505294718236, kC = 175.78581300624688;
constexpr double kD = -24.962335448275763, kE = 10.64157521291828, kF = 196.3706660540887;
constexpr double kG = 0.02297644174499331, kH = -0.010535884119854228;

// How near a line a point must be to take the spot on it, in cells.
constexpr double kLineReach = 0.2;

using roulette::BetSpot;
using roulette::InsideSpot;

BetSpot InsideAt(double u, double v) {
  const int row = std::min(11, static_cast<int>(std::floor(v)));
  const int column = std::min(2, static_cast<int>(std::floor(std::max(u, 0.0))));
  const double fv = v - row, fu = u - column;
  // The line under a row (to the next row) carries the spots k = 6 to 11 of
  // the row above it.
  int lineRow = -1;
  if (fv > 1 - kLineReach && row < 11) lineRow = row;
  if (fv < kLineReach && row > 0) lineRow = row - 1;
  // The vertical line: 1 and 2 between the columns, 3 the layout's edge by
  // the streets.
  int line = 0;
  if (u >= 3 - kLineReach) line = 3;
  else if (fu < kLineReach && column > 0) line = column;
  else if (fu > 1 - kLineReach && column < 2) line = column + 1;
  if (lineRow >= 0) {
    if (line == 0) return InsideSpot(lineRow, 6 + 2 * column);
    return InsideSpot(lineRow, 5 + 2 * line);  // corners 7, 9 and the six-line 11
  }
  if (line == 0) return InsideSpot(row, 2 * column);
  return InsideSpot(row, 2 * line - 1);  // splits 1, 3 and the street 5
}

}  // namespace

Scene ToScene(Flat f) {
  const double w = kG * f.u + kH * f.v + 1;
  return {(kA * f.u + kB * f.v + kC) / w, (kD * f.u + kE * f.v + kF) / w};
}

Flat ToPlan(Scene s) {
  const double a = kA - kG * s.x, b = kB - kH * s.x, c = s.x - kC;
  const double d = kD - kG * s.y, e = kE - kH * s.y, f = s.y - kF;
  const double det = a * e - b * d;
  return {(c * e - b * f) / det, (a * f - c * d) / det};
}

BetSpot SpotAt(Flat f) {
  const double u = f.u, v = f.v;
  if (std::fabs(u - 3) < 0.25 && std::fabs(v) < 0.25) return roulette::kFiveNumbers;
  if (v >= kZeroTop && v < 0 && u >= 0 && u < 3) {
    if (std::fabs(u - 1.5) < kLineReach) return roulette::kZeroDoubleZero;
    return u < 1.5 ? roulette::kZero : roulette::kDoubleZero;
  }
  if (v < 0 || v >= kColumnBottom) return 0;
  if (v >= 12) return u >= 0 && u < 3 ? roulette::kFirstColumn + static_cast<int>(u) : 0;
  if (u >= kEvenLeft && u < kDozenLeft) return roulette::kLow + static_cast<int>(v / 2);
  if (u >= kDozenLeft && u < 0) return roulette::kFirstDozen + static_cast<int>(v / 4);
  if (u >= 0 && u < 3 + kLineReach) return InsideAt(u, v);
  return 0;
}

}  // namespace resources::roulette_plan
