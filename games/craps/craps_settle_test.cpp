// The settlement of a roll and the clearing of the table: the lists and
// totals, the losing stacks' flight to the house, the payouts shown and
// flown to the pile, the come moves chip by chip, and the stacks that leave
// with the player; each with animations on and off.
#include "games/craps/craps_settle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "games/craps/craps_rules.h"
#include "games/craps/craps_view_test_support.h"
#include "shell/ui/table_kit.h"

namespace craps_test {
namespace {

using namespace craps;

class Settlement : public ViewTable {
 protected:
  struct Bet {
    int bet;
    float stake, result;
  };
  // A roll on a fresh table: the stakes drawn, the results received, the
  // table settled.
  void Lay(const std::vector<Bet>& bets, int d1, int d2, int comeOutBefore, int comeOut,
           int point) {
    screenBuffer.Invalidate(2);
    for (int bet = 0; bet < kBetCount; ++bet) s->stake[bet] = s->result[bet] = 0;
    for (const Bet& b : bets) {
      s->stake[b.bet] = b.stake;
      s->result[b.bet] = b.result;
    }
    Roll(d1, d2, comeOutBefore, comeOut, point);
    s->money = 3000;
    s->winTotal = s->lossTotal = 0;
    DrawAllChipStacks(0);
    SettleTable();
  }

  // What a settlement leaves: the record's money and stakes, the stacks'
  // heights and the table's background picture.
  struct Outcome {
    std::vector<float> stakes;
    std::vector<int> heights;
    double money;
    float winTotal, lossTotal;
    std::vector<uint8_t> picture;
  };
  Outcome Left() const {
    Outcome o;
    o.stakes.assign(s->stake, s->stake + kBetCount);
    for (const ChipSpot& spot : chipSpot) o.heights.push_back(spot.height);
    o.money = s->money;
    o.winTotal = s->winTotal;
    o.lossTotal = s->lossTotal;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) o.picture.push_back(Shown(x, y));
    }
    return o;
  }

  // The settlement's steps in the client's order, each until done; their
  // numbers of frames.
  std::vector<int> RunSteps() {
    return {FramesUntilDone(TakeLosersStep), FramesUntilDone(PayWinnersStep),
            FramesUntilDone([&] { return ComeBetMoveStep(s->comeMoveAmount, s->comeMoveSpot); }),
            FramesUntilDone(
                [&] { return DontComeMoveStep(s->dontComeMoveAmount, s->dontComeMoveSpot); })};
  }

  // Is the flying stack's bottom chip drawn this frame with the flying
  // bitmap's corner at (x, y)? (Pieces sit from x + 1, the bottom one at
  // y + 45.)
  static bool FlyingAt(int x, int y, uint8_t chipColour) {
    return InFrame(x + 12, y + 50) == chipColour && Shown(x + 12, y + 50) != chipColour;
  }
};

TEST_F(Settlement, SettlementBooksAndClearsTheTable) {
  s->stake[kPassline] = 10;
  s->result[kPassline] = 20;
  s->stake[kField] = 5;
  s->result[kField] = -2;
  s->stake[kComePointOdds4] = 5;
  s->result[kComePointOdds4] = -3;
  s->stake[kComeBet] = 37;
  s->result[kComeBet] = -1;
  s->stake[kBig6] = 5;
  s->result[kBig6] = -1;
  Roll(2, 3, 0, 0, 6);
  SettleTable();
  EXPECT_EQ(List(wonList), "0 11 ");
  EXPECT_EQ(List(lostList), "32 ");
  EXPECT_FLOAT_EQ(s->winTotal, 20);
  EXPECT_FLOAT_EQ(s->lossTotal, 5);
  EXPECT_DOUBLE_EQ(s->money, 2990);
  EXPECT_FLOAT_EQ(s->result[kComePointOdds4], 5);  // paid back unchanged
  EXPECT_FLOAT_EQ(s->result[kComeBet], 0);
  EXPECT_EQ(s->comeMoveAmount, 37);
  EXPECT_EQ(s->comeMoveSpot, kComePoint4 + 1);
  EXPECT_EQ(s->comeOutBeforeRoll, 0);  // left for the roll call

  ComposeScrollerText(1);
  EXPECT_STREQ(ledScroller.text,
               "TOTAL WIN:   $20.00   @    PLAYER WON $10.00 ON THE PASSLINE , $0.00 ON THE "
               "COME POINT 4 ODDS #|");

  EXPECT_EQ(TakeLosersStep(), 1);
  EXPECT_FLOAT_EQ(s->stake[kField], 0);
  EXPECT_EQ(PayWinnersStep(), 1);
  EXPECT_FLOAT_EQ(s->stake[kPassline], 0);
  EXPECT_FLOAT_EQ(s->stake[kComePointOdds4], 0);
  EXPECT_NE(Shown(410, 427), kTableColour);  // the pile of the win
  EXPECT_EQ(ComeBetMoveStep(s->comeMoveAmount, s->comeMoveSpot), 1);
  EXPECT_FLOAT_EQ(s->stake[kComeBet], 0);
  EXPECT_FLOAT_EQ(s->stake[kComePoint4 + 1], 37);
  EXPECT_EQ(DontComeMoveStep(0, 0), 1);
  EXPECT_FLOAT_EQ(s->stake[kBig6], 5);  // standing bets stay
  EXPECT_EQ(chipSpot[kComeBet].height, 0);
  EXPECT_EQ(chipSpot[kComePoint4 + 1].height, 5);
  // The puck stays ON at the point.
  EXPECT_EQ(Shown(craps_layout::kPuckBox[3].x + 2, craps_layout::kPuckBox[3].y + 2), kPuckOnColour);
}

