// Roulette's server record "RO": 824 bytes, little-endian, written and read
// field by field. Roulette keeps no saved round, so the record has no key in
// the record file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "games/roulette/roulette_server.h"
#include "shell/kits/game_server.h"

namespace roulette {

constexpr size_t kRouletteRecordSize = 824;

// Where the shell finds the state word and the game name; no record key.
extern const ServerRecordLayout kRouletteServerLayout;

// Writes the state in the record layout; the limits and the money go out as
// 64-bit floats in dollars.
void WriteRouletteServerRecord(const RouletteServerState& state,
                               uint8_t (&out)[kRouletteRecordSize]);

// Reads a record into *state. Refused (false, *state unchanged) unless it has
// exactly the record's size, the game name "RO", a state of the protocol, no
// bet below spot 32, every bet from 0 to the most a spot may carry, and
// limits and money that are whole numbers of cents, at least 0, within the
// money range.
bool ReadRouletteServerRecord(const uint8_t* data, size_t size, RouletteServerState* state);

}  // namespace roulette
