// The coin value of "VPoker.cfg": the three values the machine plays, any
// other image (a missing or short file reads as zeros) the $1 machine.
#include "games/video_poker/video_poker_options.h"

#include <gtest/gtest.h>

#include <cstring>

#include "shell/record/little_endian.h"

namespace video_poker {
namespace {

TEST(VideoPokerOptionsTest, CoinValueOfTheFileImage) {
  struct Case {
    double stored;
    Cents coinValue;
  };
  const Case cases[] = {{0.25, 25}, {1.0, 100},  {5.0, 500},  {0.5, 100},
                        {0.0, 100}, {-5.0, 100}, {25.0, 100}, {5.0000001, 100}};
  for (const Case& c : cases) {
    uint8_t image[kVideoPokerCfgBytes] = {};
    PutF64(image, c.stored);
    EXPECT_EQ(DecodeCoinValue(image), c.coinValue) << c.stored;
  }
  // A short file: its bytes followed by zeros.
  uint8_t image[kVideoPokerCfgBytes] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x14, 0x00};
  EXPECT_EQ(DecodeCoinValue(image), 100);
  const uint8_t nan[kVideoPokerCfgBytes] = {0, 0, 0, 0, 0, 0, 0xF8, 0x7F};
  std::memcpy(image, nan, sizeof image);
  EXPECT_EQ(DecodeCoinValue(image), 100);
}

TEST(VideoPokerOptionsTest, TheWrittenImageIsTheLittleEndianDouble) {
  uint8_t image[kVideoPokerCfgBytes] = {};
  EncodeCoinValue(500, image);
  const uint8_t five[kVideoPokerCfgBytes] = {0, 0, 0, 0, 0, 0, 0x14, 0x40};
  EXPECT_EQ(std::memcmp(image, five, sizeof five), 0);
  EncodeCoinValue(25, image);
  EXPECT_EQ(DecodeCoinValue(image), 25);
}

}  // namespace
}  // namespace video_poker
