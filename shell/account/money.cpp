// Whole-cent amounts: parsing, formatting and conversion from dollars.
#include "shell/account/money.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Reads whole dollars, then an optional point and decimals, and writes *out only when the entire
// text was used.
bool ParseCents(std::string_view text, Cents* out) {
  size_t i = 0;
  Cents whole = 0;
  size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
    whole = whole * 10 + (text[i] - '0');
    // Checked after each digit, so whole stays small enough never to overflow, however long the
    // text. It lets 1000000000 through with any cents; the final range check refuses
    // 1000000000.01.
    if (whole > kMaxAmountCents / 100) return false;
  }
  if (digits == 0) return false;
  Cents frac = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (int k = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++k) {
      // The first decimal counts tens of cents and the second single cents, so "12.5" adds 50.
      // Later ones may only be zeros.
      if (k < 2) {
        frac += (text[i] - '0') * (k == 0 ? 10 : 1);
      } else if (text[i] != '0') {
        return false;
      }
    }
  }
  // Anything left over, such as a space, a sign or an exponent, refuses the text.
  if (i != text.size()) return false;
  const Cents value = whole * 100 + frac;
  if (value <= 0 || value > kMaxAmountCents) return false;
  *out = value;
  return true;
}

std::string FormatCents2(Cents cents) {
  char buf[40];
  // Negated as unsigned, since the lowest Cents value has no positive counterpart in the signed
  // type.
  const unsigned long long a = cents < 0 ? 0ULL - static_cast<unsigned long long>(cents)
                                         : static_cast<unsigned long long>(cents);
  std::snprintf(buf, sizeof buf, "%s%llu.%02llu", cents < 0 ? "-" : "", a / 100, a % 100);
  return buf;
}

bool ReadSavedMoney(double dollars, SavedMoneyType stored, MoneySign sign, Cents maxCents,
                    Cents* out) {
  if (!std::isfinite(dollars) || maxCents < 0) return false;
  // Bounded before rounding, so llround cannot overflow.
  if (std::fabs(dollars) * 100.0 > static_cast<double>(maxCents) + 0.5) return false;
  const Cents cents = std::llround(dollars * 100.0);
  // The bound above leaves half a cent of room, so an amount may still round to one cent past
  // maxCents.
  if (cents > maxCents || cents < -maxCents) return false;
  if (sign == MoneySign::kNonNegative && cents < 0) return false;
  double twoSteps = 0;
  // Zero has no usable exponent for ilogb, so twoSteps stays 0 and the fixed slack alone decides.
  if (cents != 0) {
    const int digits = stored == SavedMoneyType::kFloat32 ? 24 : 53;
    // For a float near 12.34 this is 2 * 2^(3-23), about 0.0000019, so kSavedMoneySlack applies;
    // at 32768 it is 2^-7, about 0.0078, and the amount is refused.
    twoSteps = 2 * std::ldexp(1.0, std::ilogb(Dollars(cents)) - (digits - 1));
    if (twoSteps >= 0.005) return false;
  }
  if (std::fabs(dollars - Dollars(cents)) > std::max(twoSteps, kSavedMoneySlack)) return false;
  *out = cents;
  return true;
}

double BalanceOnItsCent(double dollars) {
  Cents cents = 0;
  return ReadSavedMoney(dollars, SavedMoneyType::kFloat64, MoneySign::kNonNegative,
                        kMaxBalanceCents, &cents)
             ? Dollars(cents)
             : dollars;
}

bool ReadExactBalance(double dollars, Cents* out) {
  // Bounded first, so llround cannot overflow. Dollars(cents) lies within half
  // a unit in the last place of its amount, so times 100 it rounds back to
  // its cent; any other double misses the cent it rounds to.
  if (!(dollars >= 0 && dollars <= Dollars(kMaxBalanceCents))) return false;
  const Cents cents = std::llround(dollars * 100.0);
  if (cents > kMaxBalanceCents || Dollars(cents) != dollars) return false;
  *out = cents;
  return true;
}

Cents CentsFromDollars(double dollars) {
  if (!std::isfinite(dollars)) return 0;
  const double c = dollars * 100.0;
  // Clamped before rounding, because llround has no defined result for values outside its range.
  if (c > 1e15) return static_cast<Cents>(1e15);
  if (c < -1e15) return static_cast<Cents>(-1e15);
  return std::llround(c);
}
