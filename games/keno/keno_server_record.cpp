// Field-by-field reading and writing of the saved Keno server record.
#include "games/keno/keno_server_record.h"

#include <cstring>

#include "shell/account/money.h"
#include "shell/record/little_endian.h"
#include "shell/kits/saved_fields.h"
#include "shell/kits/server_kit.h"

namespace keno {

// The 0 and 4 are the same offsets as kState and kGameName below and must move with them.
const ServerRecordLayout kKenoServerLayout = {kKenoRecordSize, 0, 4, kKenoRecordKey};

namespace {

// Field offsets of the saved layout; 152 to 871 and 876 to 903 are reserved.
enum : size_t {
  // Each array fills its span: the ten numbers run from 20 to 60, the twenty drawn from 72 to 152,
  // and the money's eight bytes end at 912, the record size.
  kState = 0,
  kGameName = 4,
  kNumbers = 20,
  kSpots = 60,
  kBet = 64,
  kHits = 68,
  kDrawn = 72,
  kRounds = 872,
  kMoney = 904,
};

constexpr saved_fields::WordAt<KenoServerState> kWords[] = {
    {kState, &KenoServerState::state},   {kSpots, &KenoServerState::spots},
    {kBet, &KenoServerState::bet},       {kHits, &KenoServerState::hits},
    {kRounds, &KenoServerState::rounds},
};

// Bets and round counts share the values 1, 5 and 10, so one check serves both; 0 stands for no
// play yet or a refused one.
bool IsSavedBetOrRounds(int32_t value) { return value == 0 || IsKenoBet(value); }

// Before the first round every drawn number is 0; after it, all twenty are
// distinct numbers of the board.
bool DrawValid(const int32_t (&drawn)[kKenoDrawn]) {
  bool seen[kKenoNumbers + 1] = {};
  // The first number decides for the whole array: a leading 0 followed by a 5 is refused, as is a
  // leading 5 followed by a 0.
  const bool beforeFirstRound = drawn[0] == 0;
  for (int32_t n : drawn) {
    if (beforeFirstRound) {
      if (n != 0) return false;
      continue;
    }
    // The range tests come first, so seen is indexed only with 1 to 80.
    if (n < 1 || n > kKenoNumbers || seen[n]) return false;
    seen[n] = true;
  }
  return true;
}

bool PlayValid(const KenoServerState& s) {
  if (s.spots != 0 && (s.spots < kKenoMinSpots || s.spots > kKenoMaxSpots)) return false;
  if (!IsSavedBetOrRounds(s.bet) || !IsSavedBetOrRounds(s.rounds)) return false;
  if (!MarkedNumbersValid(s.numbers)) return false;
  // A refused play clears the spots but keeps the earlier numbers, so the counts are compared only
  // when spots are set.
  if (s.spots != 0 && MarkedCount(s.numbers) != s.spots) return false;
  if (s.hits < 0 || s.hits > kKenoMaxSpots || !DrawValid(s.drawn)) return false;
  // These two states go on to draw without checking the play again, so it must be complete here.
  const bool drawing = s.state == kPlayAccepted || s.state == kDrawRounds;
  return !drawing || (s.spots != 0 && s.bet != 0 && s.rounds != 0);
}

}  // namespace

void WriteKenoServerRecord(const KenoServerState& s, uint8_t (&out)[kKenoRecordSize]) {
  // Clears the reserved ranges, which no later write touches.
  std::memset(out, 0, sizeof out);
  server_kit::WriteGameName(s.gameName, out + kGameName);
  saved_fields::PutWords(out, s, kWords);
  saved_fields::PutWordRun(out + kNumbers, s.numbers);
  saved_fields::PutWordRun(out + kDrawn, s.drawn);
  PutF64(out + kMoney, s.money);
}

bool ReadKenoServerRecord(const uint8_t* data, size_t size, KenoServerState* state) {
  if (!data || !state || size != kKenoRecordSize) return false;
  // Filled locally and copied out only after the last check, so a refusal leaves the caller's
  // state as it was.
  KenoServerState s;
  saved_fields::GetWords(data, &s, kWords);
  if (!IsKenoServerState(s.state)) return false;
  if (!server_kit::ReadGameName(data + kGameName, "KE", s.gameName)) return false;
  saved_fields::GetWordRun(data + kNumbers, s.numbers);
  saved_fields::GetWordRun(data + kDrawn, s.drawn);
  Cents money = 0;
  if (!ReadSavedMoney(GetF64(data + kMoney), SavedMoneyType::kFloat64, MoneySign::kNonNegative,
                      kMaxBalanceCents, &money)) {
    return false;
  }
  // Stored from the checked cents, not from the raw saved double.
  s.money = Dollars(money);
  if (!PlayValid(s)) return false;
  *state = s;
  return true;
}

int KenoServerLoad(KenoServerState* state, int user) {
  return server_kit::LoadServerRecord(kKenoServerLayout, user, "KE", ReadKenoServerRecord, state,
                                      server_kit::InvalidRecord::kReport);
}

}  // namespace keno
