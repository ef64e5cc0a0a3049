// The Craps layout as a flat ground plan and the perspective that maps it
// onto the scene. The plan is in "flat" units (about one scene pixel each):
// u runs along the table (the number boxes are 48 wide), v across it, from
// the far rail (v < 0) towards the player. The perspective was fitted to the
// chip spots of the number boxes, so every bet's chip spot falls inside its
// own area of the plan.
#pragma once

namespace resources::craps_plan {

struct Flat {
  double u, v;
};
struct Scene {
  double x, y;
};

Flat ToFlat(Scene p);
Scene ToScene(Flat p);

struct FlatRect {
  double u0, v0, u1, v1;
  bool Holds(Flat p) const { return p.u >= u0 && p.u < u1 && p.v >= v0 && p.v < v1; }
};

// Number boxes 4, 5, 6, 8, 9, 10 (k = 0..5): box k spans u from
// kBoxLeft + k * kBoxWidth; its left column (come and don't come) ends
// kColumnSplit in.
inline constexpr double kBoxWidth = 48;
inline constexpr double kBoxLeft = -2;
inline constexpr double kColumnSplit = 21.5;
inline constexpr int kBoxNumber[6] = {4, 5, 6, 8, 9, 10};
double BoxLeft(int k);

// Rows of the plan, top to bottom.
inline constexpr double kFeltTop = -30;    // far rail above
inline constexpr double kHeaderTop = -22;  // box numbers and the puck
inline constexpr double kDontTop = 4;      // don't come / lay / place lose
inline constexpr double kDontMid = 18.5;
inline constexpr double kComeTop = 30;  // come point and odds / buy
inline constexpr double kComeMid = 42.5;
inline constexpr double kPlaceTop = 54;     // place to win
inline constexpr double kComeBandTop = 68;  // COME
inline constexpr double kFieldTop = 96;
inline constexpr double kDontPassTop = 126;
inline constexpr double kPassTop = 150;
inline constexpr double kPassOddsTop = 172;
inline constexpr double kPassOddsBottom = 196;
inline constexpr double kFrontRailTop = 206;  // felt ends
inline constexpr double kRackTop = 258;
inline constexpr double kRackBottom = 292;
inline constexpr double kRailBottom = 300;
inline constexpr double kFeltLeft = -156;  // the end wall the dice hit
inline constexpr double kWallLeft = -176;
inline constexpr double kLayoutLeft = -74;  // pass line and big 6/8
inline constexpr double kDontComeLeft = -50;
inline constexpr double kLayoutRight = 286;  // end of box 10
inline constexpr double kFarRailTop = -50;

// The proposition box: columns and rows.
inline constexpr double kPropLeft = 296, kPropMid = 368, kPropRight = 440;
inline constexpr double kPropRows[7] = {46, 72, 100, 128, 156, 182, 202};

// Whether a plan point lies in the area of bet 0..66 (bet numbering of the
// game rules). Areas do not overlap; come points (5..10) and don't come
// points (18..23) have areas although no button of their own.
bool InBetArea(int bet, Flat p);
// The plan rectangle around a bet's area.
FlatRect BetBounds(int bet);

// Whether a plan point answers bet-spot button `bet` (the bet a button
// places): its own area, and for the come odds and don't come odds also
// their point's area, which the same button serves.
bool InSpotButton(int bet, Flat p);

}  // namespace resources::craps_plan
