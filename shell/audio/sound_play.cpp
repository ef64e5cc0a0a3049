/*
 * Gates each sound request by its switch, then plays it from a cached memory image or, failing
 * that, straight from the file. A switched-off kind returns before Play, so even its stop request
 * does nothing. Muting stores both options in shared variables that restoring reads, so the two
 * calls must pair: a second mute in between would overwrite the kept values.
 */
#include "shell/audio/sound_play.h"

#include "platform/platform.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/options.h"
#include "shell/audio/sound_cache.h"

VoiceOption voiceOption;

namespace {
uint16_t keptEffects = 1;
int keptVoice = 1;

bool KindOn(int kind) {
  if (kind == kSoundEffect) return casinoCfg.soundEffects != 0;
  if (kind == kSoundVoice) return voiceOption.get && voiceOption.get() != 0;
  return true;
}

// The 16-bit host cannot play from memory.
bool PlaysFromMemory() { return systemInfo.platformId != 0; }

void Play(const char* file, DWORD timing) {
  if (!file || file[0] == '\0') {
    PlaySound(kStopSoundFile, nullptr, SND_FILENAME | SND_SYNC | SND_NODEFAULT);
    PlaySound(nullptr, nullptr, SND_PURGE);
    return;
  }
  if (PlaysFromMemory()) {
    if (const void* image = soundCache.Get(file)) {
      // An asynchronous sound still reads the image after this call returns; that holds because
      // Get stops playback before it can evict a slot.
      PlaySound(image, nullptr, SND_MEMORY | timing | SND_NODEFAULT);
      return;
    }
  }
  PlaySound(file, nullptr, SND_FILENAME | timing | SND_NODEFAULT);
}
}  // namespace

void PlaySoundFile(const char* file, int synchronous, int kind) {
  if (!KindOn(kind)) return;
  Play(file, synchronous ? SND_SYNC : SND_ASYNC);
}

void PlayEffectSound(const char* file, bool loop, bool synchronous) {
  if (!KindOn(kSoundEffect)) return;
  // A looping sound never ends by itself, so it is always asynchronous.
  if (loop) {
    Play(file, SND_ASYNC | SND_LOOP);
  } else {
    Play(file, synchronous ? SND_SYNC : SND_ASYNC);
  }
}

void MuteSoundOptions() {
  keptEffects = casinoCfg.soundEffects;
  keptVoice = voiceOption.get ? voiceOption.get() : 0;
  casinoCfg.soundEffects = 0;
  if (voiceOption.set) voiceOption.set(0);
}

void RestoreSoundOptions() {
  casinoCfg.soundEffects = keptEffects;
  if (voiceOption.set) voiceOption.set(keptVoice);
}
