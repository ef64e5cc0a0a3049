// The credit meter's operations and its pseudo presses.
#include "games/video_poker/video_poker_meters.h"

#include <algorithm>
#include <cmath>

#include "games/video_poker/video_poker_rules.h"
#include "shell/restore/playback.h"

namespace video_poker {

namespace {
// Encoder and decoder must share this span: the decoder refuses a step that lies this much or more
// above kLoggedValueStep.
constexpr int64_t kLowSpan = int64_t{1} << 30;
}  // namespace

Cents BetAmount(const CreditMeters& m, Cents coinValue) { return m.betCoins * coinValue; }

Cents MetersTotal(const CreditMeters& m, Cents coinValue) {
  return m.balance + m.credits + BetAmount(m, coinValue);
}

bool InsertMoney(CreditMeters* m, Cents amount) {
  if (amount < 0 || amount > m->balance) return false;
  m->balance -= amount;
  m->credits += amount;
  return true;
}

void CashOut(CreditMeters* m) {
  m->balance += m->credits;
  m->credits = 0;
}

int32_t AddCoins(CreditMeters* m, int32_t n, Cents coinValue) {
  if (n <= 0 || coinValue <= 0) return 0;
  // With 3 coins bet and 5 asked, n becomes 2; with five already bet it becomes 0, so neither
  // meter changes.
  n = std::min(n, kMaxCoins - m->betCoins);
  while (n > 0 && n * coinValue > m->credits) --n;
  if (n <= 0) return 0;
  m->betCoins += n;
  m->credits -= n * coinValue;
  return n;
}

bool BetAgain(CreditMeters* m, int32_t coins, Cents coinValue) {
  if (coins < 1 || coins > kMaxCoins || coinValue <= 0) return false;
  // Counted in a local, as if the old bet had been returned, so a refusal leaves the meters
  // untouched. With 300 in credits and 2 coins at 100 this is 500, enough for five coins.
  const Cents credits = m->credits + BetAmount(*m, coinValue);
  if (coins * coinValue > credits) return false;
  m->credits = credits - coins * coinValue;
  m->betCoins = coins;
  return true;
}

void ReturnBet(CreditMeters* m, Cents coinValue) {
  m->credits += BetAmount(*m, coinValue);
  m->betCoins = 0;
}

void TakeDraw(CreditMeters* m, Cents won, Cents moneyLeft) {
  // The credits must be settled first, since the balance is the remainder. Credits 2000, won 3500
  // and 13000 left give 5500 and 7500; with nothing won and 1000 left they give 1000 and 0.
  m->credits = std::min(m->credits + won, moneyLeft);
  m->balance = moneyLeft - m->credits;
}

BetButtonStates BetButtonsFor(const CreditMeters& m, Cents coinValue) {
  BetButtonStates b;
  b.deal = m.betCoins > 0;
  if (m.credits > 0) {
    b.cashOut = true;
    const bool coinPaid = m.betCoins < kMaxCoins && m.credits >= coinValue;
    b.betOne = coinPaid;
    // Bet max is offered whenever one more coin is paid for: it bets as many
    // as the credits pay for and deals.
    b.betMax = coinPaid;
  }
  return b;
}

LoggedAmount EncodeLoggedAmount(int64_t units, int64_t unitsPerValue) {
  return LoggedAmount{
      static_cast<int32_t>(kLoggedValueStep + units % kLowSpan),
      static_cast<float>(static_cast<double>(units) / static_cast<double>(unitsPerValue))};
}

bool DecodeLoggedAmount(int32_t step, float value, int64_t unitsPerValue, int64_t maxUnits,
                        int64_t* units) {
  const int64_t low = int64_t{step} - kLoggedValueStep;
  if (low < 0 || low >= kLowSpan || !std::isfinite(value) || value < 0) return false;
  const double approx = static_cast<double>(value) * static_cast<double>(unitsPerValue);
  // Bounds the estimate before it is rounded to an integer. The extra span leaves room for a float
  // that was rounded up past maxUnits.
  if (approx > static_cast<double>(maxUnits) + kLowSpan) return false;
  // Taking off the exact low part leaves nearly a whole number of spans. For 12345678901 cents low
  // is 534518837, the float gives about 12345679200, and the quotient rounds to 11.
  const int64_t high = std::llround((approx - static_cast<double>(low)) / kLowSpan);
  const int64_t exact = low + high * kLowSpan;
  // The float is off by far less than a quarter span over the whole range;
  // anything further is no encoded amount.
  if (exact < 0 || exact > maxUnits ||
      std::fabs(static_cast<double>(exact) - approx) > kLowSpan / 4) {
    return false;
  }
  *units = exact;
  return true;
}

}  // namespace video_poker
