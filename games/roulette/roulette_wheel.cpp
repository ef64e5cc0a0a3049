/*
 * Turns the small wheel and runs the ball one step a call, drawing through the function table
 * wheelDrawing, so the same steps can run without a screen. Progress is kept in wheelState, which
 * the idle turn, the turn to the result and the ball's run share: where one leaves the wheel
 * frame, the next goes on. A spin calls TurnWheelTo until it returns 1, StartCloseUp once, then
 * BallRun until it returns 1. The ball's places are looked up by a step counter that runs down
 * from kBallSteps to 0.
 */
#include "games/roulette/roulette_wheel.h"

#include "games/roulette/roulette_layout.h"
#include "games/roulette/roulette_sound.h"
#include "shell/frame/app_setup.h"
#include "shell/graphics/screen_buffer.h"

namespace roulette {

namespace layout = roulette_layout;

namespace {

constexpr int kResultCount = 38;

bool IsResult(int32_t result) { return result >= 0 && result < kResultCount; }

// The close-up ball's bounce (S = 47 down to 36) and its settling (S = 2, 1, 0).
constexpr Point kBounce[12] = {{98, -10}, {119, 24}, {117, 59}, {99, 85}, {79, 103}, {55, 98},
                               {27, 103}, {22, 95},  {26, 76},  {42, 56}, {15, 43},  {-14, 34}};
constexpr Point kSettle[3] = {{41, 54}, {65, 73}, {87, 95}};  // S = 0, 1, 2
constexpr Point kOutOfSight{200, 0};

// By result 0 to 36, then 00.
constexpr Point kPocketOffsets[kResultCount] = {
    {6, 6},   {22, 23}, {10, 11}, {5, 5},   {9, 9},   {19, 21}, {12, 13}, {2, 2},
    {16, 18}, {22, 26}, {18, 19}, {15, 16}, {3, 4},   {14, 15}, {23, 25}, {7, 8},
    {20, 22}, {11, 12}, {1, 1},   {8, 9},   {22, 24}, {9, 10},  {0, 0},   {17, 18},
    {20, 21}, {11, 11}, {5, 6},   {13, 14}, {3, 3},   {1, 1},   {16, 17}, {24, 26},
    {7, 7},   {21, 23}, {12, 13}, {4, 4},   {14, 16}, {18, 20},
};

// The small ball's visible arc over the wheel, run three times, and its last
// lap and spiral into the pocket.
constexpr Point kArc[10] = {{5, 73},   {13, 58},  {29, 45},  {52, 44},  {77, 28},
                            {104, 27}, {129, 31}, {151, 39}, {166, 50}, {174, 65}};
constexpr Point kLastLap[20] = {{6, 73},   {15, 59},  {30, 45},  {53, 36},  {78, 30},
                                {104, 29}, {129, 34}, {140, 39}, {146, 45}, {152, 54},
                                {153, 64}, {148, 73}, {138, 74}, {130, 73}, {126, 67},
                                {129, 63}, {124, 61}, {117, 58}, {110, 56}, {103, 55}};
constexpr Point kSpiral[30] = {{65, 61},   {58, 64},   {53, 67},   {48, 71},  {45, 76},  {42, 80},
                               {41, 85},   {42, 90},   {43, 94},   {46, 97},  {50, 101}, {56, 105},
                               {62, 107},  {70, 109},  {77, 110},  {85, 111}, {93, 110}, {102, 109},
                               {109, 107}, {117, 104}, {123, 101}, {129, 98}, {133, 94}, {137, 89},
                               {139, 85},  {139, 80},  {139, 75},  {137, 71}, {133, 66}, {129, 63}};
constexpr Point kBehind{-100, -75};  // off the table, behind the wheel
constexpr Point kBehindLast{-100, -100};
constexpr Point kDropping{-10, -10};

// Where the close-up's ball is drawn: its path less the pocket's offset,
// moved into the close-up.
Point CloseUpBallPoint(int step, int32_t result) {
  // For result 17 at step 0 the path (41, 54) less the offset (11, 12) gives the scene point (472,
  // 56).
  const Point path = CloseUpPath(step);
  const Point off = PocketOffset(result);
  return Point{path.x - off.x + 442, path.y - off.y + 14};
}

// The small ball's place after step s is point 115 - s, so point 114 - s is where the step before
// left it. That old place is restored first, then the wheel is drawn, then the ball on top;
// another order would wipe out part of the wheel or the ball. Step 114 restores point 0, which is
// out of sight, because no ball has been drawn yet.
void DrawBallStep(int32_t result, bool clipped) {
  const int s = wheelState.step;
  wheelDrawing.closeUp(wheelState.closeUpFrame);
  wheelDrawing.closeUpBall(CloseUpBallPoint(s, result), clipped);
  wheelDrawing.restoreSmallBall(SmallBallPoint(kBallSteps - s));
  wheelDrawing.smallWheel(wheelState.wheelFrame);
  wheelDrawing.smallBall(SmallBallPoint(kBallSteps + 1 - s));
}

// Every second call turns the small wheel on by one frame.
void TurnOnEverySecondCall(int32_t& calls) {
  // The frame is drawn before it is advanced, so wheelFrame names the next frame to draw, not the
  // one on the screen.
  if (++calls < 2) return;
  calls = 0;
  wheelDrawing.smallWheel(wheelState.wheelFrame);
  wheelState.wheelFrame = (wheelState.wheelFrame + 1) % kWheelPockets;
}

// ---- the real table's drawing ------------------------------------------------

void DrawSmallWheel(int frame) {
  const sheet_layout::Rect src = layout::SmallWheelFrame(frame);
  screenBuffer.DrawToBackground(layout::kSmallWheelAt.x, layout::kSmallWheelAt.y, &sheetDib, src.x,
                                src.y, src.w, src.h, -1);
}

void DrawCloseUp(int frame) {
  const sheet_layout::Rect src = layout::CloseUpFrame(frame);
  screenBuffer.DrawToBackground(layout::kCloseUpAt.x, layout::kCloseUpAt.y, &sheetDib, src.x, src.y,
                                src.w, src.h, -1);
}

void DrawCloseUpBall(Point at, bool clipped) {
  const sheet_layout::Rect& area = layout::kCloseUpArea;
  const sheet_layout::Rect& ball = layout::kCloseUpBall;
  // SetClipRect takes right and bottom edges rather than a size, hence the sums. The clip belongs
  // to the shared background, so it must be opened to the whole screen again afterwards or later
  // drawing would be cut too.
  if (clipped)
    screenBuffer.background.SetClipRect(area.x, area.y, area.x + area.w, area.y + area.h);
  screenBuffer.DrawToBackground(at.x, at.y, &sheetDib, ball.x, ball.y, ball.w, ball.h,
                                TransparentKey());
  if (clipped) screenBuffer.background.SetClipRect(0, 0, kScreenWidth, kScreenHeight);
}

void RestoreSmallBall(Point at) {
  screenBuffer.RestoreBackground(at.x, at.y, layout::kSmallBall.w, layout::kSmallBall.h);
}

void DrawSmallBall(Point at) {
  const sheet_layout::Rect& ball = layout::kSmallBall;
  screenBuffer.DrawToBackground(at.x, at.y, &sheetDib, ball.x, ball.y, ball.w, ball.h,
                                TransparentKey());
}

void PlayBounce(const char* file) { PlayRouletteSound(file, false); }

}  // namespace

// The entries follow the field order of WheelDrawing. Several fields have the same function type,
// so a swapped pair would still compile.
WheelDrawing wheelDrawing = {DrawSmallWheel,   DrawCloseUp,   DrawCloseUpBall,
                             RestoreSmallBall, DrawSmallBall, PlayBounce};
WheelState wheelState;

int WheelPosition(int32_t result) {
  for (int f = 0; f < kWheelPockets; ++f) {
    if (kWheelOrderTable[f] == result) return f;
  }
  // A number that is not on the wheel gives 0, which is also the frame of 22, so the return value
  // alone does not show a miss.
  return 0;
}

// Since BallRun sets the delay counter to 1 after a step and waits until it reaches this value
// plus 2, a step takes this value plus 2 calls: 2, 3 or 4.
int BallDelay(int step) {
  if (step <= 3) return 2;
  if (step <= 51) return 1;
  return 0;
}

Point CloseUpPath(int step) {
  // The bounce is indexed backwards because the step counts down: 47 gives the first point, 36 the
  // last. The settling table is indexed by the step itself, so the ball rests at its entry 0.
  if (step >= 36 && step <= 47) return kBounce[47 - step];
  if (step >= 0 && step <= 2) return kSettle[step];
  return kOutOfSight;
}

Point PocketOffset(int32_t result) {
  return IsResult(result) ? kPocketOffsets[result] : Point{0, 0};
}

// Points 1 to 115 are places on the run; anything outside is out of sight. The visible arcs start
// 19 points apart, so index 30 is entry 6 of the second arc, (129, 31).
Point SmallBallPoint(int i) {
  if (i <= 0 || i >= kSmallBallPoints) return kOutOfSight;
  if (i >= 86) return kSpiral[i - 86];
  if (i >= 82) return kDropping;
  if (i >= 62) return kLastLap[i - 62];
  // Behind the wheel (each hidden stretch ends on its own point), with the
  // visible arc three times between.
  constexpr int kArcStart[3] = {5, 24, 43};
  for (int a = 0; a < 3; ++a) {
    if (i >= kArcStart[a] && i < kArcStart[a] + 10) return kArc[i - kArcStart[a]];
  }
  if (i == 4 || i == 23 || i == 42 || i == 61) return kBehindLast;
  return kBehind;
}

void TurnWheelIdle() { TurnOnEverySecondCall(wheelState.idleCalls); }

int TurnWheelTo(int32_t result) {
  // The test comes before the turn, so a wheel already at the result draws nothing and keeps its
  // frame. The result's frame is then still to be drawn, which the ball's first step does.
  if (!IsResult(result) || kWheelOrderTable[wheelState.wheelFrame] == result) return 1;
  TurnOnEverySecondCall(wheelState.turnCalls);
  return 0;
}

void StartCloseUp(int32_t result) {
  // The run advances the close-up 114 times, which is 3 modulo 37, so starting 34 ahead makes the
  // last drawn frame the wheel position modulo 37. For 00 at position 28 it starts at 25 and ends
  // at 28.
  wheelState.closeUpFrame = (WheelPosition(result) + 34) % kCloseUpFrameCount;
}

int BallRun(int32_t result) {
  WheelState& w = wheelState;
  // A counter out of range restarts the run from its first step.
  if (w.step < 0 || w.step > kBallSteps) w.step = kBallSteps;
  if (w.delay < BallDelay(w.step) + 2) {
    ++w.delay;
    return 0;
  }
  if (w.step > 0) {
    DrawBallStep(result, true);
    // Steps 114 to 1 advance the wheel 114 times, three times 38, so the final step draws the
    // frame the run began with.
    w.wheelFrame = (w.wheelFrame + 1) % kWheelPockets;
    if (w.step == 46) wheelDrawing.sound(layout::kBounceSound);
    w.closeUpFrame = (w.closeUpFrame + 1) % kCloseUpFrameCount;
    w.delay = 1;
    --w.step;
    return 0;
  }
  // Step 0 draws the ball without the clip and leaves the wheel frame alone, so the result's
  // pocket stays in place. The counters are then set back for the next run, with a delay of 0 that
  // makes its first step one call longer.
  DrawBallStep(result, false);
  w.closeUpFrame = (w.closeUpFrame + 1) % kCloseUpFrameCount;
  w.delay = 0;
  w.step = kBallSteps;
  return 1;
}

}  // namespace roulette
