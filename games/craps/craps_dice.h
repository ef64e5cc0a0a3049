// The dice: three throws (A, B, C) that fly the two dice along fixed
// keyframed paths, tumbling, to a partly random resting place with the faces
// the server rolled; the big dice in the corner; and the stick that pulls
// the last roll's dice back before the next throw. Each step is called once
// per frame: 0 while it runs, 1 when done; with the animations option off a
// throw leaves no dice on the table and the stick does nothing.
#pragma once

#include <cstdint>

#include "games/craps/craps_layout.h"

namespace craps {

extern int32_t diceOnTable;  // 1 while the faces of the last roll lie on the table

int ThrowDiceStepA();
int ThrowDiceStepB();
int ThrowDiceStepC();
// The big faces of two dice values into the background (1..6 each).
void DrawRollDice(const int32_t* dice);
// The resting faces again, over stacks drawn since; only while they lie there.
void RedrawDiceOnTable();
int StickCollectStep();
// The throws, the stick and the resting places back to their start-up state.
void ResetDiceAndStick();

// Where a die (0: die A, showing die1; 1: die B, showing die2) rests: the
// top-left corner of its face; its shadow lies 5 left and 5 down.
craps_layout::Point RestingPlace(int die);

// A die in flight, as the throw running now moves it.
struct DieMotion {
  int started = 0, landed = 0;
  int segment = 0, frame = 0;  // frame within the segment
  int picture = 0;             // tumbling picture 0..9 drawn next
  int variation = 0;           // frames added to every segment
  int x = 0, y = 0;            // where it was drawn last
};
// The motion of a die of the throw 0 (A), 1 (B) or 2 (C).
const DieMotion& ThrowDieMotion(int throwKind, int die);

}  // namespace craps
