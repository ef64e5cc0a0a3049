// PlaySound: one voice per process. Every call is recorded; the sdl backend
// plays through the sound device, the headless one only checks the sound.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/record.h"
#include "platform/sound_device.h"
#include "platform/sound_record.h"
#include "platform/sound_wav.h"

namespace platform {
namespace {

// Larger files are not sounds the games play.
constexpr long kMaxSoundFileBytes = 64L * 1024 * 1024;

std::vector<RecordedSound>& Sounds() {
  static std::vector<RecordedSound> sounds;
  return sounds;
}

bool ReadSoundFile(const char* path, std::vector<uint8_t>* bytes) {
  FILE* file = OpenStreamForReading(path, FileKind::Sound);
  if (file == nullptr) return false;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  const long length = ok ? std::ftell(file) : -1;
  ok = ok && length >= 0 && length <= kMaxSoundFileBytes && std::fseek(file, 0, SEEK_SET) == 0;
  if (ok) {
    bytes->resize(static_cast<size_t>(length));
    ok = std::fread(bytes->data(), 1, bytes->size(), file) == bytes->size();
  }
  std::fclose(file);
  return ok;
}

void WaitWhilePlaying(uint32_t durationMs) {
  // The device may stall; never wait much longer than the sound lasts.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(durationMs + 1000);
  while (detail::SoundDevicePlaying() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

const std::vector<RecordedSound>& RecordedSounds() { return Sounds(); }
void ClearRecordedSounds() { Sounds().clear(); }

}  // namespace platform

BOOL PlaySound(const void* sound, HINSTANCE, DWORD flags) {
  using namespace platform;
  const bool memory = (flags & SND_MEMORY) != 0;
  const size_t span = sound && memory ? detail::WavImageSpan(sound) : 0;
  std::string what;
  if (sound && memory) {
    what = "memory:" + std::to_string(span);
  } else if (sound) {
    what = static_cast<const char*>(sound);
  }
  Sounds().push_back({what, flags});
  detail::AppendRecordLine("sound", {what, std::to_string(flags)});

  const bool headless = Backend() == BackendKind::Headless;
  // One voice: whatever plays stops, whether or not a new sound follows.
  if (!headless) detail::SoundDeviceStop();
  if (sound == nullptr || (flags & SND_PURGE)) return TRUE;

  std::vector<uint8_t> fileBytes;
  const uint8_t* image = nullptr;
  size_t size = 0;
  if (memory) {
    image = static_cast<const uint8_t*>(sound);
    size = span;
  } else if (ReadSoundFile(static_cast<const char*>(sound), &fileBytes)) {
    image = fileBytes.data();
    size = fileBytes.size();
  } else {
    return FALSE;  // a missing file is silent; there is no default sound
  }
  detail::WavSound wav;
  std::string why;
  if (!detail::ParseWav(image, size, &wav, &why)) {
    std::fprintf(stderr, "sound: cannot play %s: %s\n", what.c_str(), why.c_str());
    return FALSE;
  }
  if (headless) return TRUE;

  const bool sync = (flags & SND_ASYNC) == 0;
  // Only an asynchronous sound may repeat; a looping synchronous one would
  // never return.
  const bool loop = (flags & SND_LOOP) != 0 && !sync;
  const uint32_t durationMs = detail::WavDurationMs(wav);
  if (detail::SoundDeviceOpen()) {
    const std::vector<uint8_t> clean = detail::CanonicalWav(wav);
    if (!detail::SoundDevicePlay(clean.data(), clean.size(), loop)) return FALSE;
    if (sync) WaitWhilePlaying(durationMs);
    return TRUE;
  }
  // No device: silent, but a synchronous sound still takes its time.
  if (sync) std::this_thread::sleep_for(std::chrono::milliseconds(durationMs));
  return TRUE;
}
