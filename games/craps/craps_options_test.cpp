// The Craps options image: its seven little-endian words, their defaults and
// the file it is read from and written to.
#include "games/craps/craps_options.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "platform/platform_test_support.h"
#include "shell/frame/options.h"

namespace craps {
namespace {

TEST(CrapsOptions, DefaultsAndOffsets) {
  ResetCrapsOptions();
  EXPECT_TRUE(VoiceSamplesOn());
  EXPECT_FALSE(WorkingPlaceOn());
  EXPECT_FALSE(WorkingBuyOn());
  EXPECT_FALSE(WorkingComeOddsOn());
  EXPECT_FALSE(WorkingHardwaysOn());
  EXPECT_TRUE(ScrollerOn());
  EXPECT_TRUE(OnOffMarkerOn());

  SetCrapsOption(kCfgWorkingHardways, 1);
  SetCrapsOption(kCfgScroller, 0);
  EXPECT_EQ(crapsCfgImage[8], 1);
  EXPECT_EQ(crapsCfgImage[9], 0);
  EXPECT_EQ(crapsCfgImage[10], 0);
  SetCrapsOption(kCfgVoiceSamples, 0x0102);
  EXPECT_EQ(crapsCfgImage[0], 2);
  EXPECT_EQ(crapsCfgImage[1], 1);
  EXPECT_EQ(GetCrapsOption(13), 0);  // outside the image
  SetVoiceOption(0);
  EXPECT_EQ(GetVoiceOption(), 0);
  ResetCrapsOptions();
}

TEST(CrapsOptions, FileIsReadOverTheDefaults) {
  platform::ScopedWorkingFolder folder;
  // A short file sets only the options it holds.
  const uint8_t shortFile[4] = {0, 0, 1, 0};
  ASSERT_TRUE(WriteGameCfg(kCrapsCfgFile, shortFile, sizeof shortFile));
  ResetCrapsOptions();
  EXPECT_EQ(ReadGameCfg(kCrapsCfgFile, crapsCfgImage, kCrapsCfgBytes), 4);
  EXPECT_FALSE(VoiceSamplesOn());
  EXPECT_TRUE(WorkingPlaceOn());
  EXPECT_TRUE(ScrollerOn());
  EXPECT_TRUE(OnOffMarkerOn());
  ASSERT_TRUE(WriteGameCfg(kCrapsCfgFile, crapsCfgImage, kCrapsCfgBytes));
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(kCrapsCfgFile, &bytes));
  EXPECT_EQ(bytes.size(), 14u);
  ResetCrapsOptions();
}

}  // namespace
}  // namespace craps
