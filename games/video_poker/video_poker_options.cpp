/*
 * Converts the coin value between cents and the options image's little-endian double of dollars;
 * decoding turns whatever is not exactly 0.25 or 5, NaN included, into 100 cents.
 */
#include "games/video_poker/video_poker_options.h"

#include "shell/record/little_endian.h"

namespace video_poker {

uint8_t videoPokerCfgImage[kVideoPokerCfgBytes] = {};
const uint8_t kVideoPokerCfgDefaults[kVideoPokerCfgBytes] = {};

Cents DecodeCoinValue(const uint8_t (&image)[kVideoPokerCfgBytes]) {
  const double dollars = GetF64(image);
  if (dollars == 0.25) return 25;
  if (dollars == 5.0) return 500;
  return 100;
}

void EncodeCoinValue(Cents coinValue, uint8_t (&image)[kVideoPokerCfgBytes]) {
  PutF64(image, Dollars(coinValue));
}

}  // namespace video_poker
