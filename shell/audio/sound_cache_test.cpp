/*
 * Runs the sound cache against small files on disk and judges it by its inspection methods and the
 * recorded PlaySound calls. The fixture writes sixteen files, one more than the slots, so a test
 * can fill the cache and force an eviction without further setup. Each file carries its own tag
 * bytes, which tell whose image a returned pointer holds. Each test makes its own cache, so slots,
 * stamps and the use counter start afresh.
 */
#include "shell/audio/sound_cache.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_test_support.h"
#include "platform/sound_record.h"

namespace {

// A RIFF file image whose header spans exactly its bytes; `tag` makes each
// file's contents its own.
std::vector<uint8_t> WavFile(uint8_t tag) {
  std::vector<uint8_t> bytes = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', tag, tag};
  // The RIFF size field leaves out the first 8 bytes: 14 bytes in all give 6.
  bytes[4] = static_cast<uint8_t>(bytes.size() - 8);
  return bytes;
}

std::string Name(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "../wav/s%02d.wav", i);
  return name;
}

// <root>/game is the working folder; the sounds are in <root>/wav.
class SoundCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 16; ++i) Write(Name(i), WavFile(static_cast<uint8_t>(i)));
    platform::ClearRecordedSounds();
  }
  static void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // An empty vector may hand out a null pointer, so fwrite is skipped; the file is still
    // created, with length 0.
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  static bool Holds(const void* image, uint8_t tag) {
    const std::vector<uint8_t> expected = WavFile(tag);
    return image != nullptr && std::memcmp(image, expected.data(), expected.size()) == 0;
  }
  platform::ScopedWorkingFolder folder_{"game", {"wav"}};
  const std::string root_ = folder_.Root();
};

TEST_F(SoundCacheTest, KeepsImagesAndCountsEveryUse) {
  CSoundCache cache;
  EXPECT_EQ(cache.FindFreeSlot(), 0);
  const void* first = cache.Get(Name(3).c_str());
  ASSERT_TRUE(Holds(first, 3));
  EXPECT_EQ(cache.Size(0), WavFile(3).size());
  // A hit neither reads the file again nor moves the image.
  Write(Name(3), WavFile(99));
  EXPECT_EQ(cache.Get(Name(3).c_str()), first);
  EXPECT_TRUE(Holds(first, 3));
  // Two uses give a counter of 2, and the stamp is the value before the last increment, 1.
  EXPECT_EQ(cache.UseCounter(), 2u);
  EXPECT_EQ(cache.Stamp(0), 1);
  EXPECT_EQ(cache.FindSlot(Name(3).c_str()), 0);
  EXPECT_EQ(cache.FindFreeSlot(), 1);
}

TEST_F(SoundCacheTest, TheSixteenthSoundEvictsTheOneUsedLeastRecently) {
  {
    CSoundCache cache;
    for (int i = 0; i < 15; ++i) ASSERT_NE(cache.Get(Name(i).c_str()), nullptr) << i;
    EXPECT_EQ(cache.FindFreeSlot(), -1);
    // Slots 0 to 14 carry stamps 0 to 14, so slot 0 gives way and the newcomer takes it; the
    // others stay where they are.
    EXPECT_TRUE(Holds(cache.Get(Name(15).c_str()), 15));
    EXPECT_EQ(cache.FindSlot(Name(0).c_str()), -1);
    EXPECT_EQ(cache.FindSlot(Name(15).c_str()), 0);
    for (int i = 1; i < 15; ++i) EXPECT_EQ(cache.FindSlot(Name(i).c_str()), i);
  }
  {
    // Using the second again makes the third the oldest.
    CSoundCache cache;
    for (int i = 0; i < 15; ++i) ASSERT_NE(cache.Get(Name(i).c_str()), nullptr) << i;
    ASSERT_NE(cache.Get(Name(1).c_str()), nullptr);
    ASSERT_NE(cache.Get(Name(0).c_str()), nullptr);
    // The two hits raise slot 1 to stamp 15 and slot 0 to 16, which leaves slot 2 with the
    // smallest, 2.
    EXPECT_TRUE(Holds(cache.Get(Name(15).c_str()), 15));
    EXPECT_EQ(cache.FindSlot(Name(2).c_str()), -1);
    EXPECT_EQ(cache.FindSlot(Name(15).c_str()), 2);
    EXPECT_EQ(cache.FindSlot(Name(0).c_str()), 0);
    EXPECT_EQ(cache.FindSlot(Name(1).c_str()), 1);
    // And the next newcomer takes the slot of the one after it.
    ASSERT_NE(cache.Get("../WAV/S00.WAV"), nullptr);
    // This spelling differs from the cached name, so it misses, and slot 3 with stamp 3 gives way.
    EXPECT_EQ(cache.FindSlot("../WAV/S00.WAV"), 3);
  }
}