TEST_F(Settlement, NothingToSettlePassesInOneFrame) {
  Roll(1, 2, 1, 1, 0);
  SettleTable();
  EXPECT_EQ(TakeLosersStep(), 1);
  EXPECT_EQ(PayWinnersStep(), 1);
  EXPECT_FLOAT_EQ(s->winTotal, 0);
  ComposeScrollerText(s->winTotal != 0 ? 1 : 2);
  EXPECT_STREQ(ledScroller.text, "CRAPS THREE#|");
}

TEST_F(Settlement, CrowdedComeOutSevenFitsTheWonList) {
  // Passline, Any 7, six Place Loose, six Lay, six don't-come points with
  // their odds, and six come odds returned: 32 bets.
  auto pay = [&](int bet, float result) {
    s->stake[bet] = 5;
    s->result[bet] = result;
  };
  pay(kPassline, 10);
  pay(kAny7, 25);
  for (int k = 0; k < 6; ++k) {
    pay(kPlaceLoose4 + k, 9);
    pay(kLayBet4 + k, 8);
    pay(kDontComePoint4 + k, 10);
    pay(kDontComePointOdds4 + k, 9);
    pay(kComePointOdds4 + k, -3);
  }
  Roll(3, 4, 1, 1, 0);
  SettleTable();
  int n = 0;
  while (wonList[n] != kListEnd) ++n;
  EXPECT_EQ(n, 32);
  EXPECT_EQ(PayWinnersStep(), 1);
  for (int i = 0; i < kBetCount; ++i) EXPECT_FLOAT_EQ(s->stake[i], 0) << i;
}

TEST_F(Settlement, WinningsPileStacks) {
  DrawWinningsPile(5000);
  EXPECT_NE(Shown(410, 427 - 8), kTableColour);
  EXPECT_EQ(Shown(388, 419 + 4), kTableColour);
  DrawWinningsPile(12000);
  EXPECT_NE(Shown(388 - 9, 419 + 6), kTableColour);
  EXPECT_NE(Shown(432 + 9, 435 + 6), kTableColour);
  DrawWinningsPile(25000);  // no pile for 20000 or more
  EXPECT_EQ(Shown(410, 427), kTableColour);
}

TEST_F(Settlement, LeavingClearsEveryStack) {
  s->stake[kBig8] = 5;
  s->stake[kHorn3] = 2;
  EXPECT_EQ(ReturnBetsStep(), 1);
  EXPECT_FLOAT_EQ(s->stake[kBig8], 0);
  EXPECT_FLOAT_EQ(s->stake[kHorn3], 0);
  s->stake[kPassline] = 25;
  EXPECT_EQ(CollectBetsQuitStep(), 1);
  EXPECT_FLOAT_EQ(s->stake[kPassline], 0);
  EXPECT_EQ(Shown(chipSpot[kPassline].x, chipSpot[kPassline].y), kTableColour);
}

