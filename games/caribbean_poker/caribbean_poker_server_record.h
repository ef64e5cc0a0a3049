// The saved Caribbean Poker server record "CSDATA": 408 bytes, name first,
// little-endian, written and read field by field. A record is checked whole
// before it is used.
#pragma once

#include <cstddef>
#include <cstdint>

#include "games/caribbean_poker/caribbean_poker_server.h"
#include "shell/kits/game_server.h"

namespace caribbean_poker {

constexpr size_t kCaribbeanRecordSize = 408;
constexpr const char* kCaribbeanRecordKey = "CSDATA";  // its key in the record file

// The two fields the shell reads in the saved record, and its key.
extern const ServerRecordLayout kCaribbeanServerLayout;

// Writes the state in the saved layout; amounts go out as 64-bit floats in
// dollars, reserved words as 0.
void WriteCaribbeanServerRecord(const CaribbeanServerState& state,
                                uint8_t (&out)[kCaribbeanRecordSize]);

// Reads a saved record into *state. Refused (false, *state unchanged) unless
// it has exactly the saved size, the game name "CS", a state of the protocol,
// limits and amounts that are whole cents in range (an ante within the
// limits, the call twice the ante once settled, the credit and result that
// the showdown of the saved cards gives), ten distinct card codes (or none
// dealt yet), a showdown that is either empty or exactly the evaluation of
// those cards, and contents that fit the state.
bool ReadCaribbeanServerRecord(const uint8_t* data, size_t size, CaribbeanServerState* state);

// Loads the saved round of the user from the record file and checks it; a
// record that fails the checks counts as invalid data and changes nothing.
int CaribbeanServerLoad(CaribbeanServerState* state, int user);

}  // namespace caribbean_poker
