// Field-by-field reading and writing of Roulette's server record.
#include "games/roulette/roulette_server_record.h"

#include <cstring>

#include "shell/account/money.h"
#include "shell/record/little_endian.h"
#include "shell/kits/server_kit.h"

namespace roulette {

// Field offsets of the record layout.
enum : size_t { kBets = 0, kState = 744, kGameName = 748, kLimits = 768, kMoney = 816 };

const ServerRecordLayout kRouletteServerLayout = {kRouletteRecordSize, kState, kGameName,
                                                  nullptr};

// The frame works on the record as the struct, so both must agree.
static_assert(sizeof(RouletteServerState) == kRouletteRecordSize);
static_assert(offsetof(RouletteServerState, state) == kState);
static_assert(offsetof(RouletteServerState, gameName) == kGameName);
static_assert(offsetof(RouletteServerState, limits) == kLimits);
static_assert(offsetof(RouletteServerState, money) == kMoney);

namespace {

// The limits in the record's order.
constexpr Cents RouletteLimits::*kLimitFields[6] = {
    &RouletteLimits::tableMin,  &RouletteLimits::tableMax,   &RouletteLimits::numberMin,
    &RouletteLimits::numberMax, &RouletteLimits::outsideMin, &RouletteLimits::outsideMax,
};

// A saved amount in dollars as cents: whole cents, at least 0, up to
// maxCents (a limit within the amount range, the balance within the account's).
bool ReadAmount(const uint8_t* p, Cents* out, Cents maxCents = kMaxAmountCents) {
  return ReadSavedMoney(GetF64(p), SavedMoneyType::kFloat64, MoneySign::kNonNegative, maxCents,
                        out);
}

}  // namespace

void WriteRouletteServerRecord(const RouletteServerState& s, uint8_t (&out)[kRouletteRecordSize]) {
  std::memset(out, 0, sizeof out);
  for (int id = 0; id < kSpotSlots; ++id) PutI32(out + kBets + 4 * id, s.bets[id]);
  PutI32(out + kState, s.state);
  server_kit::WriteGameName(s.gameName, out + kGameName);
  for (int i = 0; i < 6; ++i) {
    PutF64(out + kLimits + 8 * i, Dollars(s.limits.*kLimitFields[i]));
  }
  PutF64(out + kMoney, Dollars(s.money));
}

bool ReadRouletteServerRecord(const uint8_t* data, size_t size, RouletteServerState* state) {
  if (!data || !state || size != kRouletteRecordSize) return false;
  RouletteServerState s;
  for (int id = 0; id < kSpotSlots; ++id) {
    s.bets[id] = GetI32(data + kBets + 4 * id);
    const int32_t most = IsBetSpot(id) ? static_cast<int32_t>(kMaxSpotAmount) : 0;
    if (s.bets[id] < 0 || s.bets[id] > most) return false;
  }
  s.state = GetI32(data + kState);
  if (!IsRouletteServerState(s.state)) return false;
  if (!server_kit::ReadGameName(data + kGameName, "RO", s.gameName)) return false;
  for (int i = 0; i < 6; ++i) {
    if (!ReadAmount(data + kLimits + 8 * i, &(s.limits.*kLimitFields[i]))) return false;
  }
  if (!ReadAmount(data + kMoney, &s.money, kMaxBalanceCents)) return false;
  *state = s;
  return true;
}

}  // namespace roulette
