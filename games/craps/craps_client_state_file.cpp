// Field-by-field writing, checking and reading of the Craps client-state file.
#include "games/craps/craps_client_state_file.h"

#include <cmath>
#include <cstring>

#include "games/craps/craps_chips.h"
#include "games/craps/craps_rules.h"
#include "shell/account/money.h"
#include "shell/record/little_endian.h"
#include "shell/restore/client_state_image.h"

namespace craps {

namespace {

// The state the file is written in.
constexpr int32_t kRoundStartState = CrapsClientState::kBeginPlay;

// Field offsets of the file's layout.
enum : size_t {
  kZero = 0,
  kState = 4,
  kQuitFlag = 8,
  kStake = 12,
  // Each array takes 70 entries of 4 bytes: 12 + 280 = 292, and the next one starts at 292 + 280 =
  // 572.
  kResult = 292,
  kPreviousStake = 572,
  kErasedHeight = 852,
  kDie1 = 856,
  kDie2 = 860,
  kPreviousDie1 = 864,
  kPreviousDie2 = 868,
  kChipIndex = 872,
  kReserved1 = 876,
  kUnused1 = 880,
  kUnused2 = 888,
  kMoney = 896,
  kMoneyAtBegin = 904,
  kMinBet = 912,  // the ten limits, 8 bytes apart
  kWinTotal = 992,
  kLossTotal = 996,
  kTotalBet = 1000,
  kComeOut = 1004,
  kComeOutBeforeRoll = 1008,
  kPoint = 1012,
  kPointBeforeRoll = 1016,
  // Entry 0 is not stored, so the eleven numbers take 44 bytes and the next array starts at 1020 +
  // 44 = 1064.
  kComePoint = 1020,      // numbers 1..11
  kDontComePoint = 1064,  // numbers 0..11
  kReserved2 = 1112,
  kComeMoveAmount = 1116,
  kComeMoveSpot = 1120,
  kDontComeMoveAmount = 1124,
  kDontComeMoveSpot = 1128,
  kReserved3 = 1132,
  kChipValue = 1136,
  kNegChipValue = 1140,
  kReserved4 = 1144,
  kWorkingBuy = 1148,
  kWorkingPlace = 1152,
  kWorkingComeOdds = 1156,
  kWorkingHardways = 1160,
  kPuckPhase = 1164,
  kPuckPoint = 1168,
  kRollRequest = 1172,
  kQuitRequest = 1176,
  kErrorText = 1180,  // a memory reference: 0 in the file, ignored when read
  // Takes the record's 160 text bytes, 1184 to 1343. A different kClientTextSize would shift every
  // offset after it.
  kText = 1184,
  kHeapText = 1344,  // likewise
  kReserved5 = 1348,
};
// Catches a layout whose last field no longer ends at the file size; it does not notice offsets
// that overlap further up.
static_assert(kReserved5 + 4 == kClientStateFileSize);

// What an integer field may hold.
enum IntRule { kAny, kFlag, kDie, kPointValue, kAmount };

// One row serves both writing and reading, so the two directions cannot disagree about a field's
// place.
struct IntField {
  size_t offset;
  int32_t CrapsClientState::*field;
  IntRule rule;
};
// kAny does not always mean unchecked: the state, the chip fields, the move spots and puckPoint
// depend on other rules and are tested in Sound after the whole record is read. A new integer
// field needs a row here, or it is neither saved nor loaded.
constexpr IntField kIntFields[] = {
    {kZero, &CrapsClientState::zero, kAny},
    {kState, &CrapsClientState::state, kAny},
    {kQuitFlag, &CrapsClientState::quitFlag, kFlag},
    {kErasedHeight, &CrapsClientState::erasedHeight, kAny},
    {kDie1, &CrapsClientState::die1, kDie},
    {kDie2, &CrapsClientState::die2, kDie},
    {kPreviousDie1, &CrapsClientState::previousDie1, kDie},
    {kPreviousDie2, &CrapsClientState::previousDie2, kDie},
    {kChipIndex, &CrapsClientState::chipIndex, kAny},
    {kReserved1, &CrapsClientState::reserved1, kAny},
    {kComeOut, &CrapsClientState::comeOut, kFlag},
    {kComeOutBeforeRoll, &CrapsClientState::comeOutBeforeRoll, kFlag},
    {kPoint, &CrapsClientState::point, kPointValue},
    {kPointBeforeRoll, &CrapsClientState::pointBeforeRoll, kPointValue},
    {kReserved2, &CrapsClientState::reserved2, kAny},
    {kComeMoveAmount, &CrapsClientState::comeMoveAmount, kAmount},
    {kComeMoveSpot, &CrapsClientState::comeMoveSpot, kAny},
    {kDontComeMoveAmount, &CrapsClientState::dontComeMoveAmount, kAmount},
    {kDontComeMoveSpot, &CrapsClientState::dontComeMoveSpot, kAny},
    {kReserved3, &CrapsClientState::reserved3, kAny},
    {kChipValue, &CrapsClientState::chipValue, kAny},
    {kNegChipValue, &CrapsClientState::negChipValue, kAny},
    {kReserved4, &CrapsClientState::reserved4, kAny},
    {kWorkingBuy, &CrapsClientState::workingBuy, kFlag},
    {kWorkingPlace, &CrapsClientState::workingPlace, kFlag},
    {kWorkingComeOdds, &CrapsClientState::workingComeOdds, kFlag},
    {kWorkingHardways, &CrapsClientState::workingHardways, kFlag},
    {kPuckPhase, &CrapsClientState::puckPhase, kFlag},
    {kPuckPoint, &CrapsClientState::puckPoint, kAny},
    {kRollRequest, &CrapsClientState::rollRequest, kFlag},
    {kQuitRequest, &CrapsClientState::quitRequest, kFlag},
    {kReserved5, &CrapsClientState::reserved5, kAny},
};

// Balances and limits must be whole cents of at least 0; the two unused
// fields are carried as they are.
struct DoubleField {
  size_t offset;
  double CrapsClientState::*field;
  // True makes the reader insist on an amount in whole cents; false takes the eight bytes as they
  // come.
  bool amount;
};
constexpr DoubleField kDoubleFields[] = {
    {kUnused1, &CrapsClientState::unused1, false},
    {kUnused2, &CrapsClientState::unused2, false},
    {kMoney, &CrapsClientState::money, true},
    {kMoneyAtBegin, &CrapsClientState::moneyAtBegin, true},
    {kMinBet + 0, &CrapsClientState::minBet, true},
    {kMinBet + 8, &CrapsClientState::maxBet, true},
    {kMinBet + 16, &CrapsClientState::maxTable, true},
    {kMinBet + 24, &CrapsClientState::maxOdds, true},
    {kMinBet + 32, &CrapsClientState::minBetProp, true},
    {kMinBet + 40, &CrapsClientState::anyCraps, true},
    {kMinBet + 48, &CrapsClientState::threeOrElevenCraps, true},
    {kMinBet + 56, &CrapsClientState::twoOrTwelveCraps, true},
    {kMinBet + 64, &CrapsClientState::fourOrTenCraps, true},
    {kMinBet + 72, &CrapsClientState::sixOrEightCraps, true},
};

struct FloatField {
  size_t offset;
  float CrapsClientState::*field;
};
// Kept apart from the doubles because these are 4-byte floats, checked through
// CentsFromRecordFloat with no codes allowed.
constexpr FloatField kTotals[] = {
    {kWinTotal, &CrapsClientState::winTotal},
    {kLossTotal, &CrapsClientState::lossTotal},
    {kTotalBet, &CrapsClientState::totalBet},
};

// The three 70-entry float arrays; results may also hold the codes -1 to -3.
struct FloatArray {
  size_t offset;
  float (CrapsClientState::*field)[kClientBetSlots];
  // Set for results alone; a negative code in a stake array makes the load fail.
  bool codes;
};
constexpr FloatArray kArrays[] = {
    {kStake, &CrapsClientState::stake, false},
    {kResult, &CrapsClientState::result, true},
    {kPreviousStake, &CrapsClientState::previousStake, false},
};

bool IsBoxNumber(int32_t n) {
  for (int box : kBoxNumbers) {
    if (box == n) return true;
  }
  return false;
}

bool Obeys(int32_t v, IntRule rule) {
  switch (rule) {
    case kFlag: return v == 0 || v == 1;
    // 0 is allowed because a round saved before the first roll has no dice yet.
    case kDie: return v >= 0 && v <= 6;
    case kPointValue: return v == 0 || IsBoxNumber(v);
    case kAmount: return v >= 0;
    case kAny: return true;
  }
  // Reached only by a value outside the enum, which is refused.
  return false;
}

bool IsWholeCents(double dollars) {
  Cents ignored = 0;
  // Only the verdict matters, so the converted amount is thrown away. The limit kMaxAmountCents
  // applies too, not just the sign and the whole cents.
  return ReadSavedMoney(dollars, SavedMoneyType::kFloat64, MoneySign::kNonNegative, kMaxAmountCents,
                        &ignored);
}

// A move spot: 0 when nothing moves, else a point of its family.
bool IsMoveSpot(int32_t spot, int firstPoint) {
  // The six spots of a family are consecutive, from firstPoint to firstPoint + 5.
  return spot == 0 || (spot >= firstPoint && spot < firstPoint + 6);
}

// The chip value that the selector gives an index (SetChip's rule).
bool ChipAgrees(const CrapsClientState& s) {
  // Tested first, so that SetChip below gets nothing but 0 to 4 or kNoChip.
  if (s.chipIndex != kNoChip && (s.chipIndex < 0 || s.chipIndex > 4)) return false;
  CrapsClientState probe{};
  // Lets SetChip fill a scratch record and compares the outcome, so the chip values are not listed
  // twice. A change to SetChip therefore also decides which older files still load.
  SetChip(&probe, s.chipIndex);
  return probe.chipValue == s.chipValue && probe.negChipValue == s.negChipValue;
}

// The puck's box: 0 at home, else the point minus 1.
bool IsPuckBox(int32_t box) { return box == 0 || IsBoxNumber(box + 1); }

// The whole record, read; its cross-field rules.
bool Sound(const CrapsClientState& s) {
  // A file is good only for the start of a round, which is where PlayBegins saves it.
  if (s.state != kRoundStartState) return false;
  // Same rule as for a server result: come-out exactly when there is no point.
  if ((s.comeOut == 1) != (s.point == 0)) return false;
  for (int n = 0; n < 12; ++n) {
    const bool box = IsBoxNumber(n);
    // Box numbers may hold 0 or 1, all others only 0; a 1 at number 7 refuses the file. Entry 0 is
    // not in the file and is still 0 from the reader's blank record.
    if (!(box ? Obeys(s.comePoint[n], kFlag) : s.comePoint[n] == 0)) return false;
    if (!(box ? Obeys(s.dontComePoint[n], kFlag) : s.dontComePoint[n] == 0)) return false;
  }
  return ChipAgrees(s) && IsMoveSpot(s.comeMoveSpot, kComePoint4) &&
         IsMoveSpot(s.dontComeMoveSpot, kDontComePoint4) && IsPuckBox(s.puckPoint) &&
         std::memchr(s.text, '\0', sizeof s.text) != nullptr;
}

}  // namespace

void WriteClientStateImage(const CrapsClientState& s, uint8_t (&out)[kClientStateFileSize]) {
  // Clears the two memory references as well; no table names them, so they stay 0 in the file.
  std::memset(out, 0, sizeof out);
  for (const IntField& f : kIntFields) PutI32(out + f.offset, s.*f.field);
  for (const DoubleField& f : kDoubleFields) PutF64(out + f.offset, s.*f.field);
  for (const FloatField& f : kTotals) PutF32(out + f.offset, s.*f.field);
  for (const FloatArray& a : kArrays) {
    // For example, stake[3] goes to offset 12 + 4 * 3 = 24.
    for (int i = 0; i < kClientBetSlots; ++i) PutF32(out + a.offset + 4 * i, (s.*a.field)[i]);
  }
  // The first array is shifted by one number and the second is not: number 4 lands at 1020 + 12 =
  // 1032 for come and at 1064 + 16 = 1080 for don't come.
  for (int n = 1; n <= 11; ++n) PutI32(out + kComePoint + 4 * (n - 1), s.comePoint[n]);
  for (int n = 0; n <= 11; ++n) PutI32(out + kDontComePoint + 4 * n, s.dontComePoint[n]);
  std::memcpy(out + kText, s.text, sizeof s.text);
}

bool ReadClientStateImage(const uint8_t* data, size_t size, CrapsClientState* s) {
  if (!data || !s || size != kClientStateFileSize) return false;
  // Everything is read into this copy, and *s is assigned only after the last check, so a refused
  // file leaves the caller's record unchanged.
  CrapsClientState r{};
  for (const IntField& f : kIntFields) {
    r.*f.field = GetI32(data + f.offset);
    // Stops at the first bad field, before the rules that compare fields with each other.
    if (!Obeys(r.*f.field, f.rule)) return false;
  }
  for (const DoubleField& f : kDoubleFields) {
    r.*f.field = GetF64(data + f.offset);
    if (f.amount && !IsWholeCents(r.*f.field)) return false;
  }
  Cents ignored = 0;
  for (const FloatField& f : kTotals) {
    r.*f.field = GetF32(data + f.offset);
    if (!CentsFromRecordFloat(r.*f.field, false, &ignored)) return false;
  }
  for (const FloatArray& a : kArrays) {
    for (int i = 0; i < kClientBetSlots; ++i) {
      const float v = GetF32(data + a.offset + 4 * i);
      if (!CentsFromRecordFloat(v, a.codes, &ignored)) return false;
      (r.*a.field)[i] = v;
    }
  }
  for (int n = 1; n <= 11; ++n) r.comePoint[n] = GetI32(data + kComePoint + 4 * (n - 1));
  for (int n = 0; n <= 11; ++n) r.dontComePoint[n] = GetI32(data + kDontComePoint + 4 * n);
  std::memcpy(r.text, data + kText, sizeof r.text);
  // Has to wait until all fields are in, since it compares them with each other.
  if (!Sound(r)) return false;
  // The file holds no usable pointers, so the live ones are kept. Without this, the assignment
  // below would lose the heap text the record must free.
  r.errorText = s->errorText;
  r.heapText = s->heapText;
  *s = r;
  return true;
}

int SaveClientState(CrapsClientState* s) {
  if (!s) return 0;
  uint8_t image[kClientStateFileSize];
  // Writes without checking; a record that breaks the rules is saved all the same and refused only
  // on loading.
  WriteClientStateImage(*s, image);
  return SaveClientStateImage(kClientStateFile, image, sizeof image) ? 1 : 0;
}

int LoadClientState(CrapsClientState* s) {
  if (!s) return 0;
  uint8_t image[kClientStateFileSize];
  // A failed read returns before the record is touched.
  if (!LoadClientStateImage(kClientStateFile, image, sizeof image)) return 0;
  return ReadClientStateImage(image, sizeof image, s) ? 1 : 0;
}

bool ClientStateFileUsable() {
  // Loads into a throwaway record, so the file passes the same checks as a real restore while the
  // current record stays as it is.
  CrapsClientState probe{};
  return LoadClientState(&probe) == 1;
}

}  // namespace craps
