// The reel strip, the pay rules and the reading of a spin's bet.
#include "games/slot/slot_rules.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <system_error>

#include "shell/frame/app_setup.h"

namespace slot {

namespace {

bool IsTwoToFour(int32_t symbol) { return symbol >= 2 && symbol <= 4; }

// The whole text as one number, as "%lf" reads it; false when nothing
// converts or anything is left over. A value beyond a double's range comes
// out as nan, which no bound accepts.
bool ConvertNumber(std::string_view text, double* out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, *out);
  if (ptr != end || text.empty()) return false;
  if (ec == std::errc::result_out_of_range) *out = std::nan("");
  return ec == std::errc() || ec == std::errc::result_out_of_range;
}

// value x scale when that is a whole number (to within rounding of the
// decimal text), else false.
bool WholeUnits(double value, double scale, int64_t* out) {
  const double scaled = value * scale;
  const double rounded = std::round(scaled);
  if (std::fabs(scaled - rounded) > 1e-6) return false;
  *out = static_cast<int64_t>(rounded);
  return true;
}

}  // namespace

int32_t SlotWinCode(int32_t a, int32_t b, int32_t c) {
  if (a == b && b == c && a >= 1 && a <= kTopSymbol) {
    // Three 6 is code 1, three 1 code 6.
    return kTopSymbol + 1 - a;
  }
  if (IsTwoToFour(a) && IsTwoToFour(b) && IsTwoToFour(c)) return kMixedTwoToFour;
  const int ones = (a == 1) + (b == 1) + (c == 1);
  if (ones == 2) return kTwoOnes;
  if (ones == 1) return kOneOne;
  return kNoWin;
}

int32_t SlotPayCoins(int32_t code, int32_t wholeCoins) {
  if (code < 0 || code >= kWinCodes || wholeCoins < 1 || wholeCoins > kMaxCoins) return 0;
  return SlotPayTable[code][wholeCoins - 1];
}

SlotSpin SpinAt(int32_t s1, int32_t s2, int32_t s3, int32_t wholeCoins) {
  SlotSpin spin;
  spin.stops[0] = s1;
  spin.stops[1] = s2;
  spin.stops[2] = s3;
  for (int32_t stop : spin.stops) {
    if (stop < 0 || stop >= kStops) return SlotSpin{};
  }
  spin.code = SlotWinCode(ReelStrip[s1], ReelStrip[s2], ReelStrip[s3]);
  spin.winCoins = SlotPayCoins(spin.code, wholeCoins);
  return spin;
}

SlotSpin SpinReels(int32_t wholeCoins) {
  const int32_t s1 = Random() % kStops;
  const int32_t s2 = Random() % kStops;
  const int32_t s3 = Random() % kStops;
  return SpinAt(s1, s2, s3, wholeCoins);
}

SlotBetError ParseSlotBet(const char* text, SlotBet* bet) {
  if (!text) return SlotBetError::kNotNumbers;
  const std::string_view all(text);
  const size_t comma = all.find(',');
  if (comma == std::string_view::npos) return SlotBetError::kNotNumbers;
  double coins = 0;
  double value = 0;
  if (!ConvertNumber(all.substr(0, comma), &coins) ||
      !ConvertNumber(all.substr(comma + 1), &value)) {
    return SlotBetError::kNotNumbers;
  }
  // Comparisons with nan are false, so nan and the infinities fall out here.
  if (!(coins >= 1 && coins <= kMaxCoins) || !(value >= 0.25 && value <= 5)) {
    return SlotBetError::kOutOfBounds;
  }
  SlotBet read;
  if (!WholeUnits(coins, kMicroPerCoin, &read.microCoins) ||
      !WholeUnits(value, 100, &read.coinValue)) {
    return SlotBetError::kOutOfBounds;
  }
  const int64_t microStake = read.microCoins * read.coinValue;
  if (microStake % kMicroPerCoin != 0) return SlotBetError::kOutOfBounds;
  read.stake = microStake / kMicroPerCoin;
  read.wholeCoins = static_cast<int32_t>(read.microCoins / kMicroPerCoin);
  *bet = read;
  return SlotBetError::kNone;
}

Cents SpinNet(const SlotBet& bet, int32_t winCoins) {
  return static_cast<Cents>(winCoins) * bet.coinValue - bet.stake;
}

}  // namespace slot
