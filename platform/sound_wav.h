// Reading WAV file images without ever looking past their end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::detail {

// Linear PCM as found in a WAV image.
struct WavFormat {
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t bitsPerSample = 0;
  uint16_t blockAlign = 0;  // bytes per frame
};

struct WavSound {
  WavFormat format;
  const uint8_t* samples = nullptr;  // inside the image
  size_t sampleBytes = 0;            // whole frames only
};

// The bytes a WAV image in memory claims to span: 8 plus the RIFF chunk's
// size, read from the first 8 bytes only. 0 when it does not start with
// "RIFF".
size_t WavImageSpan(const void* image);

// Finds the format and the samples of a RIFF/WAVE image of `size` bytes
// (the RIFF chunk's own size limits it further). Accepts 1 or 2 channels of
// 8, 16, 24 or 32-bit PCM; a data chunk cut short by the end of the image
// keeps the whole frames it holds. False, with a reason, for anything else.
bool ParseWav(const uint8_t* image, size_t size, WavSound* sound, std::string* why);

// How long the samples play, in milliseconds (rounded up).
uint32_t WavDurationMs(const WavSound& sound);

// A minimal well-formed WAV file (a 16-byte format chunk and the data chunk)
// for the samples, for players that want a clean file.
std::vector<uint8_t> CanonicalWav(const WavSound& sound);

}  // namespace platform::detail
