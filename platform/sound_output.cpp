// The two sound outputs: the mixer of the sdl backend and the headless
// backend's silence.
#include "platform/sound_output.h"

#include <chrono>
#include <thread>
#include <vector>

#include "platform/mci_music_device.h"
#include "platform/platform.h"
#include "platform/sound_device.h"

namespace platform::detail {
namespace {

// The headless backend: every sound is checked and recorded before it gets
// here, and nothing sounds.
class SilentOutput : public SoundOutput {
 public:
  void StopSound() override {}
  bool PlaySound(const WavSound&, bool, bool) override { return true; }
  MusicTrack* LoadMusic(const std::string&) override { return nullptr; }
};

// The sdl backend: the sound device, opened at the first sound. A machine
// without one plays on silently, a synchronous sound still taking its time.
class MixerOutput : public SoundOutput {
 public:
  void StopSound() override { SoundDeviceStop(); }

  bool PlaySound(const WavSound& wav, bool loop, bool sync) override {
    const uint32_t durationMs = WavDurationMs(wav);
    if (SoundDeviceOpen()) {
      const std::vector<uint8_t> clean = CanonicalWav(wav);
      if (!SoundDevicePlay(clean.data(), clean.size(), loop)) return false;
      if (sync) WaitWhilePlaying(durationMs);
      return true;
    }
    if (sync) std::this_thread::sleep_for(std::chrono::milliseconds(durationMs));
    return true;
  }

  MusicTrack* LoadMusic(const std::string& path) override { return MusicLoad(path); }

 private:
  static void WaitWhilePlaying(uint32_t durationMs) {
    // The device may stall; never wait much longer than the sound lasts.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(durationMs + 1000);
    while (SoundDevicePlaying() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
};

SoundOutput* chosen = nullptr;

}  // namespace

SoundOutput& ActiveSoundOutput() {
  if (chosen) return *chosen;
  static SilentOutput silent;
  static MixerOutput mixer;
  static SoundOutput* const backend =
      Backend() == BackendKind::Sdl ? static_cast<SoundOutput*>(&mixer) : &silent;
  return *backend;
}

void UseSoundOutput(SoundOutput* output) { chosen = output; }

}  // namespace platform::detail
