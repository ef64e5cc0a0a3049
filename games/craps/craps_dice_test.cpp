// The dice: the three throws' keyframes, frames and landing places, the
// tumble, the rail and the BIG 6 stack the dice pass behind, the stick, the
// big dice, and the numbers the throws take from the generator.
#include "games/craps/craps_dice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "games/craps/craps_rules.h"
#include "games/craps/craps_view_test_support.h"
#include "shell/ui/table_kit.h"

namespace craps_test {
namespace {

using namespace craps;
using layout::Point;

int (*const kThrows[3])() = {ThrowDiceStepA, ThrowDiceStepB, ThrowDiceStepC};

// The keyframes of each throw's dice: the start and the ends of all
// segments but the last, with the segments' base frames.
struct Path {
  std::vector<Point> points;
  std::vector<int> baseFrames;
};
const Path kPaths[3][2] = {
    {{{{613, 285}, {19, 64}, {192, 35}}, {40, 30, 30}},
     {{{608, 318}, {4, 97}, {30, 322}}, {40, 30, 30}}},
    {{{{613, 250}, {317, 200}, {106, 126}, {20, 67}}, {25, 30, 30, 30}},
     {{{608, 289}, {302, 245}, {101, 159}, {6, 91}}, {25, 30, 30, 30}}},
    {{{{613, 250}, {131, 147}, {16, 63}}, {30, 30, 30}},
     {{{608, 289}, {115, 178}, {0, 108}}, {30, 30, 30}}},
};

// One call of a throw as the test saw it: per die the segment and frame it
// was about to draw, the tumbling picture, and where it was drawn.
struct Seen {
  DieMotion before[2];
  DieMotion after[2];
};

class Dice : public ViewTable {
 protected:
  void SetUp() override {
    ViewTable::SetUp();
    Animations(true);
    Roll(4, 6, 0, 0, 8);
  }
  // Runs a throw to its end; every call as seen.
  std::vector<Seen> Throw(int kind) {
    std::vector<Seen> calls;
    for (int call = 0; call < 1000; ++call) {
      Seen seen;
      for (int die = 0; die < 2; ++die) seen.before[die] = ThrowDieMotion(kind, die);
      const int done = kThrows[kind]();
      for (int die = 0; die < 2; ++die) seen.after[die] = ThrowDieMotion(kind, die);
      calls.push_back(seen);
      if (inspect) inspect(calls);
      EndFrame();
      if (done) return calls;
    }
    ADD_FAILURE() << "the throw does not end";
    return calls;
  }
  // Called after every call of Throw, before the frame's sprites are erased.
  std::function<void(const std::vector<Seen>&)> inspect;
};

TEST_F(Dice, EachThrowPassesItsKeyframesAndRestsWhereItLands) {
  for (int kind = 0; kind < 3; ++kind) {
    for (unsigned seed : {1u, 7u, 12345u}) {
      SCOPED_TRACE("throw " + std::to_string(kind) + " seed " + std::to_string(seed));
      CrtSrand(seed);
      const std::vector<Seen> calls = Throw(kind);
      ASSERT_FALSE(calls.empty());
      int longest = 0;
      for (int die = 0; die < 2; ++die) {
        const Path& path = kPaths[kind][die];
        const int r = calls[0].after[die].variation;
        EXPECT_GE(r, 0);
        EXPECT_LT(r, die == 0 && kind != 0 ? 9 : 10);
        EXPECT_EQ(calls[0].after[die].x, path.points[0].x);
        EXPECT_EQ(calls[0].after[die].y, path.points[0].y);
        // A segment of n frames draws frames 0 to n: the die is at its end
        // in the call that draws frame n.
        int call = 0;
        for (size_t k = 0; k + 1 < path.points.size(); ++k) {
          call += path.baseFrames[k] + r + 1;
          ASSERT_LE(call, static_cast<int>(calls.size()));
          EXPECT_EQ(calls[call - 1].after[die].x, path.points[k + 1].x) << "segment " << k;
          EXPECT_EQ(calls[call - 1].after[die].y, path.points[k + 1].y) << "segment " << k;
        }
        call += path.baseFrames.back() + r + 1;
        const Point rest = RestingPlace(die);
        if (call < static_cast<int>(calls.size())) {  // the last call resets the motion
          EXPECT_EQ(calls[call - 1].after[die].x, rest.x);
          EXPECT_EQ(calls[call - 1].after[die].y, rest.y);
        }
        // Die B rests in the call that ends its flight, die A in the next.
        longest = std::max(longest, die == 0 ? call + 1 : call);
        EXPECT_EQ(Shown(rest.x + 12, rest.y + 2), RestingColour(die == 0 ? 4 : 6));
        if (die == 1) {
          EXPECT_EQ(Shown(rest.x - 5 + 2, rest.y + 5 + 30), kTumblingShadowColour);
        }
      }
      EXPECT_EQ(static_cast<int>(calls.size()), longest);
      EXPECT_EQ(diceOnTable, 1);
      // The next throw takes the faces off the table first.
      const Point a = RestingPlace(0);
      CrtSrand(seed);
      kThrows[kind]();
      EndFrame();
      EXPECT_EQ(Shown(a.x + 12, a.y + 2), kTableColour);
      ResetViewSteps();
      diceOnTable = 0;
      screenBuffer.Invalidate(2);
    }
  }
}

// Throws B and C arc: at the middle of a first segment the die is 96 pixels
// above the straight line; throw A flies straight.
TEST_F(Dice, ArcingSegmentsBowAboveTheLine) {
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    CrtSrand(3);
    const std::vector<Seen> calls = Throw(kind);
    const Path& path = kPaths[kind][0];
    const int n = path.baseFrames[0] + calls[0].after[0].variation;
    int highest = 0;
    for (const Seen& seen : calls) {
      const DieMotion& m = seen.before[0];
      if (m.segment != 0 || !m.started) continue;
      const int line = InterpolatePath(path.points[0].y, 0, path.points[1].y, 0, m.frame, n);
      const int rise = line - seen.after[0].y;
      EXPECT_GE(rise, 0) << m.frame;
      highest = std::max(highest, rise);
    }
    if (kind == 0) {
      EXPECT_EQ(highest, 0);
    } else {
      EXPECT_GE(highest, 90);
      EXPECT_LE(highest, 96);
    }
    ResetViewSteps();
  }
}

// The tumble runs down in the first segment and in arcs, up in the other
// straight segments; throw A never starts on picture 0.
TEST_F(Dice, TheDieTumblesThroughItsTenPictures) {
  for (int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    for (unsigned seed = 1; seed <= 20; ++seed) {
      CrtSrand(seed);
      const std::vector<Seen> calls = Throw(kind);
      if (kind == 0) {
        EXPECT_NE((calls[0].after[0].picture + 1) % 10, 0) << "the first picture";
      }
      for (size_t i = 1; i + 1 < calls.size(); ++i) {
        const DieMotion& drawn = calls[i].before[0];
        const DieMotion& next = calls[i].after[0];
        if (!drawn.started ||
            drawn.segment >= static_cast<int>(kPaths[kind][0].baseFrames.size())) {
          continue;
        }
        const bool down = drawn.segment == 0 || (kind == 1 && drawn.segment < 3);
        EXPECT_EQ(next.picture, (drawn.picture + (down ? 9 : 1)) % 10) << i;
      }
      ResetViewSteps();
    }
  }
}

// Throw A: die B passes behind the front rail from frame 1 of its second
// segment to the end of its third.
TEST_F(Dice, DieBOfThrowAPassesBehindTheRail) {
  CrtSrand(5);
  const Point rail{layout::kFrontRailAt.x + 100, layout::kFrontRailAt.y + 50};
  std::vector<bool> railShown;
  inspect = [&](const std::vector<Seen>& calls) {
    const DieMotion& b = calls.back().before[1];
    railShown.push_back(InFrame(rail.x, rail.y) == kRailColour);
    const bool behind =
        b.started && !b.landed && ((b.segment == 1 && b.frame >= 1) || b.segment == 2);
    EXPECT_EQ(railShown.back(), behind) << calls.size();
  };
  Throw(0);
  EXPECT_NE(std::count(railShown.begin(), railShown.end(), true), 0);
}

// Throw C: in die B's landing segment a tall BIG 6 stack stays in front.
TEST_F(Dice, DieBOfThrowCPassesBehindATallBigSix) {
  s->stake[kBig6] = 38;  // six pieces
  DrawAllChipStacks(0);
  const ChipSpot& spot = chipSpot[kBig6];
  const Point chip{spot.x, spot.y - 8 - 15 + 2};  // in the top chip ($1) alone
  int covered = 0;
  inspect = [&](const std::vector<Seen>& calls) {
    const Seen& seen = calls.back();
    if (seen.before[1].segment != 2 || seen.before[1].frame < 1 || seen.after[1].landed) return;
    const DieMotion& b = seen.after[1];
    if (chip.x >= b.x && chip.x < b.x + 31 && chip.y >= b.y && chip.y < b.y + 29) {
      ++covered;
      EXPECT_EQ(InFrame(chip.x, chip.y), kChipColour[0]) << calls.size();
    }
  };
  for (unsigned seed = 1; seed <= 10 && covered == 0; ++seed) {
    CrtSrand(seed);
    Throw(2);
    ResetViewSteps();
    DrawAllChipStacks(0);
  }
  EXPECT_GT(covered, 0) << "die B passes over the BIG 6 stack";
}

TEST_F(Dice, LandingPlacesKeepTheirRules) {
  // A stake on COME POINT 4 sends die A of throw A to (150, 175).
  s->stake[kComePoint4] = 10;
  Throw(0);
  EXPECT_EQ(RestingPlace(0).x, 150);
  EXPECT_EQ(RestingPlace(0).y, 175);
  s->stake[kComePoint4] = 0;

  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    CrtSrand(seed);
    Throw(0);
    const Point a = RestingPlace(0);
    const bool inBigArea = a.x >= 62 && a.x <= 136 && a.y >= 161 && a.y <= 245;
    EXPECT_FALSE(inBigArea) << a.x << "," << a.y;
    const bool first = a.x >= 112 && a.x < 212 && a.y >= 164 && a.y < 208;
    const bool second = a.x >= 52 && a.x < 137 && a.y >= 98 && a.y < 153;
    EXPECT_TRUE(first || second) << a.x << "," << a.y;
    const Point b = RestingPlace(1);
    const bool fixed = b.x == 117 && b.y == 286;
    const bool random = b.x >= 112 && b.x < 219 && b.y >= 211 && b.y < 303;
    EXPECT_TRUE(fixed || random) << b.x << "," << b.y;
  }

