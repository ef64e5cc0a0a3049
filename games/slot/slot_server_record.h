// The Slot machine's server record "SL": 32 bytes, little-endian, written and
// read field by field. The slot machine keeps no saved round, so the record
// has no key in the record file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "games/slot/slot_server.h"
#include "shell/kits/game_server.h"

namespace slot {

constexpr size_t kSlotRecordSize = 32;

// Where the shell finds the state word and the game name; no record key.
extern const ServerRecordLayout kSlotServerLayout;

// Writes the state in the record layout; the money goes out as a 64-bit
// float in dollars.
void WriteSlotServerRecord(const SlotServerState& state, uint8_t (&out)[kSlotRecordSize]);

// Reads a record into *state. Refused (false, *state unchanged) unless it has
// exactly the record's size, the game name "SL", a state of the protocol and
// money that is a whole number of cents, at least 0, within the money range.
bool ReadSlotServerRecord(const uint8_t* data, size_t size, SlotServerState* state);

}  // namespace slot
