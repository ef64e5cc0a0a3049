/*
 * Turns 16-bit mono samples into RIFF/WAVE bytes and back, and trims and scales them. Encoding
 * writes one fixed layout, a 44-byte header followed by the samples, while decoding walks the
 * chunks it finds and folds 8-bit and stereo input into the same mono form. Trimming hands its cut
 * as doubles to ToPcm, so scaling to a peak happens in one place. No state is kept between calls.
 */
#include "tools/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>

#include "tools/bmp_writer.h"

namespace resources {

std::vector<uint8_t> EncodeWav(const Pcm& pcm) {
  const uint32_t dataSize = static_cast<uint32_t>(pcm.samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataSize);
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
  };
  tag("RIFF");
  // The RIFF size leaves out the tag and itself, 8 bytes of the 44: five samples give 10 data
  // bytes and a size of 46.
  PutU32(out, 36 + dataSize);
  tag("WAVE");
  tag("fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 1);  // mono
  PutU32(out, static_cast<uint32_t>(pcm.sampleRate));
  PutU32(out, static_cast<uint32_t>(pcm.sampleRate) * 2);  // bytes per second
  PutU16(out, 2);                                          // block align
  PutU16(out, 16);                                         // bits per sample
  tag("data");
  PutU32(out, dataSize);
  for (int16_t s : pcm.samples) PutU16(out, static_cast<uint16_t>(s));
  return out;
}

namespace {

uint32_t U32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

std::optional<Pcm> Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace

std::optional<Pcm> DecodeWav(const std::vector<uint8_t>& b, std::string* error) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
      std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return Fail(error, "not a RIFF/WAVE file");
  int channels = 0, bits = 0, rate = 0;
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const uint32_t size = U32(&b[at + 4]);
    const size_t body = at + 8;
    // Some writers leave the data size unfinished (0 or all ones): take what is there.
    const size_t avail = b.size() - body;
    const bool isData = std::memcmp(&b[at], "data", 4) == 0;
    // This holds for the format chunk and for skipped ones, so the field reads and the step to the
    // next chunk stay inside the buffer.
    if (!isData && size > avail) return Fail(error, "chunk runs past the end of the file");
    if (std::memcmp(&b[at], "fmt ", 4) == 0) {
      if (size < 16) return Fail(error, "format chunk too short");
      if (U16(&b[body]) != 1) return Fail(error, "not PCM");
      channels = U16(&b[body + 2]);
      rate = static_cast<int>(U32(&b[body + 4]));
      bits = U16(&b[body + 14]);
      if (channels < 1 || channels > 2 || (bits != 8 && bits != 16) || rate <= 0)
        return Fail(error, "unsupported PCM layout");
      haveFormat = true;
    } else if (isData) {
      // Without a format the frame size below would be 0 and the loop over frames would not
      // advance.
      if (!haveFormat) return Fail(error, "data before format");
      const size_t length = (size == 0 || size > avail) ? avail : size;
      const size_t frameBytes = static_cast<size_t>(channels) * (bits / 8);
      Pcm pcm;
      pcm.sampleRate = rate;
      // An incomplete frame at the end is dropped.
      for (size_t f = 0; f + frameBytes <= length; f += frameBytes) {
        int sum = 0;
        for (int ch = 0; ch < channels; ++ch) {
          const uint8_t* p = &b[body + f + ch * (bits / 8)];
          // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
          // 32512.
          sum += bits == 8 ? (p[0] - 128) * 256 : static_cast<int16_t>(U16(p));
        }
        pcm.samples.push_back(static_cast<int16_t>(sum / channels));
      }
      return pcm;
    }
    // An odd-sized chunk is followed by a pad byte that its size does not count, so a size of 5
    // moves on by 6.
    at = body + size + (size & 1);
  }
  return Fail(error, "no data chunk");
}

Pcm ToPcm(const std::vector<double>& signal, int sampleRate, double peak) {
  double max = 0;
  for (double s : signal) max = std::max(max, std::abs(s));
  // Silence has no peak to divide by and stays silent. With a peak of at most 1 the results fit in
  // 16 bits.
  const double scale = max > 0 ? peak * 32767.0 / max : 0.0;
  Pcm pcm;
  pcm.sampleRate = sampleRate;
  pcm.samples.reserve(signal.size());
  for (double s : signal) pcm.samples.push_back(static_cast<int16_t>(std::lround(s * scale)));
  return pcm;
}

Pcm TrimAndLevel(const Pcm& pcm, double threshold, int pad, double peak) {
  const int limit = static_cast<int>(threshold * 32767);
  const auto loud = [&](int16_t s) { return std::abs(static_cast<int>(s)) > limit; };
  auto first = std::find_if(pcm.samples.begin(), pcm.samples.end(), loud);
  // The base of the reverse iterator is one past the last loud sample. With nothing loud, first is
  // the end and last the beginning, which gives the empty result below.
  auto last = std::find_if(pcm.samples.rbegin(), pcm.samples.rend(), loud).base();
  if (first >= last) return Pcm{pcm.sampleRate, {}};
  const ptrdiff_t from = std::max<ptrdiff_t>(0, (first - pcm.samples.begin()) - pad);
  const ptrdiff_t to = std::min<ptrdiff_t>(pcm.samples.size(), (last - pcm.samples.begin()) + pad);
  std::vector<double> signal;
  for (ptrdiff_t i = from; i < to; ++i) signal.push_back(pcm.samples[i] / 32768.0);
  return ToPcm(signal, pcm.sampleRate, peak);
}

}  // namespace resources
