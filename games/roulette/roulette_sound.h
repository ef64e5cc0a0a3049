// Roulette plays every sound straight from its file on disk (there is no
// sound cache), and only while the sound-effects option is on.
#pragma once

namespace roulette {

// Asynchronous, looped when asked; no file stops what plays.
void PlayRouletteSound(const char* file, bool loop);
// Played to its end before the call returns (the frame waits).
void PlayRouletteSoundToEnd(const char* file);

}  // namespace roulette
