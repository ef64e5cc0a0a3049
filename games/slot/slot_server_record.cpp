// Field-by-field reading and writing of the Slot machine's server record.
#include "games/slot/slot_server_record.h"

#include <cstring>

#include "shell/account/money.h"
#include "shell/record/little_endian.h"
#include "shell/kits/server_kit.h"

namespace slot {

// Field offsets of the record layout.
enum : size_t { kState = 0, kGameName = 4, kReserved = 20, kMoney = 24 };

const ServerRecordLayout kSlotServerLayout = {kSlotRecordSize, kState, kGameName, nullptr};

// The frame works on the record as the struct, so both must agree.
static_assert(sizeof(SlotServerState) == kSlotRecordSize);
static_assert(offsetof(SlotServerState, state) == kState);
static_assert(offsetof(SlotServerState, gameName) == kGameName);
static_assert(offsetof(SlotServerState, money) == kMoney);

void WriteSlotServerRecord(const SlotServerState& s, uint8_t (&out)[kSlotRecordSize]) {
  std::memset(out, 0, sizeof out);
  PutI32(out + kState, s.state);
  server_kit::WriteGameName(s.gameName, out + kGameName);
  PutI32(out + kReserved, s.reserved);
  PutF64(out + kMoney, Dollars(s.money));
}

bool ReadSlotServerRecord(const uint8_t* data, size_t size, SlotServerState* state) {
  if (!data || !state || size != kSlotRecordSize) return false;
  SlotServerState s;
  s.state = GetI32(data + kState);
  if (!IsSlotServerState(s.state)) return false;
  if (!server_kit::ReadGameName(data + kGameName, "SL", s.gameName)) return false;
  s.reserved = GetI32(data + kReserved);
  if (!ReadSavedMoney(GetF64(data + kMoney), SavedMoneyType::kFloat64, MoneySign::kNonNegative,
                      kMaxBalanceCents, &s.money)) {
    return false;
  }
  *state = s;
  return true;
}

}  // namespace slot
