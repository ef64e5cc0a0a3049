// PlaySound: one voice per process. Every call is recorded and every sound
// checked; the backend's sound output plays it.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/record.h"
#include "platform/sound_output.h"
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

  detail::SoundOutput& output = detail::ActiveSoundOutput();
  // One voice: whatever plays stops, whether or not a new sound follows.
  output.StopSound();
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
  const bool sync = (flags & SND_ASYNC) == 0;
  // Only an asynchronous sound may repeat; a looping synchronous one would
  // never return.
  const bool loop = (flags & SND_LOOP) != 0 && !sync;
  return output.PlaySound(wav, loop, sync) ? TRUE : FALSE;
}
