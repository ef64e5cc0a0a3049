// The check boxes of the casino-wide options that the games' configuration
// dialogs show under the same control ids: Show animations, Play sound
// effects and Play midi music.
#pragma once

#include "platform/platform.h"
#include "shell/ui/dialog_boxes.h"

inline constexpr int kCasinoSoundEffectsBox = 1006;
inline constexpr int kCasinoAnimationsBox = 1008;
inline constexpr int kCasinoMidiMusicBox = 1009;

inline constexpr CheckBoxRow kAnimationsRow = {kCasinoAnimationsBox, "Show &animations"};
inline constexpr CheckBoxRow kSoundEffectsRow = {kCasinoSoundEffectsBox, "Play &sound effects"};
inline constexpr CheckBoxRow kMidiMusicRow = {kCasinoMidiMusicBox, "Play &midi music"};

// Ticks the three boxes as the casino's options stand.
void TickCasinoOptionBoxes(HWND dialog);

// Takes the animations and sound-effects boxes into the casino's options.
void TakeCasinoEffectBoxes(HWND dialog);
// Takes all three boxes: the two above, and the music (this file) started or
// closed as its box says.
void TakeCasinoOptionBoxes(HWND dialog, const char* musicFile);
