#include "tools/suit_shapes.h"

#include <cmath>

namespace resources {

namespace {

// The heart curve (x^2 + y^2 - 1)^3 <= x^2 y^3 spans x in [-1.138, 1.138]
// and y in [-1, 1.236], y up, its point at the bottom.
bool InHeartCurve(double x, double y) {
  const double a = x * x + y * y - 1;
  return a * a * a - x * x * y * y * y <= 0;
}

bool InHeart(double u, double v) { return InHeartCurve(u * 1.138, 0.118 - v * 1.118); }

bool InDiamond(double u, double v) {
  // Slightly hollow sides, as printed pips have.
  return std::pow(std::fabs(u), 0.94) + std::pow(std::fabs(v), 0.94) <= 1.0;
}

// The flared foot of spades and clubs, from `top` down to the bottom.
bool InStem(double u, double v, double top) {
  if (v < top || v > 1.0) return false;
  const double t = (v - top) / (1.0 - top);
  return std::fabs(u) <= 0.07 + 0.36 * t * t;
}

bool InSpade(double u, double v) {
  // The blade is a heart turned upside down over the upper three quarters.
  const double blade = -1.0 + (v + 1.0) / 1.45 * 2.236;
  return (v <= 0.45 && InHeartCurve(u * 1.138, blade)) || InStem(u, v, 0.1);
}

bool InCircle(double u, double v, double cu, double cv, double r) {
  return (u - cu) * (u - cu) + (v - cv) * (v - cv) <= r * r;
}

bool InClub(double u, double v) {
  return InCircle(u, v, 0, -0.52, 0.42) || InCircle(u, v, -0.55, 0.1, 0.42) ||
         InCircle(u, v, 0.55, 0.1, 0.42) || InCircle(u, v, 0, -0.02, 0.28) || InStem(u, v, 0.15);
}

}  // namespace

bool IsRedSuit(int suit) { return suit == 0 || suit == 1; }

double SuitAspect(int suit) {
  switch (suit) {
    case 0: return 0.8;
    case 1: return 1.02;
    case 2: return 1.0;
    default: return 0.92;
  }
}

bool InSuit(int suit, double u, double v) {
  switch (suit) {
    case 0: return InDiamond(u, v);
    case 1: return InHeart(u, v);
    case 2: return InClub(u, v);
    default: return InSpade(u, v);
  }
}

void FillSuit(FineCanvas& fine, int suit, double cx, double cy, double height, Rgb colour,
              bool turned) {
  const double hh = height / 2, hw = hh * SuitAspect(suit);
  fine.FillShape(
      cx - hw, cy - hh, cx + hw, cy + hh,
      [&](double x, double y) {
        double u = (x - cx) / hw, v = (y - cy) / hh;
        if (turned) u = -u, v = -v;
        return InSuit(suit, u, v);
      },
      colour);
}

}  // namespace resources
