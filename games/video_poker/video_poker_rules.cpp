// Hand evaluation, pay table and amount checks of Jacks or Better.
#include "games/video_poker/video_poker_rules.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace video_poker {

namespace {

constexpr int32_t kAce = 1;
constexpr int32_t kTen = 10;
constexpr int32_t kJack = 11;

bool IsStraight(const int32_t (&v)[kHandCards]) {
  bool consecutive = true;
  for (int i = 1; i < kHandCards; ++i) consecutive = consecutive && v[i] == v[i - 1] + 1;
  // Ten to ace: the ace sorts first, the other four follow from the ten.
  const bool aceHigh =
      v[0] == kAce && v[1] == kTen && v[2] == kTen + 1 && v[3] == kTen + 2 && v[4] == kTen + 3;
  return consecutive || aceHigh;
}

// The whole text as a double, as "%lf" writes it; false when any of it is
// left over or nothing converts. A number too large or too small for a
// double comes out as nan, which no range check accepts.
bool ConvertNumber(const char* text, double* out) {
  if (!text) return false;
  const char* end = text + std::strlen(text);
  const auto [ptr, ec] = std::from_chars(text, end, *out);
  if (ptr != end) return false;
  if (ec == std::errc::result_out_of_range) *out = std::nan("");
  return ec == std::errc() || ec == std::errc::result_out_of_range;
}

}  // namespace

int32_t EvaluatePokerHand(const Card (&cards)[kHandCards]) {
  int32_t v[kHandCards];
  for (int i = 0; i < kHandCards; ++i) v[i] = cards[i].value;
  // Insertion sort by value, ascending.
  for (int i = 1; i < kHandCards; ++i) {
    const int32_t x = v[i];
    int j = i;
    for (; j > 0 && v[j - 1] > x; --j) v[j] = v[j - 1];
    v[j] = x;
  }
  if (v[0] == v[3] || v[1] == v[4]) return kFourOfAKind;

  bool oneSuit = true;
  for (int i = 1; i < kHandCards; ++i) oneSuit = oneSuit && cards[i].suit == cards[0].suit;
  const bool straight = IsStraight(v);
  if (oneSuit) {
    if (!straight) return kFlush;
    return v[0] == kAce && v[1] == kTen ? kRoyalFlush : kStraightFlush;
  }
  if (straight) return kStraight;

  if (v[0] == v[2] || v[1] == v[3] || v[2] == v[4]) {
    const bool pairBelow = v[0] == v[1] && v[2] != v[1];
    const bool pairAbove = v[3] == v[4] && v[2] != v[3];
    return pairBelow || pairAbove ? kFullHouse : kThreeOfAKind;
  }
  int pairs = 0;
  int32_t pairValue = 0;
  for (int i = 1; i < kHandCards; ++i) {
    if (v[i] == v[i - 1]) {
      ++pairs;
      pairValue = v[i];
    }
  }
  if (pairs == 2) return kTwoPair;
  if (pairs == 1 && (pairValue >= kJack || pairValue == kAce)) return kJacksOrBetter;
  return kNothing;
}

int32_t EvaluatePokerHand(const HeldCard (&cards)[kHandCards]) {
  Card hand[kHandCards];
  for (int i = 0; i < kHandCards; ++i) hand[i] = cards[i].card;
  return EvaluatePokerHand(hand);
}

int32_t PaidCoins(int32_t coins, int32_t handClass) {
  if (coins < 1 || coins > kMaxCoins || handClass < 0 || handClass >= kHandClasses) return 0;
  return VideoPokerPayTable[coins - 1][handClass];
}

bool IsCoinValue(Cents value) { return value == 25 || value == 100 || value == 500; }

AmountError ParseBetCoins(const char* text, int32_t* coins) {
  double number = 0;
  if (!ConvertNumber(text, &number)) return AmountError::kNotANumber;
  // Comparisons with nan are false, so nan and the infinities fall out here.
  if (!(number >= 1 && number <= kMaxCoins) || number != std::floor(number)) {
    return AmountError::kOutOfRange;
  }
  *coins = static_cast<int32_t>(number);
  return AmountError::kNone;
}

AmountError ParseCoinValue(const char* text, Cents* value) {
  double number = 0;
  if (!ConvertNumber(text, &number)) return AmountError::kNotANumber;
  // Compared as exact doubles: each of the three is exact in binary.
  if (number == 0.25) {
    *value = 25;
  } else if (number == 1.0) {
    *value = 100;
  } else if (number == 5.0) {
    *value = 500;
  } else {
    return AmountError::kOutOfRange;
  }
  return AmountError::kNone;
}

}  // namespace video_poker
