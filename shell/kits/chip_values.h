// The five chips of the table games, smallest first: their values in dollars,
// in the order of the chip buttons and of the sheets' chip pictures. The
// machines' Insert buttons take the same five amounts. And the coin values a
// machine plays at.
#pragma once

#include "shell/account/money.h"

namespace chips {

inline constexpr int kChipCount = 5;
inline constexpr int kChipValues[kChipCount] = {1, 5, 25, 100, 500};

// The value of chip i in cents.
constexpr Cents ChipCents(int i) { return Cents{kChipValues[i]} * 100; }

// A machine's coin values, smallest first: $0.25, $1 and $5.
inline constexpr int kCoinValueCount = 3;
inline constexpr Cents kCoinValueCents[kCoinValueCount] = {25, 100, 500};

}  // namespace chips
