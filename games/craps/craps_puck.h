// The puck that marks the point: OFF in its home box while there is no
// point, ON in the point's box while one is set, sliding between them (behind
// the tall stacks just below the number row) when a roll changes the phase.
#pragma once

namespace craps {

// Frames of the slide out to each point box (4, 5, 6, 8, 9, 10); a slide home
// keeps the length of the last slide out, 10 before the first.
inline constexpr int kPuckSlideFrames[6] = {12, 13, 14, 15, 16, 20};
inline constexpr int kPuckFirstSlideFrames = 10;

// The OFF puck into the background at home.
void DrawPuckOff();
// The ON puck into the background at the box of a point (4..10); nothing
// for any other value.
void DrawPuckOn(int point);
// One frame of the puck's move to the phase of the roll (the record's point
// and come-out flag after it): 0 while it slides, 1 when it lies.
int PuckMoveStep(int point, int comeOut);
// The slide back to its start-up state.
void ResetPuckSlide();

}  // namespace craps