  // Throw B: a BIG 6 stack of six pieces puts die A at (98, 86); of five,
  // at a random place.
  struct Case {
    float big6;
    int pieces;
  } cases[] = {{38, 6}, {37, 5}};
  for (const Case& c : cases) {
    s->stake[kBig6] = c.big6;
    DrawAllChipStacks(0);
    ASSERT_EQ(chipSpot[kBig6].height, c.pieces);
    for (unsigned seed = 1; seed <= 5; ++seed) {
      CrtSrand(seed);
      Throw(1);
      const Point a = RestingPlace(0);
      if (c.pieces == 6) {
        EXPECT_EQ(a.x, 98);
        EXPECT_EQ(a.y, 86);
      } else {
        EXPECT_TRUE(a.x >= 84 && a.x < 119 && a.y >= 68 && a.y < 148) << a.x << "," << a.y;
      }
    }
  }
}

// The throws take from the generator only the draws they are given: per die
// its first picture and its variation, and its landing place (die A of
// throw A a second place when the first lies in the BIG 6 / BIG 8 area).
// The stick, the puck and the settlement take none, and nothing is taken
// with animations off.
TEST_F(Dice, AnimationsTakeOnlyTheirOwnDraws) {
  auto drawsOf = [](unsigned seed, const std::function<void()>& run) {
    CrtSrand(seed);
    run();
    const int next = CrtRand();
    CrtSrand(seed);
    for (int n = 0; n < 100; ++n) {
      if (CrtRand() == next) return n;
    }
    return -1;
  };
  const auto throwOf = [&](int kind) {
    return [&, kind] {
      Throw(kind);
      ResetViewSteps();
    };
  };
  for (unsigned seed : {2u, 9u, 31u}) {
    SCOPED_TRACE(seed);
    EXPECT_EQ(drawsOf(seed, throwOf(1)), 8);
    EXPECT_EQ(drawsOf(seed, throwOf(2)), 8);
    const int a = drawsOf(seed, throwOf(0));
    EXPECT_TRUE(a == 8 || a == 10) << a;
  }
  s->stake[kBig6] = 38;  // die A of throw A: its fixed place, no draw
  DrawAllChipStacks(0);
  EXPECT_EQ(drawsOf(4, throwOf(0)), 6);

  Throw(2);
  EXPECT_EQ(drawsOf(4, [] { FramesUntilDone(StickCollectStep); }), 0);
  s->point = 6;
  EXPECT_EQ(drawsOf(4, [] { FramesUntilDone([] { return PuckMoveStep(6, 0); }); }), 0);
  s->stake[kField] = 5;
  s->result[kField] = 10;
  s->stake[kHorn2] = 5;
  s->result[kHorn2] = -2;
  SettleTable();
  EXPECT_EQ(drawsOf(4,
                    [] {
                      FramesUntilDone(TakeLosersStep);
                      FramesUntilDone(PayWinnersStep);
                    }),
            0);

  Animations(false);
  for (int kind = 0; kind < 3; ++kind) {
    EXPECT_EQ(drawsOf(4, [&] { EXPECT_EQ(kThrows[kind](), 1); }), 0);
  }
}

