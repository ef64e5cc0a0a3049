/*
 * Checks the WAV code on bytes built in memory: the header fields against each other, a round
 * trip, the refusal of broken input, and trimming. The generated sound effects are held to limits
 * on length, peak and edges, then encoded and put through the same header check as the hand-made
 * samples.
 */
#include "tools/wav_file.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tools/sound_effects.h"

namespace resources {
namespace {

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// A failed ASSERT_GE leaves only this helper, not the calling test, which is enough to keep the
// fixed offsets below inside the buffer.
void ExpectConsistentHeader(const std::vector<uint8_t>& b, size_t samples) {
  ASSERT_GE(b.size(), 44u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  EXPECT_EQ(U32(b, 4), b.size() - 8);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(U32(b, 16), 16u);
  EXPECT_EQ(U16(b, 20), 1);  // PCM
  const uint16_t channels = U16(b, 22), blockAlign = U16(b, 32), bits = U16(b, 34);
  EXPECT_EQ(blockAlign, channels * bits / 8);
  EXPECT_EQ(U32(b, 28), U32(b, 24) * blockAlign);
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
  EXPECT_EQ(U32(b, 40), b.size() - 44);
  EXPECT_EQ(U32(b, 40), samples * blockAlign);
}

TEST(Wav, HeaderSizesMatchTheData) {
  const Pcm pcm{11025, {0, 1000, -1000, 32767, -32768}};
  ExpectConsistentHeader(EncodeWav(pcm), pcm.samples.size());
  ExpectConsistentHeader(EncodeWav(Pcm{22050, {}}), 0);
}

TEST(Wav, DecodeReadsBackWhatWasWritten) {
  // Mono 16-bit samples come back exactly, both ends of the range included, as nothing is scaled
  // or mixed.
  const Pcm pcm{16000, {5, -7, 32767, -32768}};
  auto back = DecodeWav(EncodeWav(pcm));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->sampleRate, 16000);
  EXPECT_EQ(back->samples, pcm.samples);
}

TEST(Wav, DecodeRefusesBrokenFilesWithAReason) {
  const auto good = EncodeWav(Pcm{8000, {1, 2, 3}});
  // The format body starts at byte 20, so 30 bytes leave only 10 of its 16.
  auto truncatedFormat = std::vector<uint8_t>(good.begin(), good.begin() + 30);
  auto notPcm = good;
  notPcm[20] = 3;
  auto hugeChunk = good;
  // The format chunk's size, lowest byte first, becomes 0x7FFFFFFF, far more than the buffer
  // holds.
  hugeChunk[16] = 0xFF, hugeChunk[17] = 0xFF, hugeChunk[18] = 0xFF, hugeChunk[19] = 0x7F;
  const std::vector<uint8_t> cases[] = {
      {}, {'R', 'I', 'F', 'F'}, truncatedFormat, notPcm, hugeChunk};
  for (const auto& bytes : cases) {
    std::string error;
    EXPECT_FALSE(DecodeWav(bytes, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(Wav, TrimDropsQuietEdgesAndLevelsThePeak) {
  Pcm pcm{8000, std::vector<int16_t>(100, 0)};
  pcm.samples[40] = 1000;
  pcm.samples[60] = -2000;
  const Pcm out = TrimAndLevel(pcm, 0.01, 5, 0.5);
  ASSERT_EQ(out.samples.size(), 31u);  // 40-5 .. 60+5 inclusive of the loud ones
  // The cut starts at 35, so index 25 is the old sample 60. It is the loudest, and half of 32767
  // is 16383.5, which rounds away from zero.
  EXPECT_EQ(out.samples[25], static_cast<int16_t>(-16384));
}

TEST(SoundEffects, AreShortAudibleAndNeverClip) {
  const Pcm effects[] = {ChipClick(), DiceRoll(), CardFlip(), WinChime(), ButtonClick()};
  for (const Pcm& e : effects) {
    ASSERT_FALSE(e.samples.empty());
    // Mono samples at twice the rate last two seconds.
    EXPECT_LE(e.samples.size(), static_cast<size_t>(2 * e.sampleRate));
    int peak = 0;
    for (int16_t s : e.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 8000);
    EXPECT_LT(peak, 32000);
    // Starts and ends near silence: no click at either edge.
    EXPECT_LT(std::abs(e.samples.front()), 500);
    EXPECT_LT(std::abs(e.samples.back()), 500);
    ExpectConsistentHeader(EncodeWav(e), e.samples.size());
  }
}

}  // namespace
}  // namespace resources
