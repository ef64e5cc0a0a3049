// The wheel and ball run: where the small wheel stops, how long the ball
// runs, where each ball is seen, and that every run leaves the wheel ready
// for the next.
#include "games/roulette/roulette_wheel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/roulette/roulette_layout.h"

namespace roulette {
namespace {

// What the steps drew, in order. Each ball step adds one entry to every vector except the sounds,
// so equal indexes belong to the same step.
struct Drawn {
  std::vector<int> smallFrames, closeUpFrames;
  std::vector<Point> closeUpBalls;
  std::vector<bool> clipped;
  std::vector<Point> smallBalls;
  std::vector<std::string> sounds;
};
// The recording functions are stored as plain function pointers and so cannot capture the fixture;
// they reach its log through this pointer.
Drawn* drawn = nullptr;

class WheelRun : public ::testing::Test {
 protected:
  void SetUp() override {
    drawn = &log;
    // wheelDrawing is a global, so the real table is kept here and put back in TearDown; otherwise
    // later tests would draw into a log that no longer exists.
    saved = wheelDrawing;
    wheelDrawing = {
        [](int f) { drawn->smallFrames.push_back(f); },
        [](int c) { drawn->closeUpFrames.push_back(c); },
        [](Point at, bool clip) {
          drawn->closeUpBalls.push_back(at);
          drawn->clipped.push_back(clip);
        },
        [](Point) {},
        [](Point at) { drawn->smallBalls.push_back(at); },
        [](const char* file) { drawn->sounds.push_back(file); },
    };
    wheelState = WheelState{};
  }
  void TearDown() override {
    wheelDrawing = saved;
    drawn = nullptr;
  }
  // Runs the ball to its end; the calls it took.
  int RunBall(int32_t result) {
    StartCloseUp(result);
    // Starts at 1 to count the final call, the one that returns 1 and ends the loop.
    int calls = 1;
    while (!BallRun(result)) {
      ++calls;
      // Ends a run that never finishes, so that a broken step counter fails the test instead of
      // hanging it; a correct run takes 287 calls.
      if (calls > 1000) break;
    }
    return calls;
  }
  Drawn log;
  WheelDrawing saved{};
};

TEST(WheelTables, OrderAndPositionAreInverse) {
  EXPECT_EQ(WheelPosition(0), 9);
  EXPECT_EQ(WheelPosition(kDoubleZeroResult), 28);
  EXPECT_EQ(WheelPosition(1), 33);
  EXPECT_EQ(WheelPosition(36), 22);
  std::vector<bool> seen(38, false);
  for (int f = 0; f < kWheelPockets; ++f) {
    const int n = kWheelOrderTable[f];
    ASSERT_TRUE(n >= 0 && n < 38);
    // Together with the range check this proves that the 38 entries hold each number once, without
    // which the inverse could not be exact.
    EXPECT_FALSE(seen[n]) << n;
    seen[n] = true;
    EXPECT_EQ(WheelPosition(n), f);
  }
}

TEST(WheelTables, TheSmallBallFollowsItsLaps) {
  EXPECT_EQ(SmallBallPoint(0).x, 200);
  EXPECT_EQ(SmallBallPoint(4).y, -100);
  EXPECT_EQ(SmallBallPoint(5).x, 5);
  EXPECT_EQ(SmallBallPoint(24).x, 5) << "the same arc on the next lap";
  EXPECT_EQ(SmallBallPoint(52).x, 174);
  EXPECT_EQ(SmallBallPoint(61).y, -100);
  EXPECT_EQ(SmallBallPoint(62).x, 6) << "the last lap";
  EXPECT_EQ(SmallBallPoint(85).x, -10);
  EXPECT_EQ(SmallBallPoint(115).x, 129) << "in the pocket";
  EXPECT_EQ(SmallBallPoint(115).y, 63);
  EXPECT_EQ(SmallBallPoint(116).x, 200) << "past the table: out of sight";
}

TEST_F(WheelRun, TurnWheelToStopsAtTheResultAndAtOnceWhenShown) {
  wheelState.wheelFrame = WheelPosition(17);
  EXPECT_EQ(TurnWheelTo(17), 1);
  EXPECT_TRUE(log.smallFrames.empty());
  wheelState.wheelFrame = 0;
  int calls = 1;
  while (!TurnWheelTo(5)) ++calls;
  EXPECT_EQ(wheelState.wheelFrame, WheelPosition(5));
  EXPECT_EQ(log.smallFrames.size(), static_cast<size_t>(WheelPosition(5)))
      << "a frame every second call";
  // 5 sits at position 29, so 29 frames take 58 calls, and one more call finds the result and
  // returns 1.
  EXPECT_EQ(calls, 2 * WheelPosition(5) + 1);
}

TEST_F(WheelRun, AResultOffTheWheelNeverKeepsItTurning) {
  EXPECT_EQ(TurnWheelTo(38), 1);
  EXPECT_EQ(TurnWheelTo(-1), 1);
}

TEST_F(WheelRun, TheBallRunsThreeTurnsAndLandsInTheResultsPocket) {
  for (int32_t result : {0, 1, 17, 36, kDoubleZeroResult}) {
    SCOPED_TRACE(result);
    // Emptied in place for each result; drawn still points at the same object.
    log = Drawn{};
    wheelState.wheelFrame = WheelPosition(result);
    const int calls = RunBall(result);
    // 3 calls for the first step, 2 for each of the next 62, 3 for S 51 to 4, 4 for the last four.
    EXPECT_EQ(calls, 3 + 62 * 2 + 48 * 3 + 4 * 4) << "under 6 seconds";
    // Steps 114 down to 0, both ends included.
    EXPECT_EQ(log.smallFrames.size(), 115u);
    EXPECT_EQ(log.smallFrames.back(), WheelPosition(result)) << "three whole turns";
    EXPECT_EQ(wheelState.wheelFrame, WheelPosition(result));
    EXPECT_EQ(wheelState.step, kBallSteps) << "ready for the next run";
    EXPECT_EQ(log.closeUpFrames.back(), WheelPosition(result) % kCloseUpFrameCount);
    const Point off = PocketOffset(result);
    // (41, 54) is the settling point of step 0, moved by the same offset and origin as in the
    // drawing.
    EXPECT_EQ(log.closeUpBalls.back().x, 41 - off.x + 442);
    EXPECT_EQ(log.closeUpBalls.back().y, 54 - off.y + 14);
    EXPECT_FALSE(log.clipped.back()) << "the last step is drawn whole";
    EXPECT_EQ(log.smallBalls.back().x, 129);
    EXPECT_EQ(log.sounds, std::vector<std::string>{roulette_layout::kBounceSound});
  }
  // The log holds the last result of the list here, which is 00.
  EXPECT_EQ(log.closeUpFrames.back(), 28) << "00 ends on close-up frame 28";
}

TEST_F(WheelRun, TheCloseUpBallIsSeenOnlyInTheBounceAndTheSettling) {
  RunBall(9);
  const auto& balls = log.closeUpBalls;
  ASSERT_EQ(balls.size(), 115u);
  for (size_t i = 0; i < balls.size(); ++i) {
    const int step = kBallSteps - static_cast<int>(i);
    const bool seen = (step >= 36 && step <= 47) || step <= 2;
    const Point off = PocketOffset(9);
    // No bounce or settling point has an x of 200, so this x appears exactly when the ball is out
    // of sight. Entry 67, for example, is step 47, the first visible one.
    EXPECT_EQ(balls[i].x == 200 - off.x + 442, !seen) << step;
  }
}

}  // namespace
}  // namespace roulette
