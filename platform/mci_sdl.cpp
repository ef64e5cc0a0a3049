// The sequencer's sound through SDL2_mixer's MIDI support with a General
// MIDI patch set (TIMIDITY_CFG, else the system's timidity configuration).
#include <cstdlib>

#include "platform/mci_music_device.h"
#include "platform/platform.h"
#include "platform/process_epoch.h"
#include "platform/quiet_stderr.h"
#include "platform/sound_device.h"

#if defined(CASINO_HAVE_SDL_MIXER)
#include <SDL.h>
#include <SDL_mixer.h>

namespace platform::detail {

struct MusicTrack {
  Mix_Music* music = nullptr;
  uint64_t epoch = 0;
};

namespace {

MusicTrack* owner = nullptr;  // the track the stream plays or paused
uint64_t ownerEpoch = 0;

bool PatchSetConfigured() {
  const char* env = std::getenv("TIMIDITY_CFG");
  if (env != nullptr && *env != '\0') return FileExists(env);
  return FileExists("/etc/timidity/timidity.cfg") || FileExists("/etc/timidity.cfg");
}

bool Owns(MusicTrack* track) {
  // A forked child has no stream of its parent's.
  if (ownerEpoch != ProcessEpoch()) owner = nullptr;
  return track != nullptr && owner == track;
}

}  // namespace

MusicTrack* MusicLoad(const std::string& path) {
  if (!PatchSetConfigured() || !SoundDeviceOpen()) return nullptr;
  Mix_Music* music = nullptr;
  {
    // MIDI decoders report what they lack (instruments, sound fonts) there.
    QuietStderr quiet;
    music = Mix_LoadMUS(TranslatePath(path.c_str()).c_str());
  }
  if (music == nullptr) return nullptr;
  return new MusicTrack{music, ProcessEpoch()};
}

void MusicFree(MusicTrack* track) {
  if (track == nullptr) return;
  if (Owns(track)) {
    Mix_HaltMusic();
    owner = nullptr;
  }
  // What a parent process loaded belongs to its mixer, not ours.
  if (track->epoch == ProcessEpoch()) Mix_FreeMusic(track->music);
  delete track;
}

void MusicStart(MusicTrack* track) {
  if (track == nullptr || track->epoch != ProcessEpoch()) return;
  if (Mix_PlayMusic(track->music, 1) == 0) {
    owner = track;
    ownerEpoch = ProcessEpoch();
  }
}

void MusicPause(MusicTrack* track) {
  if (Owns(track)) Mix_PauseMusic();
}

void MusicResume(MusicTrack* track) {
  if (Owns(track)) Mix_ResumeMusic();
}

void MusicHalt(MusicTrack* track) {
  if (!Owns(track)) return;
  Mix_HaltMusic();
  owner = nullptr;
}

}  // namespace platform::detail

#else  // built without SDL2_mixer: always silent

namespace platform::detail {
struct MusicTrack {};
MusicTrack* MusicLoad(const std::string&) { return nullptr; }
void MusicFree(MusicTrack*) {}
void MusicStart(MusicTrack*) {}
void MusicPause(MusicTrack*) {}
void MusicResume(MusicTrack*) {}
void MusicHalt(MusicTrack*) {}
}  // namespace platform::detail

#endif
