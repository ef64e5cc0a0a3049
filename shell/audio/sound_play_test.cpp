// Which sounds play under the two sound switches, from memory or from the
// file, and the stop request.
#include "shell/audio/sound_play.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sound_record.h"
#include "platform/platform_test_support.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/options.h"

namespace {

// A plain global lets the two captureless lambdas in SetUp serve as the option's function
// pointers.
int voiceOn = 1;

class SoundPlayTest : public ::testing::Test {
 protected:
  // Sets the globals anew, since tests change them: one clears voiceOption, another sets
  // platformId to 0.
  void SetUp() override {
    // The size field 6 is 14 - 8. A play from memory is recorded as "memory:14", after the length
    // of this image.
    const unsigned char wav[] = {'R', 'I', 'F', 'F', 6, 0, 0, 0, 'W', 'A', 'V', 'E', 1, 2};
    FILE* f = std::fopen("../wav/bet.wav", "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(wav, 1, sizeof wav, f);
    std::fclose(f);
    voiceOption.get = [] { return voiceOn; };
    voiceOption.set = [](int on) { voiceOn = on; };
    // Any value but 0 lets sounds play from memory.
    systemInfo.platformId = 2;
    casinoCfg = CasinoCfg{};
    voiceOn = 1;
    platform::ClearRecordedSounds();
  }
  // What reached the sound device, without the cache's own stop requests.
  static std::vector<platform::RecordedSound> Played() {
    std::vector<platform::RecordedSound> played;
    for (const auto& s : platform::RecordedSounds()) {
      // The cache purges on every lookup, hit or miss. The filter also hides the purge that ends a
      // stop request, so the tests of stopping read the raw record instead.
      if (!(s.sound.empty() && s.flags == SND_PURGE)) played.push_back(s);
    }
    return played;
  }
  platform::ScopedWorkingFolder folder_{"game", {"wav"}};
};

TEST_F(SoundPlayTest, KindsAgainstTheTwoOptions) {
  struct Case {
    int kind;
    uint16_t effects;
    int voice;
    bool plays;
  };
  // Each switch is tried on while the other is off, so a kind that followed the wrong one would
  // fail. The -1 stands for a kind outside the enum, which plays regardless.
  const Case cases[] = {
      {kSoundEffect, 1, 0, true}, {kSoundEffect, 0, 1, false}, {kSoundVoice, 0, 1, true},
      {kSoundVoice, 1, 0, false}, {kSoundAlways, 0, 0, true},  {-1, 0, 0, true},
  };
  for (const Case& c : cases) {
    casinoCfg.soundEffects = c.effects;
    voiceOn = c.voice;
    platform::ClearRecordedSounds();
    PlaySoundFile("../wav/bet.wav", 0, c.kind);
    const auto played = Played();
    ASSERT_EQ(played.size(), c.plays ? 1u : 0u) << "kind " << c.kind;
    if (c.plays) {
      EXPECT_EQ(played[0].sound, "memory:14");
      EXPECT_EQ(played[0].flags, DWORD{SND_MEMORY | SND_ASYNC | SND_NODEFAULT});
    }
  }
}

TEST_F(SoundPlayTest, PlaysFromTheFileWhenMemoryCannotServe) {
  PlaySoundFile("../wav/none.wav", 1, kSoundEffect);  // the cache gives nothing
  systemInfo.platformId = 0;                          // the host without memory sounds
  PlaySoundFile("../wav/bet.wav", 0, kSoundEffect);
  const auto played = Played();
  // Falling back to the file keeps the caller's timing: the first call asked to wait, the second
  // did not.
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].sound, "../wav/none.wav");
  EXPECT_EQ(played[0].flags, DWORD{SND_FILENAME | SND_SYNC | SND_NODEFAULT});
  EXPECT_EQ(played[1].sound, "../wav/bet.wav");
  EXPECT_EQ(played[1].flags, DWORD{SND_FILENAME | SND_ASYNC | SND_NODEFAULT});
}

