// Playing the game's sounds under the player's two sound switches: the shared
// sound-effects option and the game's own voice-sample option.
#pragma once

#include <cstdint>

#include "shell/audio/shared_sounds.h"

enum : int { kSoundVoice = 0, kSoundEffect = 1, kSoundAlways = 2 };

// The game's voice-sample option, read and written through the game's own
// record. Without a getter the game has no voice samples: they never play.
struct VoiceOption {
  int (*get)() = nullptr;
  void (*set)(int on) = nullptr;
};
extern VoiceOption voiceOption;

inline constexpr const char* kStopSoundFile = shared_sounds::kStop;

// kind 1 plays only with sound effects on, kind 0 only with voice samples on,
// any other kind always. A null or empty file stops all sound. Synchronous
// calls return when the sound has ended.
void PlaySoundFile(const char* file, int synchronous, int kind);
// The machines' sound effects (Video Poker, Keno, the Slot machine,
// Roulette): only while sound effects are on; a null or empty file stops all
// sound as PlaySoundFile does; else asynchronous unless asked, looping until
// the next sound or stop when asked, from the sound cache where it serves.
void PlayEffectSound(const char* file, bool loop = false, bool synchronous = false);
// Keeps both options and switches them off; RestoreSoundOptions puts the
// kept values back.
void MuteSoundOptions();
void RestoreSoundOptions();
