// The saved Video Poker server record "VPDATA": 552 bytes, name first, the
// state word at offset 544, little-endian, written and read field by field.
// A record is checked whole before it is used.
#pragma once

#include <cstddef>
#include <cstdint>

#include "games/video_poker/video_poker_server.h"
#include "shell/kits/game_server.h"

namespace video_poker {

constexpr size_t kVideoPokerRecordSize = 552;
constexpr const char* kVideoPokerRecordKey = "VPDATA";  // its key in the record file
constexpr size_t kVideoPokerStateOffset = 544;

// The two fields the shell reads in the saved record, and its key.
extern const ServerRecordLayout kVideoPokerServerLayout;

// Writes the state in the saved layout; amounts go out as dollars in 64-bit
// floats, the evaluation's scratch and the reserved words as zeros.
void WriteVideoPokerServerRecord(const VideoPokerServerState& state,
                                 uint8_t (&out)[kVideoPokerRecordSize]);

// Reads a saved record into *state. Refused (false, *state unchanged) unless
// it has exactly the saved size, the name "VP", a state of the protocol, a
// valid deck, five card slots each empty or a card with a held flag of 0 or
// 1, no card twice among the slots and the deck, a coin value of 0, 0.25, 1
// or 5, a stake of 0 to 5 coins that is open (above 0) exactly in the states
// of a dealt round not yet booked, and a balance of whole cents, at least 0,
// within the money range. The scratch and the reserved words are not read.
bool ReadVideoPokerServerRecord(const uint8_t* data, size_t size, VideoPokerServerState* state);

// Loads the saved round of the user from the record file and checks it; a
// record that fails the checks is reported, counts as invalid data and
// changes nothing.
int VideoPokerServerLoad(VideoPokerServerState* state, int user);

}  // namespace video_poker
