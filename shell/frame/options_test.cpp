/*
 * Runs the option files' readers and writers against real files in a working folder of its own and
 * compares the results word by word or byte by byte. Images and structs are filled beforehand with
 * values that are not defaults, so a field the code fails to set shows up. The tests cover
 * missing, short, overlong and differently cased files as well as the plain round trip.
 */
#include "shell/frame/options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_test_support.h"

namespace {

// <root>/games/craps is the working folder, so "..\..\Casino.cfg" is
// <root>/Casino.cfg.
class OptionsTest : public ::testing::Test {
 protected:
  // Each word differs from its default (1, 1, 1, 1, 0), so a load that left casinoCfg alone would
  // fail the checks.
  void SetUp() override {
    casinoCfg = CasinoCfg{0, 0, 0, 0, 7};
    configsLoaded = false;
  }
  // The ASSERT leaves only this helper; the calling test runs on. An empty vector still creates
  // the file, with length 0.
  void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  // A file that cannot be read gives an empty vector, just as an empty file does.
  std::vector<uint8_t> Read(const std::string& path) {
    std::string contents;
    if (!platform::ReadWholeFile(path, &contents)) return {};
    return std::vector<uint8_t>(contents.begin(), contents.end());
  }
  // Must stay declared before root_, whose initialiser calls it: members are initialised in order
  // of declaration.
  platform::ScopedWorkingFolder folder_{"games/craps"};
  const std::string root_ = folder_.Root();
};

// Craps's 14-byte record: seven u16 words, 1, 0, 0, 0, 0, 1, 1.
const std::vector<uint8_t> kCrapsDefaults = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0};

TEST_F(OptionsTest, WithoutFilesEverythingTakesItsDefaultsAndNothingIsCreated) {
  // 0xEE occurs nowhere in the defaults, so a byte left unset is seen.
  std::vector<uint8_t> image(14, 0xEE);
  EXPECT_EQ(LoadConfigs("Craps.cfg", image.data(), kCrapsDefaults.data(), image.size()), -1);
  EXPECT_TRUE(configsLoaded);
  EXPECT_EQ(casinoCfg.maximised, 1);
  EXPECT_EQ(casinoCfg.animations, 1);
  EXPECT_EQ(casinoCfg.soundEffects, 1);
  EXPECT_EQ(casinoCfg.midiMusic, 1);
  EXPECT_EQ(casinoCfg.fifth, 0);
  EXPECT_EQ(image, kCrapsDefaults);
  struct stat info;
  EXPECT_NE(stat((root_ + "/Casino.cfg").c_str(), &info), 0);
  EXPECT_NE(stat("Craps.cfg", &info), 0);
}

TEST_F(OptionsTest, AShortSharedFileChangesOnlyTheWordsItHolds) {
  // Four bytes cover the first two words. The other three must come out as 1, 1, 0 and not as the
  // 9s below, which proves that the defaults are set before the read.
  Write(root_ + "/Casino.cfg", {0, 0, 0, 0});
  CasinoCfg cfg{9, 9, 9, 9, 9};
  EXPECT_EQ(ReadCasinoCfg(&cfg), 1);
  EXPECT_EQ(cfg.maximised, 0);
  EXPECT_EQ(cfg.animations, 0);
  EXPECT_EQ(cfg.soundEffects, 1);
  EXPECT_EQ(cfg.midiMusic, 1);
  EXPECT_EQ(cfg.fifth, 0);
}

TEST_F(OptionsTest, TheSharedFileIsTenLittleEndianBytesFoundWhateverItsCase) {
  // All ten bytes differ, so swapped bytes or words would show: 0x0102 goes out as 2, 1.
  const CasinoCfg cfg{0x0102, 0x0304, 0x0506, 0x0708, 0x090A};
  EXPECT_EQ(WriteCasinoCfg(&cfg), 1);
  const std::vector<uint8_t> expected = {2, 1, 4, 3, 6, 5, 8, 7, 10, 9};
  EXPECT_EQ(Read(root_ + "/Casino.cfg"), expected);

  ASSERT_EQ(rename((root_ + "/Casino.cfg").c_str(), (root_ + "/CASINO.CFG").c_str()), 0);
  CasinoCfg back;
  EXPECT_EQ(ReadCasinoCfg(&back), 1);
  EXPECT_EQ(back.maximised, 0x0102);
  EXPECT_EQ(back.fifth, 0x090A);
  // Written again, it replaces the file that is there rather than adding one.
  const CasinoCfg defaults;
  EXPECT_EQ(WriteCasinoCfg(&defaults), 1);
  EXPECT_EQ(Read(root_ + "/CASINO.CFG"), (std::vector<uint8_t>{1, 0, 1, 0, 1, 0, 1, 0, 0, 0}));
  struct stat info;
  EXPECT_NE(stat((root_ + "/Casino.cfg").c_str(), &info), 0);
}

TEST_F(OptionsTest, AGameFileIsReadOverItsDefaultsUpToTheImageSize) {
  // With odd length the 7 replaces only the low byte of the second word. The longest file has 17
  // bytes: 14 are read, the 8 being the last, and the 7s are left.
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    int read;
    std::vector<uint8_t> image;
  } cases[] = {
      {"two bytes holding 0", {0, 0}, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0}},
      {"odd length", {5, 6, 7}, 3, {5, 6, 7, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0}},
      {"empty", {}, 0, kCrapsDefaults},
      {"longer than the image",
       {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 8, 7, 7, 7},
       14,
       {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 8}},
  };
  for (const Case& c : cases) {
    Write("Craps.cfg", c.file);
    std::vector<uint8_t> image(14, 0xEE);
    EXPECT_EQ(LoadConfigs("Craps.cfg", image.data(), kCrapsDefaults.data(), image.size()), c.read)
        << c.name;
    EXPECT_EQ(image, c.image) << c.name;
  }
}

TEST_F(OptionsTest, AGameFileIsWrittenWholeAndAMissingFolderIsSkipped) {
  std::vector<uint8_t> image = kCrapsDefaults;
  image[0] = 0;
  EXPECT_TRUE(WriteGameCfg("Craps.cfg", image.data(), image.size()));
  EXPECT_EQ(Read("Craps.cfg"), image);
  // The folder does not exist, and the write must report that instead of creating it.
  EXPECT_FALSE(WriteGameCfg("nowhere\\Craps.cfg", image.data(), image.size()));
  std::vector<uint8_t> back(14, 0xEE);
  EXPECT_EQ(ReadGameCfg("CRAPS.CFG", back.data(), back.size()), 14);
  EXPECT_EQ(back, image);
}

}  // namespace
