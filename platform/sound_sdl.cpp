// The sound device of the sdl backend: SDL2_mixer with a single channel,
// opened at the first sound that plays (never when every sound option is
// off), and told about in one line when the machine has none.
#include "platform/sound_device.h"

#include <cstdio>

#include "platform/process_epoch.h"
#include "platform/quiet_stderr.h"

#if defined(CASINO_HAVE_SDL_MIXER)
#include <SDL.h>
#include <SDL_mixer.h>

namespace platform::detail {
namespace {

struct Device {
  bool tried = false;
  bool open = false;
  uint64_t epoch = 0;
  Mix_Chunk* chunk = nullptr;  // what plays or last played
};

Device& TheDevice() {
  static Device device;
  // A forked child shares nothing of its parent's audio thread: it has no
  // device, and must not free what the parent's mixer owned.
  if (device.tried && device.epoch != ProcessEpoch()) device = Device{true, false, ProcessEpoch()};
  return device;
}

void FreeChunk(Device& device) {
  if (device.chunk == nullptr) return;
  Mix_HaltChannel(0);
  Mix_FreeChunk(device.chunk);
  device.chunk = nullptr;
}

}  // namespace

bool SoundDeviceOpen() {
  Device& device = TheDevice();
  if (device.tried) return device.open;
  device.tried = true;
  device.epoch = ProcessEpoch();
  // MIDI music through the Timidity patch set: SDL2_mixer would take a
  // sound font through FluidSynth first where one is installed, which
  // starts a thread per core and holds the whole font (measured under Xvfb
  // with the music on: 16 threads, 39 MB and 0.6 ms of processor a frame,
  // against 2 threads, 23 MB and 0.4 ms).
  SDL_SetHint("SDL_MIXER_DISABLE_FLUIDSYNTH", "1");
  bool open = false;
  {
    // The audio back-ends SDL probes print each failure of their own.
    QuietStderr quiet;
    // Without a device the audio subsystem stays up, idle: shutting it
    // down waits up to 100 ms for SDL's device-watching thread, in the
    // middle of the game's start.
    open = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
           Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
  }
  if (!open) {
    std::fprintf(stderr, "sound: no audio device (%s); playing on without sound\n", SDL_GetError());
    return false;
  }
  Mix_AllocateChannels(1);
  device.open = true;
  return true;
}

bool SoundDevicePlay(const uint8_t* wav, size_t size, bool loop) {
  Device& device = TheDevice();
  if (!device.open) return false;
  FreeChunk(device);
  SDL_RWops* source = SDL_RWFromConstMem(wav, static_cast<int>(size));
  if (source == nullptr) return false;
  device.chunk = Mix_LoadWAV_RW(source, 1);
  if (device.chunk == nullptr) {
    std::fprintf(stderr, "sound: the device refused a sound: %s\n", Mix_GetError());
    return false;
  }
  if (Mix_PlayChannel(0, device.chunk, loop ? -1 : 0) < 0) {
    FreeChunk(device);
    return false;
  }
  return true;
}

void SoundDeviceStop() {
  Device& device = TheDevice();
  if (device.open) FreeChunk(device);
}

bool SoundDevicePlaying() {
  Device& device = TheDevice();
  return device.open && Mix_Playing(0) != 0;
}

}  // namespace platform::detail

#else  // built without SDL2_mixer: never a device

namespace platform::detail {
bool SoundDeviceOpen() { return false; }
bool SoundDevicePlay(const uint8_t*, size_t, bool) { return false; }
void SoundDeviceStop() {}
bool SoundDevicePlaying() { return false; }
}  // namespace platform::detail

#endif
