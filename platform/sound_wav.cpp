/*
 * Turns a RIFF/WAVE image in memory into a description of its PCM samples, and such a description
 * back into a small WAV file. ParseWav walks the chunks, has ReadFormat check the format, and
 * leaves the samples where they are, so the image must outlive the WavSound. WavDurationMs and
 * CanonicalWav take a sound that ParseWav accepted: they do no checks of their own, and the
 * duration divides by the block size and the rate.
 */
#include "platform/sound_wav.h"

#include <algorithm>
#include <cstring>

namespace platform::detail {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Put together from single bytes, so neither the alignment of p nor the byte order of the machine
// matters.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void Put16(std::vector<uint8_t>* out, uint16_t v) {
  out->push_back(static_cast<uint8_t>(v));
  out->push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutTag(std::vector<uint8_t>* out, const char* tag) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(tag[i]));
}

// Returns false so that a check can refuse in one statement; a caller not interested in the reason
// may pass null.
bool Fail(std::string* why, const char* reason) {
  if (why) *why = reason;
  return false;
}

// The caller must have made sure that `size` bytes are readable. The format is filled in before it
// is checked, so after a refusal it holds unusable values; ParseWav passes a local one for that
// reason.
bool ReadFormat(const uint8_t* body, size_t size, WavFormat* format, std::string* why) {
  if (size < 16) return Fail(why, "format chunk too short");
  uint16_t tag = U16(body);
  if (tag == kFormatExtensible) {
    // The sub-format's first two bytes hold the plain format tag.
    if (size < 40) return Fail(why, "extensible format chunk too short");
    tag = U16(body + 24);
  }
  if (tag != kFormatPcm) return Fail(why, "not linear PCM");
  format->channels = U16(body + 2);
  format->sampleRate = U32(body + 4);
  format->blockAlign = U16(body + 12);
  format->bitsPerSample = U16(body + 14);
  const uint16_t bits = format->bitsPerSample;
  if (format->channels < 1 || format->channels > 2) return Fail(why, "unsupported channel count");
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    return Fail(why, "unsupported sample size");
  }
  if (format->sampleRate < 1000 || format->sampleRate > 384000) {
    return Fail(why, "unsupported sample rate");
  }
  // With the checks above this makes the block size at least 1, which the divisions by it rely on.
  // Stereo at 16 bits must give 4.
  if (format->blockAlign != format->channels * (bits / 8)) return Fail(why, "bad block size");
  return true;
}

}  // namespace

size_t WavImageSpan(const void* image) {
  const uint8_t* bytes = static_cast<const uint8_t*>(image);
  if (std::memcmp(bytes, "RIFF", 4) != 0) return 0;
  // Widened before the 8 is added, so that with a 64-bit size_t the largest 32-bit size does not
  // wrap.
  return 8 + static_cast<size_t>(U32(bytes + 4));
}

bool ParseWav(const uint8_t* image, size_t size, WavSound* sound, std::string* why) {
  if (image == nullptr || size < 12) return Fail(why, "too short for a WAV file");
  if (std::memcmp(image, "RIFF", 4) != 0 || std::memcmp(image + 8, "WAVE", 4) != 0) {
    return Fail(why, "not a RIFF/WAVE file");
  }
  const size_t end = std::min(size, 8 + static_cast<size_t>(U32(image + 4)));
  if (end < 12) return Fail(why, "RIFF chunk too short");
  WavFormat format;
  bool haveFormat = false;
  const uint8_t* data = nullptr;
  size_t dataBytes = 0;
  size_t pos = 12;
  // Testing pos against end first keeps the unsigned subtraction from wrapping. The walk stops as
  // soon as both chunks are found, in whichever order they come.
  while (pos <= end && end - pos >= 8 && !(haveFormat && data)) {
    const uint8_t* header = image + pos;
    const size_t declared = U32(header + 4);
    const size_t body = pos + 8;
    const size_t available = end - body;
    // The first chunk of each kind counts; a repeated one is stepped over like an unknown chunk.
    if (std::memcmp(header, "fmt ", 4) == 0 && !haveFormat) {
      if (declared > available) return Fail(why, "format chunk runs past the end");
      if (!ReadFormat(image + body, declared, &format, why)) return false;
      haveFormat = true;
    } else if (std::memcmp(header, "data", 4) == 0 && !data) {
      data = image + body;
      dataBytes = std::min(declared, available);
    }
    // Nothing can follow a chunk that reaches the end. Leaving here also keeps a huge declared
    // size out of the sum below.
    if (declared >= available) break;
    // Chunks of odd size are followed by one pad byte.
    pos = body + declared + (declared & 1);
    if (pos > end) break;
  }
  if (!haveFormat) return Fail(why, "no format chunk");
  if (!data) return Fail(why, "no data chunk");
  // The caller's sound is written only now, so a refused image leaves it untouched.
  sound->format = format;
  sound->samples = data;
  sound->sampleBytes = dataBytes - dataBytes % format.blockAlign;
  return true;
}

// Adding the rate less one before dividing rounds up, in 64 bits so that the product does not
// overflow: one frame at 44100 Hz gives 45099 / 44100 = 1 ms.
uint32_t WavDurationMs(const WavSound& sound) {
  const uint64_t frames = sound.sampleBytes / sound.format.blockAlign;
  return static_cast<uint32_t>((frames * 1000 + sound.format.sampleRate - 1) /
                               sound.format.sampleRate);
}

std::vector<uint8_t> CanonicalWav(const WavSound& sound) {
  std::vector<uint8_t> out;
  const uint32_t dataBytes = static_cast<uint32_t>(sound.sampleBytes);
  out.reserve(44 + dataBytes);
  PutTag(&out, "RIFF");
  // 4 for "WAVE", 24 for the format chunk and 8 for the data header; with the first 8 bytes that
  // makes the 44 reserved above.
  Put32(&out, 36 + dataBytes);
  PutTag(&out, "WAVE");
  PutTag(&out, "fmt ");
  Put32(&out, 16);
  Put16(&out, kFormatPcm);
  Put16(&out, sound.format.channels);
  Put32(&out, sound.format.sampleRate);
  Put32(&out, sound.format.sampleRate * sound.format.blockAlign);
  Put16(&out, sound.format.blockAlign);
  Put16(&out, sound.format.bitsPerSample);
  PutTag(&out, "data");
  Put32(&out, dataBytes);
  out.insert(out.end(), sound.samples, sound.samples + sound.sampleBytes);
  return out;
}

}  // namespace platform::detail
