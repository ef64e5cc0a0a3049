// Field-by-field reading and writing of the saved Craps server record.
#include "games/craps/craps_server_record.h"

#include <cstring>
#include <span>

#include "shell/account/money.h"
#include "shell/record/little_endian.h"
#include "shell/kits/saved_fields.h"
#include "shell/kits/server_kit.h"

namespace craps {

// Converts the server's round state to and from a fixed 1112-byte image. Writing and reading share
// the same offset enum and member tables, so an offset changed there moves in both directions at
// once. The reader builds a local state, checks amounts as it goes and the table as a whole at the
// end, and copies to the caller only after the last check. Loading passes that reader to the
// shared loader together with this layout, whose 0 and 4 must stay equal to kState and kGameName
// below.
const ServerRecordLayout kCrapsServerLayout = {kCrapsRecordSize, 0, 4, kCrapsRecordKey};

namespace {

// Field offsets of the saved layout.
enum : size_t {
  // The three bet arrays have room for 70 floats each: 144 + 4 * 70 = 424, then 704, then 984. The
  // unnamed gaps, such as 20 to 23 after the 16-byte name, are part of the layout.
  kState = 0,
  kGameName = 4,
  kMinBet = 24,
  kMaxBet = 32,
  kMinBetProp = 40,
  kMaxTable = 48,
  kMaxOdds = 56,
  kAnyCraps = 64,
  kThreeOrEleven = 72,
  kTwoOrTwelve = 80,
  kFourOrTen = 88,
  kSixOrEight = 96,
  kWinTotal = 108,
  kStakeTotal = 112,
  kMoney = 120,
  kDie1 = 128,
  kDie2 = 132,
  kPreviousDie1 = 136,
  kPreviousDie2 = 140,
  kStake = 144,
  kTableStake = 424,
  kResult = 704,
  kComeOut = 984,
  kQuitFlag = 988,
  kWorkingBuy = 992,
  kWorkingPlace = 996,
  kWorkingComeOdds = 1000,
  kWorkingHardways = 1004,
  kPoint = 1008,
  kComePoint = 1012,
  kDontComePoint = 1060,
};

// The limits; all but the odds multiple are dollar amounts.
struct LimitField {
  size_t offset;
  double CrapsLimits::*field;
  bool dollars;
};
constexpr LimitField kLimitFields[10] = {
    {kMinBet, &CrapsLimits::minBet, true},
    {kMaxBet, &CrapsLimits::maxBet, true},
    {kMinBetProp, &CrapsLimits::minBetProp, true},
    {kMaxTable, &CrapsLimits::maxTable, true},
    {kMaxOdds, &CrapsLimits::maxOdds, false},
    {kAnyCraps, &CrapsLimits::anyCraps, true},
    {kThreeOrEleven, &CrapsLimits::threeOrEleven, true},
    {kTwoOrTwelve, &CrapsLimits::twoOrTwelve, true},
    {kFourOrTen, &CrapsLimits::fourOrTen, true},
    {kSixOrEight, &CrapsLimits::sixOrEight, true},
};

// A saved 64-bit dollar amount, kept as the dollars of its whole cents, up
// to maxCents (a limit within the amount range, the balance within the
// account's).
bool ReadDollars(const uint8_t* at, double* out, Cents maxCents = kMaxAmountCents) {
  // The amount passes through whole cents: 2995.25 becomes 299525 and then 2995.25 again, while
  // 500.001 is refused. On refusal *out is not written.
  Cents cents = 0;
  if (!ReadSavedMoney(GetF64(at), SavedMoneyType::kFloat64, MoneySign::kNonNegative, maxCents,
                      &cents)) {
    return false;
  }
  *out = Dollars(cents);
  return true;
}

// These words are copied without a range check of their own; the reader relies on ValidateTable to
// judge them.
constexpr saved_fields::WordAt<CrapsTable> kTableInts[] = {
    {kDie1, &CrapsTable::die1},
    {kDie2, &CrapsTable::die2},
    {kPreviousDie1, &CrapsTable::previousDie1},
    {kPreviousDie2, &CrapsTable::previousDie2},
    {kComeOut, &CrapsTable::comeOut},
    {kWorkingBuy, &CrapsTable::workingBuy},
    {kWorkingPlace, &CrapsTable::workingPlace},
    {kWorkingComeOdds, &CrapsTable::workingComeOdds},
    {kWorkingHardways, &CrapsTable::workingHardways},
    {kPoint, &CrapsTable::point},
};

}  // namespace

void WriteCrapsServerRecord(const CrapsServerState& s, uint8_t (&out)[kCrapsRecordSize]) {
  // Clears the gaps between fields too, so equal states give equal bytes.
  std::memset(out, 0, sizeof out);
  const CrapsTable& t = s.table;
  PutI32(out + kState, s.state);
  server_kit::WriteGameName(s.gameName, out + kGameName);
  for (const LimitField& f : kLimitFields) PutF64(out + f.offset, t.limits.*f.field);
  PutF32(out + kWinTotal, RecordFloatFromCents(s.winTotal));
  PutF32(out + kStakeTotal, RecordFloatFromCents(s.stakeTotal));
  PutF64(out + kMoney, s.money);
  // Slot i lies 4 * i bytes into each array, so the stake of slot 9 is at 144 + 36 = 180.
  for (int i = 0; i < kBetSlots; ++i) {
    PutF32(out + kStake + 4 * i, RecordFloatFromCents(t.stake[i]));
    PutF32(out + kTableStake + 4 * i, RecordFloatFromCents(t.tableStake[i]));
    PutF32(out + kResult + 4 * i, RecordFloatFromCents(t.result[i]));
  }
  saved_fields::PutWords(out, t, kTableInts);
  PutI32(out + kQuitFlag, s.quitFlag);
  // Entry k of the saved come points is the number k + 1.
  saved_fields::PutWordRun(out + kComePoint, std::span(t.comePoint).subspan(1));
  // Shifted by one in the same way: the entry for 4 is at 1060 + 4 * 3 = 1072.
  saved_fields::PutWordRun(out + kDontComePoint, std::span(t.dontComePoint).subspan(1));
}

bool ReadCrapsServerRecord(const uint8_t* data, size_t size, CrapsServerState* state) {
  if (!data || !state || size != kCrapsRecordSize) return false;
  // Filled in place of *state, so that a refusal halfway leaves the caller's state as it was.
  CrapsServerState s;
  s.state = GetI32(data + kState);
  if (!IsCrapsServerState(s.state)) return false;
  if (!server_kit::ReadGameName(data + kGameName, "CR", s.gameName)) return false;
  CrapsTable& t = s.table;
  for (const LimitField& f : kLimitFields) {
    // The odds multiple is not money, so it skips the whole-cent check.
    if (!f.dollars) {
      t.limits.*f.field = GetF64(data + f.offset);
    } else if (!ReadDollars(data + f.offset, &(t.limits.*f.field))) {
      return false;
    }
  }
  if (!CentsFromRecordFloat(GetF32(data + kWinTotal), false, &s.winTotal) ||
      !CentsFromRecordFloat(GetF32(data + kStakeTotal), false, &s.stakeTotal)) {
    return false;
  }
  // The balance has its own, wider bound, since an account may hold more than a single amount may
  // be.
  if (!ReadDollars(data + kMoney, &s.money, kMaxBalanceCents)) return false;
  for (int i = 0; i < kBetSlots; ++i) {
    // The flag is true for results alone: they may hold a negative code such as -1 for a bet that
    // stays, while a stake below 0 is refused.
    if (!CentsFromRecordFloat(GetF32(data + kStake + 4 * i), false, &t.stake[i]) ||
        !CentsFromRecordFloat(GetF32(data + kTableStake + 4 * i), false, &t.tableStake[i]) ||
        !CentsFromRecordFloat(GetF32(data + kResult + 4 * i), true, &t.result[i])) {
      return false;
    }
  }
  saved_fields::GetWords(data, &t, kTableInts);
  s.quitFlag = GetI32(data + kQuitFlag);
  if (s.quitFlag != 0 && s.quitFlag != 1) return false;
  // Number 0 has no place in the record, so its entries are set here and the runs start at number
  // 1.
  t.comePoint[0] = t.dontComePoint[0] = 0;
  saved_fields::GetWordRun(data + kComePoint, std::span(t.comePoint).subspan(1));
  saved_fields::GetWordRun(data + kDontComePoint, std::span(t.dontComePoint).subspan(1));
  // Has to come after every table field is read, because it also judges combinations, such as a
  // point set during the come-out.
  if (!ValidateTable(t)) return false;
  *state = s;
  return true;
}

int CrapsServerLoad(CrapsServerState* state, int user) {
  return server_kit::LoadServerRecord(kCrapsServerLayout, user, "CR", ReadCrapsServerRecord, state,
                                      server_kit::InvalidRecord::kSilent);
}

}  // namespace craps