// The same rolls with animations on and off leave the same money, stakes,
// stacks and table picture; only the frames differ.
TEST_F(Settlement, AnimatedAndInstantSettlementsEndAlike) {
  struct Case {
    const char* what;
    std::vector<Bet> bets;
    int d1, d2, before, after, point;
    std::vector<int> framesOn;  // losers, winners, come move, don't-come move
  } cases[] = {
      {"a come-out seven",
       {{kPassline, 10, 20},
        {kField, 5, -2},
        {kBig6, 5, -2},
        {kAny7, 5, 25},
        {kPlaceWin4 + 2, 5, -1}},
       // clang-format off
       3, 4, 1, 1, 0,
       {2 * 21 + 1, 2 * 46 + 1, 1, 1}},
      // clang-format on
      {"a point roll with the come bets moving",
       {{kPassline, 10, -1},
        {kComeBet, 37, -1},
        {kDontComeBet, 6, -1},
        {kField, 5, 10},
        {kHardway4, 2, -2}},
       // clang-format off
       1, 3, 0, 0, 8,
       {21 + 1, 46 + 1, 3 + 1 + 4 * 4 + 1, 3 + 1 + 4 + 1}},
      // clang-format on
      {"nothing decided", {{kPassline, 5, -1}}, 2, 4, 1, 0, 6, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Animations(false);
    Lay(c.bets, c.d1, c.d2, c.before, c.after, c.point);
    EXPECT_EQ(RunSteps(), (std::vector<int>{1, 1, 1, 1}));
    const Outcome instant = Left();

    Animations(true);
    Lay(c.bets, c.d1, c.d2, c.before, c.after, c.point);
    EXPECT_EQ(RunSteps(), c.framesOn);
    const Outcome animated = Left();
    EXPECT_EQ(animated.stakes, instant.stakes);
    EXPECT_EQ(animated.heights, instant.heights);
    EXPECT_DOUBLE_EQ(animated.money, instant.money);
    EXPECT_FLOAT_EQ(animated.winTotal, instant.winTotal);
    EXPECT_FLOAT_EQ(animated.lossTotal, instant.lossTotal);
    EXPECT_TRUE(animated.picture == instant.picture) << "the table picture differs";
  }
}

// The animated pile counts the returned stakes too; the instant pile shows
// the win total alone.
TEST_F(Settlement, AnAnimatedPileAlsoCountsTheReturnedStakes) {
  const std::vector<Bet> bets = {{kPassline, 10, 20}, {kComePointOdds4, 25, -3}};
  const layout::Point pile = kPilePlace[0];
  Animations(true);
  Lay(bets, 3, 4, 1, 1, 0);
  RunSteps();
  EXPECT_EQ(Shown(pile.x, pile.y + 6), kChipColour[2]) << "45: a $25 chip at the bottom";
  Animations(false);
  Lay(bets, 3, 4, 1, 1, 0);
  RunSteps();
  EXPECT_EQ(Shown(pile.x, pile.y + 6), kChipColour[1]) << "20: a $5 chip at the bottom";
}

TEST_F(Settlement, LosingStacksFlyToTheHouseOneAfterAnother) {
  Animations(true);
  Lay({{kField, 5, -2}, {kAny7, 25, -2}}, 2, 4, 1, 0, 6);
  for (int bet : {kField, kAny7}) {
    const layout::Point from{chipSpot[bet].x - 5, chipSpot[bet].y - 51};
    const uint8_t chip = bet == kField ? kChipColour[1] : kChipColour[2];
    for (int f = 0; f < kLoserFlightFrames; ++f) {
      ASSERT_EQ(TakeLosersStep(), 0);
      if (f == 0) {
        EXPECT_FLOAT_EQ(s->stake[bet], 0) << "the stake leaves with the first frame";
        EXPECT_EQ(chipSpot[bet].height, 0);
      }
      const int x = InterpolatePath(from.x, 0, kLosersGoTo.x, 0, f, kLoserFlightFrames);
      const int y = InterpolatePath(from.y, 0, kLosersGoTo.y, 0, f, kLoserFlightFrames);
      EXPECT_TRUE(FlyingAt(x, y, chip)) << bet << " frame " << f;
      EndFrame();
    }
    ASSERT_EQ(TakeLosersStep(), 0);  // the 21st frame takes the next bet
    EndFrame();
  }
  EXPECT_EQ(TakeLosersStep(), 1);
  EXPECT_FLOAT_EQ(s->lossTotal, 30) << "booked by the settlement, not by the flight";
}

TEST_F(Settlement, APayoutIsShownOnItsSpotThenFliesToThePile) {
  Animations(true);
  Lay({{kField, 5, 12000}}, 1, 1, 1, 1, 0);
  const ChipSpot& spot = chipSpot[kField];
  // Shown for 30 frames as its stake: 12000 shows what lies over two whole
  // pile stacks, 2000 (four $500 chips).
  ASSERT_EQ(PayWinnersStep(), 0);
  EndFrame();
  EXPECT_FLOAT_EQ(s->stake[kField], 2000);
  EXPECT_EQ(spot.height, 4);
  for (int i = 1; i < kPayShowFrames; ++i) {
    ASSERT_EQ(PayWinnersStep(), 0);
    EndFrame();
  }
  EXPECT_EQ(spot.height, 4);
  // 15 frames of flight from the spot to the pile's first place.
  const layout::Point from{spot.x - 12, spot.y - 45};
  const layout::Point to{kPilePlace[0].x - 12, kPilePlace[0].y - 45};
  for (int f = 0; f < kPayFlightFrames; ++f) {
    ASSERT_EQ(PayWinnersStep(), 0);
    if (f == 0) {
      EXPECT_FLOAT_EQ(s->stake[kField], 0);
    }
    const int x = InterpolatePath(from.x, 0, to.x, 0, f, kPayFlightFrames);
    const int y = InterpolatePath(from.y, 0, to.y, 0, f, kPayFlightFrames);
    EXPECT_TRUE(FlyingAt(x, y, kChipColour[4])) << f;
    EndFrame();
  }
  EXPECT_EQ(Shown(kPilePlace[0].x, kPilePlace[0].y + 6), kTableColour);
  ASSERT_EQ(PayWinnersStep(), 0);  // landing: the pile of 12000 in three stacks
  for (const layout::Point& place : kPilePlace)
    EXPECT_EQ(Shown(place.x, place.y + 6), kChipColour[4]);
  EXPECT_EQ(PayWinnersStep(), 1);
}

// Stacks taller than the jitter table (a pile's third stack, a payout shown
// on its spot) wrap round it.
TEST_F(Settlement, TallStacksStayWithinTheJitterTable) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    Animations(on);
    // 25000 shows 15000 on the spot: thirty $500 chips.
    Lay({{kField, 5, 25000}}, 1, 1, 1, 1, 0);
    int calls = 0;
    while (PayWinnersStep() == 0 && ++calls < 1000) {
      if (calls == 1) {
        const ChipSpot& spot = chipSpot[kField];
        EXPECT_EQ(spot.height, 30);
        EXPECT_EQ(Shown(spot.x - 10 + 21, spot.y - 8 - 3 * 29 + 1), kChipColour[4]);
      }
      EndFrame();
    }
    // A pile of 19999.99: its third stack of 9999.99 has 35 pieces.
    DrawWinningsPile(19999.99f);
    EXPECT_EQ(Shown(kPilePlace[2].x, kPilePlace[2].y - 8 - 3 * 34 + 1), kFractionColour);
  }
}

