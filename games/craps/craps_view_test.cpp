// Which bet spots take chips in each phase of the round.
#include "games/craps/craps_view.h"

#include <gtest/gtest.h>

#include "games/craps/craps_rules.h"
#include "games/craps/craps_view_test_support.h"

namespace craps_test {
namespace {

using namespace craps;

class BetSpots : public ViewTable {};

TEST_F(BetSpots, SpotsTakeChipsByThePhase) {
  // Looks the button up through the bet, so it is meaningful only for bets that have a button; the
  // others would all read entry 0.
  auto lit = [&](int bet) { return buttons_[ButtonOfBet(bet)].enabled; };
  UpdateBetSpotButtons();
  EXPECT_EQ(lit(kPassline), 1);
  EXPECT_EQ(lit(kDontPass), 1);
  EXPECT_EQ(lit(kPasslineOdds), 0);
  EXPECT_EQ(lit(kComeBet), 0);
  EXPECT_EQ(lit(kField), 1);
  EXPECT_EQ(lit(kComePointOdds4), 0);

  s->comeOut = 0;
  s->point = 4;
  s->stake[kPassline] = 5;
  // Offset 2 is the come point of 6. Its stake must open the odds at the same offset and leave the
  // neighbour at offset 3 shut.
  s->stake[kComePoint4 + 2] = 10;
  UpdateBetSpotButtons();
  EXPECT_EQ(lit(kPassline), 0);
  // Shut because the point is on and nothing is staked here; an existing Don't Pass would keep it
  // enabled.
  EXPECT_EQ(lit(kDontPass), 0);
  EXPECT_EQ(lit(kPasslineOdds), 1);
  EXPECT_EQ(lit(kDontPassOdds), 0);
  EXPECT_EQ(lit(kComeBet), 1);
  EXPECT_EQ(lit(kDontComeBet), 1);
  EXPECT_EQ(lit(kComePointOdds4 + 2), 1);
  EXPECT_EQ(lit(kComePointOdds4 + 3), 0);
  s->stake[kPassline] = 4;  // below the minimum: no odds
  UpdateBetSpotButtons();
  EXPECT_EQ(lit(kPasslineOdds), 0);

  EXPECT_EQ(BetOfButton(11), kPassline);
  EXPECT_EQ(BetOfButton(66), kDontPassOdds);
  EXPECT_EQ(BetOfButton(53), -1);
  EXPECT_EQ(BetOfButton(60), kBuyBet4);
  // One past the last id, so the range check answers instead of the table.
  EXPECT_EQ(BetOfButton(67), -1);
  EXPECT_EQ(ButtonOfBet(kComePoint4), 0);
}

}  // namespace
}  // namespace craps_test