// The stick pulls die B, then die A, back to the stickman: 25 frames out,
// 10 between the dice, 25 back; nothing of it stays on the table.
TEST_F(Dice, TheStickCollectsTheDiceOfTheLastRoll) {
  CrtSrand(8);
  Throw(1);
  const Point a = RestingPlace(0), b = RestingPlace(1);
  ASSERT_EQ(Shown(a.x + 12, a.y + 2), RestingColour(4));
  platform::ClearRecordedSounds();
  auto headAt = [](const Point& from, const Point& to, int f, int n) {
    return Point{InterpolatePath(from.x, 0, to.x, 0, f, n),
                 InterpolatePath(from.y, 0, to.y, 0, f, n)};
  };
  int call = 0;
  auto step = [&](const Point& head) {
    ++call;
    const int done = StickCollectStep();
    EXPECT_EQ(InFrame(head.x + 13, head.y + 19), kHeadColour) << call;
    EXPECT_EQ(InFrame(head.x + 13, head.y + 38 + 20), kShaftColour) << call;
    EndFrame();
    return done;
  };
  for (int f = 0; f < 25; ++f) ASSERT_EQ(step(headAt(layout::kStickRest, b, f, 25)), 0);
  EXPECT_EQ(Shown(b.x + 12, b.y + 2), RestingColour(6));
  ASSERT_EQ(step(b), 0);  // die B comes off
  EXPECT_NE(Shown(b.x + 12, b.y + 2), RestingColour(6));
  for (int f = 0; f < 10; ++f) ASSERT_EQ(step(headAt(b, a, f, 10)), 0);
  EXPECT_EQ(Shown(a.x + 12, a.y + 2), RestingColour(4));
  ASSERT_EQ(step(a), 0);  // die A comes off
  EXPECT_EQ(Shown(a.x + 12, a.y + 2), kTableColour);
  for (int f = 0; f < 25; ++f) ASSERT_EQ(step(headAt(a, layout::kStickRest, f, 25)), 0);
  ++call;
  EXPECT_EQ(StickCollectStep(), 1);
  EXPECT_EQ(call, 63);
  EXPECT_EQ(platform::RecordedSounds().size(), 2u);
  EXPECT_TRUE(Played("cr_coll.wav"));
  EXPECT_EQ(diceOnTable, 1) << "the next throw's erase finds nothing left";
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      ASSERT_NE(Shown(x, y), kHeadColour);
      ASSERT_NE(Shown(x, y), kShaftColour);
    }
  }
  Animations(false);
  EXPECT_EQ(StickCollectStep(), 1);
}

