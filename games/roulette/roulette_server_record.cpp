// Field-by-field reading and writing of Roulette's server record.
#include "games/roulette/roulette_server_record.h"

#include <cstring>

#include "shell/account/money.h"
#include "shell/record/little_endian.h"
#include "shell/kits/saved_fields.h"
#include "shell/kits/server_kit.h"

namespace roulette {

// Field offsets of the record layout.
enum : size_t { kBets = 0, kState = 744, kGameName = 748, kLimits = 768, kMoney = 816 };

const ServerRecordLayout kRouletteServerLayout = {kRouletteRecordSize, kState, kGameName, nullptr};

// The frame works on the record as the struct, so both must agree.
static_assert(sizeof(RouletteServerState) == kRouletteRecordSize);
static_assert(offsetof(RouletteServerState, state) == kState);
static_assert(offsetof(RouletteServerState, gameName) == kGameName);
static_assert(offsetof(RouletteServerState, limits) == kLimits);
static_assert(offsetof(RouletteServerState, money) == kMoney);

namespace {

// The limits in the record's order, from its first limit on; each whole
// cents from 0 within the amount range.
constexpr saved_fields::CentsAt<RouletteLimits> kLimitAmounts[6] = {
    {0, &RouletteLimits::tableMin},    {8, &RouletteLimits::tableMax},
    {16, &RouletteLimits::numberMin},  {24, &RouletteLimits::numberMax},
    {32, &RouletteLimits::outsideMin}, {40, &RouletteLimits::outsideMax},
};

// The balance, within the account's range.
constexpr saved_fields::CentsAt<RouletteServerState> kBalance[1] = {
    {kMoney, &RouletteServerState::money, kMaxBalanceCents},
};

// Each spot's bet: whole dollars from 0 to the most a spot takes; 0 on the
// slots that are no bet spot.
bool BetsValid(const int32_t (&bets)[kSpotSlots]) {
  for (int id = 0; id < kSpotSlots; ++id) {
    const int32_t most = IsBetSpot(id) ? static_cast<int32_t>(kMaxSpotAmount) : 0;
    if (bets[id] < 0 || bets[id] > most) return false;
  }
  return true;
}

}  // namespace

void WriteRouletteServerRecord(const RouletteServerState& s, uint8_t (&out)[kRouletteRecordSize]) {
  std::memset(out, 0, sizeof out);
  saved_fields::PutWordRun(out + kBets, s.bets);
  PutI32(out + kState, s.state);
  server_kit::WriteGameName(s.gameName, out + kGameName);
  saved_fields::PutCents(out + kLimits, s.limits, kLimitAmounts);
  saved_fields::PutCents(out, s, kBalance);
}

bool ReadRouletteServerRecord(const uint8_t* data, size_t size, RouletteServerState* state) {
  if (!data || !state || size != kRouletteRecordSize) return false;
  RouletteServerState s;
  saved_fields::GetWordRun(data + kBets, s.bets);
  if (!BetsValid(s.bets)) return false;
  s.state = GetI32(data + kState);
  if (!IsRouletteServerState(s.state)) return false;
  if (!server_kit::ReadGameName(data + kGameName, "RO", s.gameName)) return false;
  if (!saved_fields::GetCents(data + kLimits, &s.limits, kLimitAmounts)) return false;
  if (!saved_fields::GetCents(data, &s, kBalance)) return false;
  *state = s;
  return true;
}

}  // namespace roulette