TEST_F(SoundPlayTest, AMissingNameStopsAllSoundUnlessItsKindIsOff) {
  PlaySoundFile(nullptr, 0, kSoundEffect);
  PlaySoundFile("", 0, kSoundAlways);
  const auto& played = platform::RecordedSounds();
  // Each stop leaves two records, the stop file played synchronously and then a purge, so two
  // calls give four, with the stop files at 0 and 2.
  ASSERT_EQ(played.size(), 4u);
  for (int i : {0, 2}) {
    EXPECT_EQ(played[i].sound, kStopSoundFile);
    // SND_SYNC is 0 and cannot be tested as a bit; it shows as the absence of SND_ASYNC.
    EXPECT_EQ(played[i].flags & (SND_ASYNC | SND_MEMORY), 0u);
    EXPECT_EQ(played[i + 1].sound, "");
    EXPECT_EQ(played[i + 1].flags, DWORD{SND_PURGE});
  }
  platform::ClearRecordedSounds();
  // With its switch off a stop request is dropped too, because KindOn is asked before the name is
  // looked at.
  voiceOn = 0;
  PlaySoundFile(nullptr, 0, kSoundVoice);
  EXPECT_TRUE(platform::RecordedSounds().empty());
}

TEST_F(SoundPlayTest, MachineEffectsLoopOnAskingAndFollowTheEffectsSwitchOnly) {
  voiceOn = 0;
  PlayEffectSound("../wav/bet.wav", true);
  PlayEffectSound("../wav/bet.wav", true, true);  // a loop never waits
  PlayEffectSound("../wav/bet.wav", false, true);
  PlayEffectSound("../wav/bet.wav");
  auto played = Played();
  ASSERT_EQ(played.size(), 4u);
  EXPECT_EQ(played[0].sound, "memory:14");
  EXPECT_EQ(played[0].flags, DWORD{SND_MEMORY | SND_ASYNC | SND_LOOP | SND_NODEFAULT});
  EXPECT_EQ(played[1].flags, played[0].flags);
  EXPECT_EQ(played[2].flags, DWORD{SND_MEMORY | SND_SYNC | SND_NODEFAULT});
  EXPECT_EQ(played[3].flags, DWORD{SND_MEMORY | SND_ASYNC | SND_NODEFAULT});

  platform::ClearRecordedSounds();
  PlayEffectSound(nullptr);  // stops the loop
  ASSERT_EQ(platform::RecordedSounds().size(), 2u);
  EXPECT_EQ(platform::RecordedSounds()[0].sound, kStopSoundFile);

  platform::ClearRecordedSounds();
  casinoCfg.soundEffects = 0;
  voiceOn = 1;
  // The voice switch is on here, yet neither the loop nor the stop request gets through: only the
  // effects switch counts.
  PlayEffectSound("../wav/bet.wav", true);
  PlayEffectSound(nullptr);
  EXPECT_TRUE(platform::RecordedSounds().empty());
}

TEST_F(SoundPlayTest, MuteKeepsBothOptionsAndRestorePutsThemBack) {
  casinoCfg.soundEffects = 1;
  // Voice starts off, so restoring has to give 0 back rather than switch both options on.
  voiceOn = 0;
  MuteSoundOptions();
  EXPECT_EQ(casinoCfg.soundEffects, 0);
  EXPECT_EQ(voiceOn, 0);
  PlaySoundFile("../wav/bet.wav", 0, kSoundEffect);
  EXPECT_TRUE(Played().empty());
  RestoreSoundOptions();
  EXPECT_EQ(casinoCfg.soundEffects, 1);
  EXPECT_EQ(voiceOn, 0);

  voiceOption = VoiceOption{};  // a game without voice samples
  PlaySoundFile("../wav/bet.wav", 0, kSoundVoice);
  EXPECT_TRUE(Played().empty());
  // With neither getter nor setter, muting keeps 0 for the voice, and both calls skip the null
  // setter.
  MuteSoundOptions();
  RestoreSoundOptions();
}

}  // namespace
