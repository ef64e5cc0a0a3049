/*
 * Maps points between the scene and the flat plan with a 3 by 3 perspective matrix and its
 * inverse, and decides which bet a plan point belongs to. BetBounds gives a bet's rectangle,
 * InBetArea trims it where the real area is not a rectangle, and InSpotButton widens the result to
 * a second area where one button serves two bets. The area tests take plan units, so a scene point
 * has to pass through ToFlat first.
 */
#include "tools/craps_plan.h"

#include <array>

namespace resources::craps_plan {

namespace {

using Matrix = std::array<double, 9>;

// Scene to plan, fitted by least squares to the 36 chip spots of the number
// boxes and the 7 puck boxes (each within about a pixel of its place).
constexpr Matrix kToFlat = {0.8967985338882299,     0.538418039876867,     -212.78272979841609,
                            -0.28120407484094145,   0.8870632409359901,    -2.189447678609154,
                            -9.763769690218013e-05, 0.0005562825611658463, 1.0};

// Divides the transposed cofactors by the determinant, which must not be zero. A, B and C are the
// cofactors of the first row; they give the determinant and then serve again as the first column
// of the result.
Matrix Inverse(const Matrix& m) {
  const double a = m[0], b = m[1], c = m[2], d = m[3], e = m[4], f = m[5], g = m[6], h = m[7],
               i = m[8];
  const double A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  const double det = a * A + b * B + c * C;
  return {A / det, -(b * i - c * h) / det, (b * f - c * e) / det,
          B / det, (a * i - c * g) / det,  -(a * f - c * d) / det,
          C / det, -(a * h - b * g) / det, (a * e - b * d) / det};
}

const Matrix& ToSceneMatrix() {
  // Computed on the first call and kept, so converting many points inverts the matrix only once.
  static const Matrix m = Inverse(kToFlat);
  return m;
}

std::array<double, 2> Apply(const Matrix& m, double x, double y) {
  // The divisor varies with the position, which is what makes parallel lines of the plan converge
  // in the scene. At scene point 0, 0 it is 1, and kToFlat gives about -212.8, -2.2.
  const double w = m[6] * x + m[7] * y + m[8];
  return {(m[0] * x + m[1] * y + m[2]) / w, (m[3] * x + m[4] * y + m[5]) / w};
}

// Sub-areas of number box k.
FlatRect BoxPart(int k, double left, double right, double top, double bottom) {
  const double x = BoxLeft(k);
  return {x + left, top, x + right, bottom};
}

}  // namespace

Flat ToFlat(Scene p) {
  const auto [u, v] = Apply(kToFlat, p.x, p.y);
  return {u, v};
}

Scene ToScene(Flat p) {
  const auto [x, y] = Apply(ToSceneMatrix(), p.u, p.v);
  return {x, y};
}

double BoxLeft(int k) { return kBoxLeft + k * kBoxWidth; }

// Rectangles are u0, v0, u1, v1. Bets that come in sixes take their box from their place in the
// run: bet 40 is box 1 of the run from 39, so it spans u 67.5 to 94 and v 18.5 to 30. An unknown
// bet gets an empty rectangle that holds no point. Bounds alone may overlap; InBetArea settles
// those cases.
FlatRect BetBounds(int bet) {
  const double w = kBoxWidth, s = kColumnSplit;
  auto box = [&](int first) { return bet - first; };
  if (bet == 0) return {kLayoutLeft, kPassTop, kLayoutRight, kPassOddsTop};
  if (bet == 1) return {kLayoutLeft, kPassOddsTop, kLayoutRight, kPassOddsBottom};
  if (bet == 2) return {kBoxLeft, kDontPassTop, kLayoutRight, kPassTop};
  if (bet == 3) return {175, 138, 197, kPassTop};
  if (bet == 4) return {kDontComeLeft, kComeBandTop, kLayoutRight, kFieldTop};
  if (bet >= 5 && bet <= 10) return BoxPart(box(5), 0, s, kComeTop, kComeMid);
  if (bet >= 11 && bet <= 16) return BoxPart(box(11), 0, s, kComeMid, kPlaceTop);
  if (bet == 17) return {kDontComeLeft, kDontTop, kBoxLeft, kComeBandTop};
  if (bet >= 18 && bet <= 23) return BoxPart(box(18), 0, s, kDontTop, kDontMid);
  if (bet >= 24 && bet <= 29) return BoxPart(box(24), 0, s, kDontMid, kComeTop);
  if (bet == 30 || bet == 31) return {kLayoutLeft, kFieldTop, kBoxLeft, kPassTop};
  if (bet == 32) return {kBoxLeft, kFieldTop, kLayoutRight, kDontPassTop};
  if (bet >= 33 && bet <= 38) return BoxPart(box(33), 0, w, kPlaceTop, kComeBandTop);
  if (bet >= 39 && bet <= 44) return BoxPart(box(39), s, w, kDontMid, kComeTop);
  if (bet >= 45 && bet <= 50) return BoxPart(box(45), s, w, kComeTop, kPlaceTop);
  if (bet >= 51 && bet <= 56) return BoxPart(box(51), s, w, kDontTop, kDontMid);
  const double* r = kPropRows;
  switch (bet) {
    case 57: return {kPropLeft, r[0], kPropRight, r[1]};  // any 7
    case 58: return {kPropLeft, r[1], kPropMid, r[2]};    // hard 6
    case 59: return {kPropLeft, r[2], kPropMid, r[3]};    // hard 8
    case 60: return {kPropMid, r[1], kPropRight, r[2]};   // hard 10
    case 61: return {kPropMid, r[2], kPropRight, r[3]};   // hard 4
    case 62: return {344, r[3], 392, r[4]};               // horn 2
    case 63: return {392, r[3], kPropRight, r[4]};        // horn 12
    case 64: return {kPropLeft, r[3], 344, r[4]};         // horn 3
    case 65: return {kPropLeft, r[4], kPropRight, r[5]};  // horn 11
    case 66: return {kPropLeft, r[5], kPropRight, r[6]};  // any craps
    default: return {0, 0, 0, 0};
  }
}

bool InBetArea(int bet, Flat p) {
  if (bet < 0 || bet > 66 || !BetBounds(bet).Holds(p)) return false;
  // Bet 3's block lies wholly inside bet 2's rectangle and has to be taken out, or both would
  // claim its points.
  if (bet == 2) return !BetBounds(3).Holds(p);
  if (bet == 30 || bet == 31) {
    // The corner is cut along its diagonal: big 6 towards the far rail and
    // the wall, big 8 towards the player.
    const FlatRect b = BetBounds(30);
    // The diagonal runs from the bottom left to the top right corner. At u -38, t is 0.5 and the
    // diagonal lies at v 123, so v 110 belongs to bet 30 and v 130 to bet 31. A point exactly on
    // it goes to 31, so the two never share one.
    const double t = (p.u - b.u0) / (b.u1 - b.u0);
    const double diagonal = b.v1 - t * (b.v1 - b.v0);
    return (p.v < diagonal) == (bet == 30);
  }
  return true;
}

bool InSpotButton(int bet, Flat p) {
  if (InBetArea(bet, p)) return true;
  // Odds are numbered six after their points, so bet - 6 stays in the same box: 13 and 7 are both
  // box 2. It works one way only; asking for bet 7 does not include the area of 13.
  if (bet >= 11 && bet <= 16) return InBetArea(bet - 6, p);  // come point under its odds
  if (bet >= 24 && bet <= 29) return InBetArea(bet - 6, p);  // don't come point over its odds
  return false;
}

}  // namespace resources::craps_plan
