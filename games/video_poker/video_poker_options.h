// "VPoker.cfg", the machine's own options file: one little-endian 8-byte
// double, the coin value in dollars. It is read over a zeroed image, so a
// missing or short file gives what its bytes and zeros make; a value that is
// not exactly 0.25, 1 or 5 becomes 1.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/account/money.h"

namespace video_poker {

inline constexpr size_t kVideoPokerCfgBytes = 8;
// The image the set-up reads the file into and the shut-down writes.
extern uint8_t videoPokerCfgImage[kVideoPokerCfgBytes];
extern const uint8_t kVideoPokerCfgDefaults[kVideoPokerCfgBytes];

// The coin value the image holds, in cents: 25, 100 or 500.
Cents DecodeCoinValue(const uint8_t (&image)[kVideoPokerCfgBytes]);
void EncodeCoinValue(Cents coinValue, uint8_t (&image)[kVideoPokerCfgBytes]);

}  // namespace video_poker
