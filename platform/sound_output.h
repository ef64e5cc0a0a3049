// Where the process's sounds and music go, chosen once with the backend: the
// sdl backend's mixer, or, on the headless backend, nowhere (it plays nothing
// and takes no time). PlaySound and the sequencer hand their checked sounds
// and files to it and never ask which backend runs.
#pragma once

#include <string>

#include "platform/sound_wav.h"

namespace platform::detail {

struct MusicTrack;

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Stops the sound that plays (there is one voice).
  virtual void StopSound() = 0;
  // Plays a checked sound; a synchronous one returns once it has ended. Only
  // an asynchronous sound loops. False when the device refused the sound.
  virtual bool PlaySound(const WavSound& wav, bool loop, bool sync) = 0;
  // The MIDI file ready to sound; null: the sequencer plays it silently.
  virtual MusicTrack* LoadMusic(const std::string& path) = 0;
};

// The output of the backend CASINO_BACKEND chose, unless a test put another.
SoundOutput& ActiveSoundOutput();
// Makes `output` the active one; null: the backend's again (tests).
void UseSoundOutput(SoundOutput* output);

}  // namespace platform::detail
