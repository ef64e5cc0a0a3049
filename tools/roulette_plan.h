// The Roulette layout's ground plan and the perspective it is seen in. In
// the plan a number cell is one unit: u runs across the three columns (0 to
// 3), v down the twelve rows (0 to 12); the zeros lie above row 0, the
// column bets below row 11, the dozens and the even-money bets in two bands
// left of the numbers. A projective map, fitted to the table's pile points,
// takes the plan to the scene.
#pragma once

#include "games/roulette/roulette_rules.h"

namespace resources::roulette_plan {

struct Flat {
  double u, v;
};
struct Scene {
  double x, y;
};

Scene ToScene(Flat f);
Flat ToPlan(Scene s);

// The plan's bounds of each part of the layout.
inline constexpr double kZeroTop = -1.3;       // the zeros' row: kZeroTop .. 0
inline constexpr double kColumnBottom = 13.0;  // the column bets: 12 .. 13
inline constexpr double kDozenLeft = -1.0;     // dozens: -1 .. 0
inline constexpr double kEvenLeft = -2.0;      // even-money bets: -2 .. -1

// The bet spot whose chips a plan point takes (the button map's id there);
// 0 off the layout.
roulette::BetSpot SpotAt(Flat f);

}  // namespace resources::roulette_plan
