// The saved Pai Gow Poker server record "PGDATA": 312 bytes, name first,
// little-endian, written and read field by field. A record is checked whole
// before it is used.
#pragma once

#include <cstddef>
#include <cstdint>

#include "games/pai_gow_poker/pai_gow_server.h"
#include "shell/kits/game_server.h"

namespace pai_gow {

constexpr size_t kPaiGowRecordSize = 312;
constexpr const char* kPaiGowRecordKey = "PGDATA";  // its key in the record file

// The two fields the shell reads in the saved record, and its key.
extern const ServerRecordLayout kPaiGowServerLayout;

// Writes the state in the saved layout; amounts go out as 64-bit floats in
// dollars, padding as zeros.
void WritePaiGowServerRecord(const PaiGowServerState& state, uint8_t (&out)[kPaiGowRecordSize]);

// Reads a saved record into *state. Refused (false, *state unchanged) unless
// it has exactly the saved size, the game name "PG", a state of the protocol,
// limits, stake, win and balance as whole cents of at least 0 in range (the
// stake within the limits once taken), fourteen different card codes with
// their ranks and suits once the round is dealt (all zero before), two-card
// positions that fit the state, and the evaluation notes within their ranges.
bool ReadPaiGowServerRecord(const uint8_t* data, size_t size, PaiGowServerState* state);

// Loads the saved round of the user from the record file and checks it; a
// record that fails the checks counts as invalid data and changes nothing.
int PaiGowServerLoad(PaiGowServerState* state, int user);

}  // namespace pai_gow