// Every bet a roll decides has room in its list, with animations on and off.
TEST_F(Settlement, EveryBetARollCanDecideHasRoomInTheLists) {
  for (bool on : {false, true}) {
    for (float result : {-2.0f, 10.0f, -3.0f}) {
      SCOPED_TRACE(std::to_string(on) + " " + std::to_string(result));
      std::vector<Bet> bets;
      for (int bet = 0; bet < kBetCount; ++bet) {
        if (bet != kComeBet && bet != kDontComeBet) bets.push_back({bet, 5, result});
      }
      Animations(on);
      Lay(bets, 3, 4, 1, 1, 0);
      const int* list = result == -2.0f ? lostList : wonList;
      int n = 0;
      while (list[n] != kListEnd) ++n;
      EXPECT_EQ(n, kBetCount - 2);
      const std::vector<int> frames = RunSteps();
      const int perBet = result == -2.0f ? 21 : 46;
      EXPECT_EQ(result == -2.0f ? frames[0] : frames[1], on ? perBet * n + 1 : 1);
      for (int bet = 0; bet < kBetCount; ++bet) EXPECT_FLOAT_EQ(s->stake[bet], 0) << bet;
    }
  }
}

TEST_F(Settlement, AComeBetMovesOneChipEveryFourFrames) {
  Animations(true);
  s->stake[kComeBet] = 37;
  const int target = kComePoint4 + 1;
  // The first move after start-up waits 3 frames; then 25, 5, 5, 1, 1.
  const std::vector<float> expected = {25, 30, 35, 36, 37};
  std::vector<float> moved;
  int call = 0;
  for (; call < 100; ++call) {
    const float before = s->stake[target];
    if (ComeBetMoveStep(37, target) == 1) break;
    if (s->stake[target] != before) {
      moved.push_back(s->stake[target]);
      EXPECT_EQ(call % 4, 3) << "call " << call + 1;
      EXPECT_FLOAT_EQ(s->stake[kComeBet] + s->stake[target], 37);
    }
    EndFrame();
  }
  EXPECT_EQ(moved, expected);
  EXPECT_EQ(call + 1, 21);
  EXPECT_FLOAT_EQ(s->stake[kComeBet], 0);
  EXPECT_EQ(chipSpot[kComeBet].height, 0);
  EXPECT_EQ(chipSpot[target].height, 5);
  // The next come move waits 10 frames for its first chip; a don't-come
  // move always waits 3.
  s->stake[kComeBet] = 5;
  EXPECT_EQ(FramesUntilDone([&] { return ComeBetMoveStep(5, kComePoint4); }), 10 + 1 + 1);
  s->stake[kDontComeBet] = 5;
  EXPECT_EQ(FramesUntilDone([&] { return DontComeMoveStep(5, kDontComePoint4); }), 3 + 1 + 1);
  s->stake[kDontComeBet] = 5;
  EXPECT_EQ(FramesUntilDone([&] { return DontComeMoveStep(5, kDontComePoint4); }), 3 + 1 + 1);
  EXPECT_EQ(ComeBetMoveStep(5, kDontComePoint4), 1) << "a target outside the come points";
  EXPECT_FLOAT_EQ(s->stake[kDontComePoint4], 5);
}

