// The saved Baccarat server record "BADATA": 160 bytes, name first,
// little-endian, written and read field by field. A record is checked whole
// before it is used.
#pragma once

#include <cstddef>
#include <cstdint>

#include "games/baccarat/baccarat_server.h"
#include "shell/kits/game_server.h"

namespace baccarat {

constexpr size_t kBaccaratRecordSize = 160;
constexpr const char* kBaccaratRecordKey = "BADATA";  // its key in the record file

// The two fields the shell reads in the saved record, and its key.
extern const ServerRecordLayout kBaccaratServerLayout;

// Writes the state in the saved layout; amounts go out as 64-bit floats in
// dollars.
void WriteBaccaratServerRecord(const BaccaratServerState& state,
                               uint8_t (&out)[kBaccaratRecordSize]);

// Reads a saved record into *state. Refused (false, *state unchanged) unless
// it has exactly the saved size, the name "BA", a state of the protocol,
// every amount a whole number of cents at least 0, stakes the limits accept,
// and cards that fit the state: none yet, a fresh deal (distinct codes with
// their ranks), or an evaluated round whose draws, totals and win follow
// from its points and stakes.
bool ReadBaccaratServerRecord(const uint8_t* data, size_t size, BaccaratServerState* state);

// Loads the saved round of the user from the record file and checks it; a
// record that fails the checks counts as invalid data and changes nothing.
int BaccaratServerLoad(BaccaratServerState* state, int user);

}  // namespace baccarat
