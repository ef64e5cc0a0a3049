// The wheel and the ball after a spin: the small wheel seen from above turns
// until the result's pocket comes round and then carries the small ball for
// three turns, while in the close-up the ball bounces and settles into the
// result's pocket. Step functions, one call a frame, that draw through
// WheelDrawing; the tables they follow are exposed for the tests and the
// resource generator.
#pragma once

#include <cstdint>

#include "shell/graphics/sheet_layout.h"

namespace roulette {

using sheet_layout::Point;

inline constexpr int kWheelPockets = 38;
inline constexpr int kCloseUpFrameCount = 37;
inline constexpr int kBallSteps = 114;  // the step counter runs from here down to 0

// The number (0 to 37, 37 = 00) each small-wheel frame shows at the
// reference point (round the wheel the single-zero order with 00 between 10
// and 5), and its inverse.
inline constexpr int8_t kWheelOrderTable[kWheelPockets] = {
    22, 18, 29, 7,  28, 12, 35, 3,  26, 0,  32, 15, 19, 4,  21, 2,  25, 17, 34,
    6,  27, 13, 36, 11, 30, 8,  23, 10, 37, 5,  24, 16, 33, 1,  20, 14, 31, 9,
};
int WheelPosition(int32_t result);

// The ball's run by step counter S (114 down to 0): the frames a step waits,
// the close-up ball's path, and the small ball's place after each step
// (P[115 - S]); the close-up ball lands with the result's pocket offset
// taken off its path.
int BallDelay(int step);
Point CloseUpPath(int step);
Point PocketOffset(int32_t result);
inline constexpr int kSmallBallPoints = 116;
Point SmallBallPoint(int index);

// What the steps draw with: the real table's blits, or a test's record.
struct WheelDrawing {
  void (*smallWheel)(int frame);  // opaque at (30, 34)
  void (*closeUp)(int frame);     // opaque at (424, 6)
  // The close-up ball at a scene point, cut to the close-up when `clipped`.
  void (*closeUpBall)(Point at, bool clipped);
  void (*restoreSmallBall)(Point at);  // the table under the 8 x 8 ball
  void (*smallBall)(Point at);
  void (*sound)(const char* file);
};
extern WheelDrawing wheelDrawing;

// The animation's state: the small wheel's next frame, the close-up frame,
// the step counter, the delay counter and the turning steps' call counters.
struct WheelState {
  int32_t wheelFrame = 0;
  int32_t closeUpFrame = 0;
  int32_t step = kBallSteps;
  int32_t delay = 0;
  int32_t idleCalls = 0;
  int32_t turnCalls = 0;
};
extern WheelState wheelState;

// Every second call draws the small wheel's frame and turns it on one.
void TurnWheelIdle();
// 1 when the small wheel's frame shows the result; else as TurnWheelIdle, 0.
// A result outside the wheel is never found: 1 at once, so nothing turns
// for ever (the client refuses such a result before it gets here).
int TurnWheelTo(int32_t result);
void StartCloseUp(int32_t result);
// 0 while the ball runs, 1 when it lies in the result's pocket.
int BallRun(int32_t result);

}  // namespace roulette
