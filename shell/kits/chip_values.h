// The five chips of the table games, smallest first: their values in dollars,
// in the order of the chip buttons and of the sheets' chip pictures.
#pragma once

namespace chips {

inline constexpr int kChipCount = 5;
inline constexpr int kChipValues[kChipCount] = {1, 5, 25, 100, 500};

}  // namespace chips
