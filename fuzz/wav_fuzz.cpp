// WAV images of any bytes: a parsed sound lies inside its image, holds whole
// frames of a format the parser accepts, and its clean rewrite parses back
// to the same samples.
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/sound_wav.h"

namespace {

using platform::detail::WavSound;

// Builds a seed image from a format and a number of frames. frames times blockAlign must stay
// within the 64 bytes of kSamples; the largest seed, 8 frames of 2 channels at 16 bits, takes 8 *
// 4 = 32.
fuzz::Bytes Wav(uint16_t channels, uint16_t bits, size_t frames) {
  WavSound sound;
  sound.format = {channels, 22050, bits, static_cast<uint16_t>(channels * bits / 8)};
  static const uint8_t kSamples[64] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  sound.samples = kSamples;
  sound.sampleBytes = frames * sound.format.blockAlign;
  return platform::detail::CanonicalWav(sound);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Bytes withList = Wav(1, 8, 4);
  // A LIST chunk before the data, as recorders write it.
  const uint8_t list[] = {'L', 'I', 'S', 'T', 4, 0, 0, 0, 'I', 'N', 'F', 'O'};
  // Byte 36 is where the data chunk starts in a plain WAV image: 12 bytes of RIFF header, then 8 +
  // 16 of format chunk.
  withList.insert(withList.begin() + 36, list, list + sizeof list);
  // The RIFF size leaves out the first 8 bytes and has to grow with the insertion: 60 - 8 = 52.
  // Writing the low byte is enough while the size stays below 256.
  withList[4] = static_cast<uint8_t>(withList.size() - 8);
  fuzz::Start({{"mono_8bit", Wav(1, 8, 16)},
               {"stereo_16bit", Wav(2, 16, 8)},
               {"mono_24bit", Wav(1, 24, 5)},
               {"with_list_chunk", withList}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A heap copy of exactly the image's bytes.
  const fuzz::Bytes image(data, data + size);
  // WavImageSpan is given no length, so it is called only when the 8 bytes of RIFF id and size are
  // there. Its result is dropped; only the reading is exercised.
  if (size >= 8) platform::detail::WavImageSpan(image.data());
  WavSound sound;
  std::string why;
  if (!platform::detail::ParseWav(image.data(), image.size(), &sound, &why)) {
    FUZZ_CHECK(!why.empty(), "a WAV image refused without a reason");
    return 0;
  }
  const auto& f = sound.format;
  FUZZ_CHECK((f.channels == 1 || f.channels == 2) &&
                 (f.bitsPerSample == 8 || f.bitsPerSample == 16 || f.bitsPerSample == 24 ||
                  f.bitsPerSample == 32) &&
                 f.blockAlign == f.channels * f.bitsPerSample / 8,
             "a format of %u channels, %u bits, %u bytes a frame taken", f.channels,
             f.bitsPerSample, f.blockAlign);
  FUZZ_CHECK(sound.sampleBytes % f.blockAlign == 0, "part of a frame taken");
  FUZZ_CHECK(
      sound.sampleBytes == 0 || (sound.samples >= image.data() &&
                                 sound.samples + sound.sampleBytes <= image.data() + image.size()),
      "samples outside the image");
  platform::detail::WavDurationMs(sound);
  const fuzz::Bytes clean = platform::detail::CanonicalWav(sound);
  WavSound again;
  // The sample pointers reach into image and clean, so both have to live until the comparison. The
  // sizes are compared before memcmp runs over them.
  FUZZ_CHECK(platform::detail::ParseWav(clean.data(), clean.size(), &again, &why) &&
                 again.sampleBytes == sound.sampleBytes &&
                 std::memcmp(again.samples, sound.samples, sound.sampleBytes) == 0,
             "the clean rewrite reads otherwise: %s", why.c_str());
  return 0;
}
