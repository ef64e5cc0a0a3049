// What the table's drawing pieces share: the sprites' key, the frames of a
// flight (one without animations) and the fixed point of straight moves.
#pragma once

#include "shell/frame/app_setup.h"
#include "shell/frame/options.h"

namespace black_jack::table_draw {

// Straight moves hold their position in fixed point with 21 fraction bits.
inline constexpr int kFixedShift = 21;

// The sprites' transparent colour as the blits take it.
inline int Key() { return TransparentKey(); }
inline bool Animations() { return casinoCfg.animations != 0; }
// A flight's frames: as given with animations, else one.
inline int Frames(int frames) { return Animations() ? frames : 1; }

}  // namespace black_jack::table_draw
