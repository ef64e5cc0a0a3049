// The saved Craps server record "CRDATA": 1112 bytes, little-endian, written
// and read field by field. A record is checked whole before it is used.
#pragma once

#include <cstddef>
#include <cstdint>

#include "games/craps/craps_server.h"
#include "shell/kits/game_server.h"

namespace craps {

constexpr size_t kCrapsRecordSize = 1112;
constexpr const char* kCrapsRecordKey = "CRDATA";  // its key in the record file

// The two fields the shell reads in the saved record, and its key.
extern const ServerRecordLayout kCrapsServerLayout;

// Writes the state in the saved layout. Stakes, results and totals go out as
// 32-bit floats in dollars, the balance and limits as 64-bit.
void WriteCrapsServerRecord(const CrapsServerState& state, uint8_t (&out)[kCrapsRecordSize]);

// Reads a saved record into *state. Refused (false, *state unchanged) unless
// it has exactly the saved size, the game name "CR", a state of the protocol,
// a table the rules accept (flags, point, come points, dice, limits) and every
// amount (stakes, results, totals, balance, the dollar limits) a whole number
// of cents of at least 0 within the money range, results also one of their
// codes.
bool ReadCrapsServerRecord(const uint8_t* data, size_t size, CrapsServerState* state);

// Loads the saved round of the user from the record file and checks it; a
// record that fails the checks counts as invalid data and changes nothing.
int CrapsServerLoad(CrapsServerState* state, int user);

}  // namespace craps