TEST_F(SoundCacheTest, WhatCannotBeHadTakesNoSlot) {
  Write("../wav/empty.wav", {});
  std::vector<uint8_t> claimsMore = WavFile(1);
  claimsMore[4] = 200;  // the header spans more than the file holds
  Write("../wav/short.wav", claimsMore);
  // 7 + 128 = 135 characters, where the longest name accepted has 127.
  const std::string longName = "../wav/" + std::string(CSoundCache::kNameBytes, 'x');
  const char* names[] = {"../wav/missing.wav", "../wav/empty.wav", "../wav/short.wav",
                         longName.c_str(), "../wav"};
  CSoundCache cache;
  for (const char* name : names) {
    EXPECT_EQ(cache.Get(name), nullptr) << name;
    EXPECT_EQ(cache.FindFreeSlot(), 0) << name;
    EXPECT_EQ(cache.FindSlot(name), -1) << name;
  }
  // A failed lookup is not a use: it neither counts nor leaves a stamp or a name behind.
  EXPECT_EQ(cache.UseCounter(), 0u);
  EXPECT_EQ(cache.Stamp(0), -1);
  EXPECT_EQ(cache.Name(0)[0], '\0');
}

TEST_F(SoundCacheTest, TwoSpellingsOfOnePathTakeTwoSlots) {
  CSoundCache cache;
  const void* lower = cache.Get("../wav/s04.wav");
  const void* upper = cache.Get("../wav/S04.WAV");
  ASSERT_TRUE(Holds(lower, 4));
  ASSERT_TRUE(Holds(upper, 4));
  EXPECT_NE(lower, upper);
  EXPECT_EQ(cache.FindSlot("../wav/S04.WAV"), 1);
  EXPECT_STREQ(cache.Name(1), "../wav/S04.WAV");
}

TEST_F(SoundCacheTest, EveryLookupFirstStopsWhatPlays) {
  CSoundCache cache;
  PlaySound(Name(7).c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
  cache.Get(Name(1).c_str());  // miss
  cache.Get(Name(1).c_str());  // hit
  cache.Get("../wav/missing.wav");
  const auto& sounds = platform::RecordedSounds();
  // One direct play and one purge for each of the three lookups; a null sound name is recorded as
  // an empty string.
  ASSERT_EQ(sounds.size(), 4u);
  EXPECT_EQ(sounds[0].sound, Name(7));
  for (size_t i = 1; i < sounds.size(); ++i) {
    EXPECT_EQ(sounds[i].sound, "") << i;
    EXPECT_EQ(sounds[i].flags, static_cast<DWORD>(SND_PURGE)) << i;
  }
}

TEST_F(SoundCacheTest, AReleasedSlotIsFreeAndTheDestructorFreesTheRest) {
  CSoundCache cache;
  for (int i = 0; i < 3; ++i) ASSERT_NE(cache.Get(Name(i).c_str()), nullptr);
  // Slots 0 and 2 stay loaded, so the destructor still has images to free on both sides of the
  // hole.
  cache.ReleaseSlot(1);
  EXPECT_EQ(cache.FindFreeSlot(), 1);
  EXPECT_EQ(cache.Stamp(1), -1);
  EXPECT_EQ(cache.FindSlot(Name(1).c_str()), -1);
  EXPECT_NE(cache.FindSlot(Name(2).c_str()), -1);
  // Leaks of the images left in place show under the address sanitizer.
}

}  // namespace