// The stacks that leave with the player: back to the rail (7 frames each) or
// to the house (10), each stack with whole dollars in turn.
TEST_F(Settlement, LeavingFliesEachStackOff) {
  struct Case {
    const char* what;
    int (*step)();
    layout::Point to;
    int flight;
  } cases[] = {{"returned", ReturnBetsStep, kReturnsGoTo, kReturnFlightFrames},
               {"forfeited", CollectBetsQuitStep, kCollectedGoTo, kCollectFlightFrames}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Animations(true);
    s->stake[kBig8] = 5;
    s->stake[kHorn3] = 2;
    s->stake[kHardway4] = 0.5f;  // under a dollar: it does not fly
    DrawAllChipStacks(0);
    const ChipSpot& spot = chipSpot[kBig8];
    const layout::Point from{spot.x - 12, spot.y - 45};
    ASSERT_EQ(c.step(), 0);  // bet 0 holds nothing: on to the Big 8
    EndFrame();
    for (int f = 0; f < c.flight; ++f) {
      ASSERT_EQ(c.step(), 0);
      EXPECT_TRUE(FlyingAt(InterpolatePath(from.x, 0, c.to.x, 0, f, c.flight),
                           InterpolatePath(from.y, 0, c.to.y, 0, f, c.flight), kChipColour[1]))
          << f;
      EndFrame();
    }
    EXPECT_FLOAT_EQ(s->stake[kBig8], 0);
    EXPECT_FLOAT_EQ(s->stake[kHorn3], 2);
    EXPECT_EQ(FramesUntilDone(c.step), 1 + c.flight + 1);
    for (int bet = 0; bet < kBetCount; ++bet) EXPECT_FLOAT_EQ(s->stake[bet], 0) << bet;
    EXPECT_EQ(chipSpot[kHardway4].height, 0);
    EXPECT_EQ(Shown(chipSpot[kHardway4].x, chipSpot[kHardway4].y), kTableColour);
    EXPECT_EQ(c.step(), 1) << "an empty table leaves at once";
  }
}

}  // namespace
}  // namespace craps_test
