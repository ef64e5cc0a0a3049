// The puck: where it lies, its slide out to a point and back home frame by
// frame, and the stacks it passes behind.
#include "games/craps/craps_puck.h"

#include <gtest/gtest.h>

#include "games/craps/craps_rules.h"
#include "games/craps/craps_view_test_support.h"
#include "shell/ui/table_kit.h"

namespace craps_test {
namespace {

using namespace craps;

class Puck : public ViewTable {
 protected:
  static uint8_t PuckAt(int box) {
    return Shown(layout::kPuckBox[box].x + 2, layout::kPuckBox[box].y + 2);
  }
  // The puck's corner at frame f of a slide of n frames between two boxes.
  static layout::Point Corner(int from, int to, int f, int n) {
    const layout::Point a = layout::kPuckBox[from], b = layout::kPuckBox[to];
    return {InterpolatePath(a.x, 0, b.x, 0, f, n), InterpolatePath(a.y, 0, b.y, 0, f, n)};
  }
};

TEST_F(Puck, WithAnimationsOffThePuckJumpsInItsFirstCall) {
  DrawPuckOff();
  EXPECT_EQ(PuckAt(0), kPuckOffColour);
  EXPECT_EQ(PuckMoveStep(0, 1), 1);  // a come-out 7 or 11: nothing moves
  EXPECT_EQ(PuckAt(0), kPuckOffColour);

  s->point = 10;
  EXPECT_EQ(PuckMoveStep(10, 0), 1);
  EXPECT_EQ(PuckAt(0), kTableColour);
  EXPECT_EQ(PuckAt(6), kPuckOnColour);
  EXPECT_EQ(s->puckPhase, 0);
  EXPECT_EQ(s->puckPoint, 9);
  EXPECT_EQ(showWorkingMarkers, 0);

  s->point = 0;
  EXPECT_EQ(PuckMoveStep(0, 1), 1);
  EXPECT_EQ(PuckAt(6), kTableColour);
  EXPECT_EQ(PuckAt(0), kPuckOffColour);
  EXPECT_EQ(s->puckPoint, 0);
}

// A slide of L frames takes L calls: the first draws frames 0 and 1, the
// last lands; out it shows the OFF face and lands ON, home the other way
// round, in the length of the slide out.
TEST_F(Puck, ThePuckSlidesOutToThePointAndBackHome) {
  Animations(true);
  for (int k = 0; k < 6; ++k) {
    const int point = kBoxNumbers[k], box = k + 1, length = kPuckSlideFrames[k];
    SCOPED_TRACE(point);
    DrawPuckOff();
    s->point = point;
    for (int call = 1; call < length; ++call) {
      ASSERT_EQ(PuckMoveStep(point, 0), 0) << call;
      const layout::Point at = Corner(0, box, call, length);
      EXPECT_EQ(InFrame(at.x + 14, at.y + 13), kPuckOffColour) << call;
      if (call == 1) {
        const layout::Point first = Corner(0, box, 0, length);
        EXPECT_EQ(InFrame(first.x + 1, first.y + 1), kPuckOffColour) << "frame 0 with frame 1";
        EXPECT_EQ(PuckAt(0), kTableColour) << "home is cleared";
      }
      EndFrame();
    }
    ASSERT_EQ(PuckMoveStep(point, 0), 1);
    EXPECT_EQ(PuckAt(box), kPuckOnColour);
    EXPECT_EQ(s->puckPhase, 0);
    EXPECT_EQ(s->puckPoint, point - 1);

    s->point = 0;
    for (int call = 1; call < length; ++call) {
      ASSERT_EQ(PuckMoveStep(0, 1), 0) << call;
      const layout::Point at = Corner(box, 0, call, length);
      EXPECT_EQ(InFrame(at.x + 14, at.y + 13), kPuckOnColour) << call;
      EndFrame();
    }
    ASSERT_EQ(PuckMoveStep(0, 1), 1);
    EXPECT_EQ(PuckAt(0), kPuckOffColour);
    EXPECT_EQ(PuckAt(box), kTableColour);
    EXPECT_EQ(s->puckPhase, 1);
    EXPECT_EQ(s->puckPoint, 0);
  }
}

TEST_F(Puck, TheFirstSlideHomeTakesTenFrames) {
  Animations(true);
  s->puckPhase = 0;
  s->puckPoint = 8;  // the puck lies on the 9 (as a restore leaves it)
  DrawPuckOn(9);
  EXPECT_EQ(FramesUntilDone([&] { return PuckMoveStep(0, 1); }), kPuckFirstSlideFrames);
  EXPECT_EQ(PuckAt(0), kPuckOffColour);
}

TEST_F(Puck, BehindTallStacksOnEveryBoxThePuckLandsWithoutSliding) {
  Animations(true);
  for (int k = 0; k < 6; ++k) s->stake[kLayBet4 + k] = 5;  // a chip and the LAY marker
  DrawAllChipStacks(0);
  DrawPuckOff();
  s->point = 10;
  ASSERT_EQ(PuckMoveStep(10, 0), 0);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) ASSERT_NE(InFrame(x, y), kPuckOffColour) << x << "," << y;
  }
  EndFrame();
  EXPECT_EQ(PuckMoveStep(10, 0), 1);
  EXPECT_EQ(PuckAt(6), kPuckOnColour);
}

TEST_F(Puck, ATallStackStaysInFrontOfTheSlidingPuck) {
  Animations(true);
  s->stake[kPlaceLoose4 + 1] = 38;  // 25, 5, 5, 1, 1, 1: six pieces hide the puck on the 5
  DrawAllChipStacks(0);
  const ChipSpot& spot = chipSpot[kPlaceLoose4 + 1];
  ASSERT_EQ(spot.height, 6);
  // In the top chip ($1), where the puck passes over it.
  const layout::Point top{spot.x + 9, spot.y - 8 - 3 * 5 + 1};
  DrawPuckOff();
  s->point = 6;
  const int length = kPuckSlideFrames[2];
  int covered = 0;
  for (int call = 1; call < length; ++call) {
    ASSERT_EQ(PuckMoveStep(6, 0), 0);
    const layout::Point at = Corner(0, 3, call, length);
    const bool overTop = top.x >= at.x && top.x < at.x + 29 && top.y >= at.y && top.y < at.y + 27;
    if (overTop && at.x > 254 && at.x < 303) {
      ++covered;
      EXPECT_EQ(InFrame(top.x, top.y), kChipColour[0]) << call;
    }
    EndFrame();
  }
  EXPECT_GT(covered, 0) << "the slide passes over the stack's top chip";
  EXPECT_EQ(PuckMoveStep(6, 0), 1);
}

}  // namespace
}  // namespace craps_test
