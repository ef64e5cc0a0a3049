/*
 * Hands sound file names to the Windows PlaySound while the sound-effects option is on;
 * SND_NODEFAULT keeps a file that cannot be found silent instead of playing the system's default
 * sound.
 */
#include "games/roulette/roulette_sound.h"

#include "platform/platform.h"
#include "shell/frame/options.h"

namespace roulette {

void PlayRouletteSound(const char* file, bool loop) {
  if (!casinoCfg.soundEffects) return;
  if (!file) {
    PlaySound(nullptr, nullptr, SND_PURGE);
    return;
  }
  PlaySound(file, nullptr,
            SND_FILENAME | SND_ASYNC | SND_NODEFAULT | (loop ? DWORD{SND_LOOP} : DWORD{0}));
}

void PlayRouletteSoundToEnd(const char* file) {
  if (!casinoCfg.soundEffects || !file) return;
  PlaySound(file, nullptr, SND_FILENAME | SND_SYNC | SND_NODEFAULT);
}

}  // namespace roulette