TEST_F(Dice, WithAnimationsOffOnlyTheBigDiceShow) {
  CrtSrand(8);
  Throw(1);  // the dice of an earlier roll lie on the table
  const Point a = RestingPlace(0);
  Animations(false);
  Roll(2, 5, 1, 0, 7);
  EXPECT_EQ(StickCollectStep(), 1);
  EXPECT_EQ(ThrowDiceStepB(), 1);
  EXPECT_EQ(diceOnTable, 0);
  EXPECT_EQ(Shown(a.x + 12, a.y + 2), kTableColour);
  const int32_t dice[2] = {2, 5};
  DrawRollDice(dice);
  EXPECT_EQ(Shown(506 + 10, 16 + 10), BigDieColour(2));
  EXPECT_EQ(Shown(565 + 10, 16 + 10), BigDieColour(5));
  const int32_t bad[2] = {0, 9};
  DrawRollDice(bad);  // nothing to draw for faces outside 1..6
  EXPECT_EQ(Shown(506 + 10, 16 + 10), BigDieColour(2));
  RedrawDiceOnTable();
  EXPECT_EQ(Shown(a.x + 12, a.y + 2), kTableColour);
}

TEST_F(Dice, AChipPlacedLaterRedrawsTheDiceOverTheStacks) {
  Throw(2);
  const Point a = RestingPlace(0);
  screenBuffer.RestoreBackground(a.x, a.y, 25, 32);
  RedrawDiceOnTable();
  EXPECT_EQ(Shown(a.x + 12, a.y + 2), RestingColour(4));
}

}  // namespace
}  // namespace craps_test
