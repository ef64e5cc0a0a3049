/*
 * Builds WAV images byte by byte, checks how they parse, then drives PlaySound on the headless
 * backend. The byte helpers stack up: Put16 and Put32 feed FormatBody and PutChunk, whose output
 * Riff wraps into an image, and SimpleWav does it all for plain mono samples. HeadlessSound gives
 * a test its own folder and record file and empties the in-memory list. SoundThroughOutput adds a
 * RecordingOutput on top, so that the calls PlaySound makes on its output can be compared as
 * strings. Its pointer must be withdrawn before the fixture is destroyed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sound_output.h"
#include "platform/sound_record.h"
#include "platform/sound_wav.h"

namespace {

using platform::detail::ParseWav;
using platform::detail::WavSound;

// Low byte first, as RIFF stores numbers; bits above the sixteenth are dropped. 22050 (0x5622)
// becomes 0x22, 0x56.
void Put16(std::vector<uint8_t>* out, uint32_t v) {
  for (int i = 0; i < 2; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put32(std::vector<uint8_t>* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// The declared size is written as given and never checked against the body, so a test can claim
// 1000 bytes and supply 33. No padding is added either: a caller with an odd size puts the pad
// byte into the body itself.
void PutChunk(std::vector<uint8_t>* out, const char* tag, const std::vector<uint8_t>& body,
              uint32_t declared) {
  out->insert(out->end(), tag, tag + 4);
  Put32(out, declared);
  out->insert(out->end(), body.begin(), body.end());
}
// The 16-byte format body. The byte rate and the block size follow from the other values: 22050
// Hz, 2 channels and 16 bits give 88200 bytes a second and blocks of 4.
std::vector<uint8_t> FormatBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  std::vector<uint8_t> body;
  Put16(&body, tag);
  Put16(&body, channels);
  Put32(&body, rate);
  Put32(&body, rate * channels * bits / 8);
  Put16(&body, channels * bits / 8);
  Put16(&body, bits);
  return body;
}
// RIFF header whose size field covers `chunks`, unless `riffSize` is given.
std::vector<uint8_t> Riff(const std::vector<uint8_t>& chunks, long riffSize = -1) {
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
  // The size field leaves out the 8 bytes of tag and size but counts the 4 of "WAVE", hence 4 plus
  // the chunks.
  Put32(&out,
        riffSize >= 0 ? static_cast<uint32_t>(riffSize) : static_cast<uint32_t>(4 + chunks.size()));
  out.insert(out.end(), {'W', 'A', 'V', 'E'});
  out.insert(out.end(), chunks.begin(), chunks.end());
  return out;
}
// Mono PCM with a 44-byte header: 12 for RIFF, 24 for the format chunk and 8 for the data header,
// so SimpleWav(64) is 108 bytes long. The sample values step by 7 and wrap at 256.
std::vector<uint8_t> SimpleWav(size_t sampleBytes, uint32_t rate = 8000, uint16_t bits = 8) {
  std::vector<uint8_t> chunks;
  PutChunk(&chunks, "fmt ", FormatBody(1, 1, rate, bits), 16);
  std::vector<uint8_t> samples(sampleBytes);
  for (size_t i = 0; i < sampleBytes; ++i) samples[i] = static_cast<uint8_t>(i * 7);
  PutChunk(&chunks, "data", samples, static_cast<uint32_t>(sampleBytes));
  return Riff(chunks);
}

// Parses from a heap block of exactly the image's size, so that a read past
// its end shows under the address sanitizer.
bool ParseExact(const std::vector<uint8_t>& image, WavSound* sound, std::string* why) {
  std::unique_ptr<uint8_t[]> block(new uint8_t[image.size()]);
  std::memcpy(block.get(), image.data(), image.size());
  const bool ok = ParseWav(block.get(), image.size(), sound, why);
  // The samples point into the block, which is freed on return, so they are moved to the same
  // offset in the caller's image. A caller that passes a temporary image may use only the sizes
  // and the format afterwards.
  if (ok) sound->samples = image.data() + (sound->samples - block.get());
  return ok;
}

TEST(WavParse, FindsFormatAndSamplesPastOtherChunksAndPadding) {
  std::vector<uint8_t> chunks;
  PutChunk(&chunks, "LIST", {1, 2, 3, 0}, 3);  // odd size: one pad byte follows
  PutChunk(&chunks, "fmt ", FormatBody(1, 2, 22050, 16), 16);
  PutChunk(&chunks, "data", std::vector<uint8_t>(40, 9), 40);
  const std::vector<uint8_t> image = Riff(chunks);
  WavSound sound;
  std::string why;
  ASSERT_TRUE(ParseExact(image, &sound, &why)) << why;
  EXPECT_EQ(sound.format.channels, 2);
  EXPECT_EQ(sound.format.sampleRate, 22050u);
  EXPECT_EQ(sound.format.bitsPerSample, 16);
  EXPECT_EQ(sound.sampleBytes, 40u);
  // The list chunk's header is at 12 and its body at 20; 3 bytes and the pad lead to the format
  // header at 24. The data header is then at 48 and the samples at 56, which is 40 before the end
  // of the 96-byte image.
  EXPECT_EQ(sound.samples, image.data() + image.size() - 40);

  // The canonical copy parses to the same sound.
  const std::vector<uint8_t> clean = platform::detail::CanonicalWav(sound);
  WavSound again;
  ASSERT_TRUE(ParseExact(clean, &again, &why)) << why;
  EXPECT_EQ(again.format.channels, 2);
  EXPECT_EQ(again.format.blockAlign, 4);
  ASSERT_EQ(again.sampleBytes, 40u);
  EXPECT_EQ(std::memcmp(again.samples, sound.samples, 40), 0);
}

TEST(WavParse, CutsSamplesAtTheEndOfTheImageOrOfTheRiffChunk) {
  // A data chunk that claims 1000 bytes but holds 33 of 16-bit mono: 32 bytes.
  std::vector<uint8_t> chunks;
  PutChunk(&chunks, "fmt ", FormatBody(1, 1, 8000, 16), 16);
  PutChunk(&chunks, "data", std::vector<uint8_t>(33, 1), 1000);
  WavSound sound;
  std::string why;
  ASSERT_TRUE(ParseExact(Riff(chunks), &sound, &why)) << why;
  // The claim of 1000 is first cut to the 33 bytes present, then to whole 2-byte frames.
  EXPECT_EQ(sound.sampleBytes, 32u);

  // A RIFF size smaller than the buffer: bytes beyond it are not the sound's.
  std::vector<uint8_t> image = SimpleWav(100);
  // The image is 144 bytes long, so the size written is 76 and the sound ends at byte 84. With
  // samples starting at byte 44, 40 of the 100 remain.
  const long riffSize = static_cast<long>(image.size()) - 8 - 60;
  // Drops the old 12-byte header and wraps the same chunks in one with the smaller size.
  image = Riff(std::vector<uint8_t>(image.begin() + 12, image.end()), riffSize);
  ASSERT_TRUE(ParseExact(image, &sound, &why)) << why;
  EXPECT_EQ(sound.sampleBytes, 40u);
  EXPECT_EQ(platform::detail::WavImageSpan(image.data()), image.size() - 60);
}

TEST(WavParse, RefusesWhatIsNotPlayablePcm) {
  std::vector<uint8_t> noData;
  PutChunk(&noData, "fmt ", FormatBody(1, 1, 8000, 8), 16);
  std::vector<uint8_t> noFormat;
  PutChunk(&noFormat, "data", {1, 2, 3, 4}, 4);
  std::vector<uint8_t> longFormat;
  // Declares 200 bytes but holds 16. A format chunk cut short is refused, unlike a data chunk.
  PutChunk(&longFormat, "fmt ", FormatBody(1, 1, 8000, 8), 200);
  std::vector<uint8_t> compressed;
  PutChunk(&compressed, "fmt ", FormatBody(2, 1, 8000, 4), 16);
  PutChunk(&compressed, "data", {1, 2, 3, 4}, 4);
  std::vector<uint8_t> sixChannels;
  // The block size of 12 is consistent with six 16-bit channels, so the channel count is the one
  // thing wrong here.
  PutChunk(&sixChannels, "fmt ", FormatBody(1, 6, 8000, 16), 16);
  PutChunk(&sixChannels, "data", std::vector<uint8_t>(12), 12);
  std::vector<uint8_t> notWave = SimpleWav(4);
  notWave[8] = 'X';
  std::vector<uint8_t> notRiff = SimpleWav(4);
  notRiff[0] = 'X';
  // Each image breaks one rule of the parser. A RIFF size of 2 ends the sound at byte 10, inside
  // the 12-byte header, while the header-only image passes that check and fails for want of a
  // format chunk.
  struct Case {
    const char* name;
    std::vector<uint8_t> image;
  } cases[] = {
      {"no data chunk", Riff(noData)},
      {"no format chunk", Riff(noFormat)},
      {"format chunk past the end", Riff(longFormat)},
      {"compressed", Riff(compressed)},
      {"six channels", Riff(sixChannels)},
      {"not WAVE", notWave},
      {"not RIFF", notRiff},
      {"RIFF size too small", Riff({}, 2)},
      {"header only", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}},
      {"truncated header", {'R', 'I', 'F', 'F', 4, 0}},
  };
  for (const Case& c : cases) {
    WavSound sound;
    // Starts empty for each case, so a reason found afterwards was given by this refusal.
    std::string why;
    EXPECT_FALSE(ParseExact(c.image, &sound, &why)) << c.name;
    EXPECT_FALSE(why.empty()) << c.name;
  }
}

TEST(WavParse, DurationRoundsUp) {
  WavSound sound;
  std::string why;
  const std::vector<uint8_t> image = SimpleWav(8001);
  ASSERT_TRUE(ParseWav(image.data(), image.size(), &sound, &why));
  // 8001 frames at 8000 a second last 1000.125 ms.
  EXPECT_EQ(platform::detail::WavDurationMs(sound), 1001u);
}

// The headless backend: no device, every call recorded.
class HeadlessSound : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/casino-sound-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    setenv("CASINO_RECORD", (folder_ + "/record").c_str(), 1);
    // The list lives as long as the process; calls made by earlier tests would otherwise be
    // counted.
    platform::ClearRecordedSounds();
  }
  void TearDown() override {
    unsetenv("CASINO_RECORD");
    std::system(("rm -rf '" + folder_ + "'").c_str());
  }
  // A failed open ends only this helper, as ASSERT does in a void function, and the calling test
  // goes on with a failure noted. Empty contents skip the write, since data() may then be null.
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen((folder_ + "/" + name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  std::string folder_;
};

TEST_F(HeadlessSound, RecordsEveryCallAndReportsWhetherTheSoundIsPlayable) {
  ASSERT_EQ(platform::Backend(), platform::BackendKind::Headless);
  const std::vector<uint8_t> wav = SimpleWav(64);
  Write("Chip.wav", wav);
  Write("junk.wav", {'h', 'e', 'l', 'l', 'o'});
  const std::string chip = folder_ + "\\chip.WAV";  // found despite slash and case

  EXPECT_EQ(PlaySound(chip.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT), 1);
  EXPECT_EQ(PlaySound(wav.data(), nullptr, SND_MEMORY | SND_SYNC | SND_NODEFAULT), 1);
  EXPECT_EQ(PlaySound(nullptr, nullptr, SND_PURGE), 1);
  EXPECT_EQ(PlaySound((folder_ + "/none.wav").c_str(), nullptr, SND_FILENAME | SND_NODEFAULT), 0);
  EXPECT_EQ(PlaySound((folder_ + "/junk.wav").c_str(), nullptr, SND_FILENAME | SND_NODEFAULT), 0);
  // With "RIFX" in place of "RIFF" the span is 0, so the call is recorded as "memory:0" and
  // nothing past these 8 bytes is needed.
  const uint8_t notRiff[8] = {'R', 'I', 'F', 'X', 0, 0, 0, 0};
  EXPECT_EQ(PlaySound(notRiff, nullptr, SND_MEMORY | SND_ASYNC | SND_LOOP), 0);

  const std::string memory = "memory:" + std::to_string(wav.size());
  // Failed calls are listed too, in call order. SND_SYNC is 0, so it leaves no trace in the flags
  // of the second entry.
  const std::vector<std::pair<std::string, DWORD>> expected = {
      {chip, SND_FILENAME | SND_ASYNC | SND_NODEFAULT},
      {memory, SND_MEMORY | SND_NODEFAULT},
      {"", SND_PURGE},
      {folder_ + "/none.wav", SND_FILENAME | SND_NODEFAULT},
      {folder_ + "/junk.wav", SND_FILENAME | SND_NODEFAULT},
      {"memory:0", SND_MEMORY | SND_ASYNC | SND_LOOP},
  };
  const auto& recorded = platform::RecordedSounds();
  ASSERT_EQ(recorded.size(), expected.size());
  std::string lines;
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(recorded[i].sound, expected[i].first) << i;
    EXPECT_EQ(recorded[i].flags, expected[i].second) << i;
    lines += "sound\t" + expected[i].first + "\t" + std::to_string(expected[i].second) + "\n";
  }
  std::string file;
  ASSERT_TRUE(platform::ReadWholeFile(folder_ + "/record", &file));
  // The backslash of the given path is escaped in the record file.
  std::string escaped;
  // The list in memory holds the path unescaped, so the escaping is applied only to the lines
  // compared with the file.
  for (char c : lines) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  EXPECT_EQ(file, escaped);
}

// What PlaySound hands the backend's output: a recording output in its place.
class RecordingOutput : public platform::detail::SoundOutput {
 public:
  void StopSound() override { calls.push_back("stop"); }
  bool PlaySound(const WavSound& wav, bool loop, bool sync) override {
    // The byte count shows which samples arrived, and the suffixes show the mode, as in "play 64
    // loop".
    calls.push_back("play " + std::to_string(wav.sampleBytes) + (loop ? " loop" : "") +
                    (sync ? " sync" : ""));
    return accept;
  }
  platform::detail::MusicTrack* LoadMusic(const std::string&) override { return nullptr; }
  std::vector<std::string> calls;
  // What PlaySound returns; false stands for a device that refuses the sound.
  bool accept = true;
};

class SoundThroughOutput : public HeadlessSound {
 protected:
  void SetUp() override {
    HeadlessSound::SetUp();
    platform::detail::UseSoundOutput(&output_);
  }
  void TearDown() override {
    // The output is a member of this fixture, so it is withdrawn first; a later sound would
    // otherwise reach a destroyed object.
    platform::detail::UseSoundOutput(nullptr);
    HeadlessSound::TearDown();
  }
  RecordingOutput output_;
};

TEST_F(SoundThroughOutput, EveryCallStopsTheVoiceAndOnlyCheckedSoundsReachTheOutput) {
  const std::vector<uint8_t> wav = SimpleWav(64);
  Write("chip.wav", wav);
  Write("junk.wav", {'h', 'e', 'l', 'l', 'o'});
  const std::string chip = folder_ + "/chip.wav";
  // The sound is a path or an image in memory, depending on the flags. The calls are those
  // expected in order, the stop coming before any play.
  struct Case {
    const void* sound;
    DWORD flags;
    BOOL result;
    std::vector<std::string> calls;
  };
  // Named strings, because the cases keep their c_str() pointers until the loop ends.
  const std::string none = folder_ + "/none.wav", junk = folder_ + "/junk.wav";
  const Case cases[] = {
      {chip.c_str(), SND_FILENAME | SND_ASYNC, TRUE, {"stop", "play 64"}},
      {chip.c_str(), SND_FILENAME | SND_ASYNC | SND_LOOP, TRUE, {"stop", "play 64 loop"}},
      // A synchronous sound never loops: it would never return.
      {wav.data(), SND_MEMORY | SND_LOOP, TRUE, {"stop", "play 64 sync"}},
      {nullptr, SND_PURGE, TRUE, {"stop"}},
      {chip.c_str(), SND_FILENAME | SND_PURGE, TRUE, {"stop"}},
      {none.c_str(), SND_FILENAME | SND_ASYNC, FALSE, {"stop"}},
      {junk.c_str(), SND_FILENAME | SND_ASYNC, FALSE, {"stop"}},
  };
  for (const Case& c : cases) {
    output_.calls.clear();
    EXPECT_EQ(PlaySound(c.sound, nullptr, c.flags), c.result) << c.flags;
    EXPECT_EQ(output_.calls, c.calls) << c.flags;
  }
  // A sound the device refuses fails the call.
  output_.accept = false;
  EXPECT_EQ(PlaySound(chip.c_str(), nullptr, SND_FILENAME | SND_ASYNC), FALSE);
}

TEST(HeadlessSoundOutput, PlaysNothingAndTakesNoTime) {
  ASSERT_EQ(platform::Backend(), platform::BackendKind::Headless);
  platform::detail::SoundOutput& output = platform::detail::ActiveSoundOutput();
  // Ten seconds of sound, played synchronously, return at once.
  const std::vector<uint8_t> wav = SimpleWav(80000);
  WavSound sound;
  std::string why;
  ASSERT_TRUE(ParseWav(wav.data(), wav.size(), &sound, &why)) << why;
  const DWORD before = timeGetTime();
  EXPECT_TRUE(output.PlaySound(sound, false, true));
  // The bound lies well under the ten seconds the sound lasts, yet leaves a slow machine ample
  // time. Unsigned subtraction stays right if the clock wraps between the two readings.
  EXPECT_LT(timeGetTime() - before, 5000u);
  EXPECT_EQ(output.LoadMusic("any.mid"), nullptr);
}

}  // namespace
