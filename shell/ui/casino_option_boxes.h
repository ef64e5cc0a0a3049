// The check boxes of the casino-wide options that the games' configuration
// dialogs show under the same control ids: Show animations, Play sound
// effects and Play midi music.
#pragma once

#include "platform/platform.h"

inline constexpr int kCasinoSoundEffectsBox = 1006;
inline constexpr int kCasinoAnimationsBox = 1008;
inline constexpr int kCasinoMidiMusicBox = 1009;

// Ticks the three boxes as the casino's options stand.
void TickCasinoOptionBoxes(HWND dialog);
