// The saved Black Jack server record "BJDATA": 2624 bytes, name first,
// little-endian, written and read field by field. A record is checked whole
// before it is used.
#pragma once

#include <cstddef>
#include <cstdint>

#include "games/black_jack/black_jack_server.h"
#include "shell/kits/game_server.h"

namespace black_jack {

constexpr size_t kBlackJackRecordSize = 2624;
constexpr const char* kBlackJackRecordKey = "BJDATA";  // its key in the record file
constexpr size_t kBlackJackStateOffset = 2560;

// The two fields the shell reads in the saved record, and its key.
extern const ServerRecordLayout kBlackJackServerLayout;

// Writes the state in the saved layout; amounts go out as dollars in 64-bit
// floats.
void WriteBlackJackServerRecord(const BlackJackServerState& state,
                                uint8_t (&out)[kBlackJackRecordSize]);

// Reads a saved record into *state. Refused (false, *state unchanged) unless
// it has exactly the saved size, the name "BJ", a state of the protocol, six
// valid hands whose cards are those of one deck, flags in their ranges, and
// limits and stakes that are whole cents, at least 0, with each stake at most
// twice the maximum bet.
bool ReadBlackJackServerRecord(const uint8_t* data, size_t size, BlackJackServerState* state);

// Loads the saved round of the user from the record file and checks it; a
// record that fails the checks is reported, counts as invalid data and
// changes nothing.
int BlackJackServerLoad(BlackJackServerState* state, int user);

}  // namespace black_jack
