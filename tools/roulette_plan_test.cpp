// The layout's plan against the game's pile table: every pile point lies in
// its own spot on the button map, and the perspective holds the points.
#include "tools/roulette_plan.h"

#include <gtest/gtest.h>

#include <cmath>

#include "games/roulette/roulette_piles.h"

namespace resources::roulette_plan {
namespace {

TEST(RoulettePlan, EveryPilePointLiesInItsOwnSpot) {
  for (roulette::BetSpot spot = roulette::kFirstSpot; spot <= roulette::kLastSpot; ++spot) {
    const roulette::Point at = roulette::SpotPoint(spot);
    // The pile's point and its neighbourhood, where a player aims.
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        EXPECT_EQ(SpotAt(ToPlan({at.x + 0.5 + dx, at.y + 0.5 + dy})), spot)
            << spot << " at " << at.x + dx << "," << at.y + dy;
      }
    }
  }
}

TEST(RoulettePlan, ThePerspectiveAndItsInverseAgree) {
  for (double u : {-2.0, 0.0, 1.5, 3.0}) {
    for (double v : {-1.3, 0.0, 6.5, 13.0}) {
      const Flat back = ToPlan(ToScene({u, v}));
      EXPECT_NEAR(back.u, u, 1e-9);
      EXPECT_NEAR(back.v, v, 1e-9);
    }
  }
  // The straight-up 1 and 36 where the pile table has them.
  EXPECT_NEAR(ToScene({0.5, 0.5}).x, 208, 2);
  EXPECT_NEAR(ToScene({2.5, 11.5}).y, 273, 2);
}

TEST(RoulettePlan, OffTheLayoutIsNoSpot) {
  EXPECT_EQ(SpotAt({-3, 5}), 0);
  EXPECT_EQ(SpotAt({1, 14}), 0);
  EXPECT_EQ(SpotAt({1, -2}), 0);
}

}  // namespace
}  // namespace resources::roulette_plan
