// The saved Keno server record "KEDATA": 912 bytes, little-endian, written
// and read field by field. A record is checked whole before it is used.
#pragma once

#include <cstddef>
#include <cstdint>

#include "games/keno/keno_server.h"
#include "shell/kits/game_server.h"

namespace keno {

constexpr size_t kKenoRecordSize = 912;
constexpr const char* kKenoRecordKey = "KEDATA";  // its key in the record file

// The two fields the shell reads in the saved record, and its key.
extern const ServerRecordLayout kKenoServerLayout;

// Writes the state in the saved layout; the reserved bytes are zero.
void WriteKenoServerRecord(const KenoServerState& state, uint8_t (&out)[kKenoRecordSize]);

// Reads a saved record into *state. Refused (false, *state unchanged) unless
// it has exactly the saved size, the name "KE", a state of the protocol,
// spots of 0 or 3 to 10, a bet and a round count each 0, 1, 5 or 10, numbers
// that are 0 or distinct values of 1 to 80 (as many as the spots, when there
// are spots), hits of 0 to 10, a draw that is all 0 or 20 distinct values of
// 1 to 80, and a balance of whole cents, at least 0, within the money range. In the states that
// draw the play (6 and 17) the play must be whole: spots, bet and rounds all set. The reserved
// bytes are not read.
bool ReadKenoServerRecord(const uint8_t* data, size_t size, KenoServerState* state);

// Loads the saved round of the user from the record file and checks it; a
// record that fails the checks is reported, counts as invalid data and
// changes nothing.
int KenoServerLoad(KenoServerState* state, int user);

}  // namespace keno
