// The round in flight: what the main client keeps on disk of the round a game
// is playing, so that a start after the main client itself died (killed, a
// power cut) ends the round as it would have ended. It is one file beside the
// wallet ("<wallet>.round"), rewritten atomically and synced after every
// server answer and every client text of the round, and removed once the
// round's balance is in the wallet. Its balance is the checkpoint's: the
// round's bookings up to its last answer.
//
// The file, little-endian:
//   char[8] "CSNROUND", u32 version 1
//   u32 n, n bytes    the game program's name
//   u32 n, n bytes    the checkpoint block (EncodeCheckpoint)
//   u32 m; m x (u32 n, n bytes)            the server's texts (no NUL)
//   u32 k; k x (i32 button, i32 step, f32 value)  the presses
//   u32 0 or 1        the client's text waits; u32 n, n bytes: that text
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "main_client/saved_round.h"

struct RoundInFlight {
  std::string game;  // the program that plays it ("baccarat")
  SavedRound round;
};

// The file's path for a wallet.
std::string RoundFilePathFor(const std::string& walletPath);

std::vector<uint8_t> EncodeRoundInFlight(const RoundInFlight& kept);
// False with a short reason when the bytes are not such a file: a wrong tag
// or version, a size that runs past the end, bytes left over, an empty game
// name, a bad checkpoint (DecodeCheckpoint) or a flag other than 0 or 1.
bool DecodeRoundInFlight(const uint8_t* data, size_t size, RoundInFlight* kept, std::string* error);

// Writes the file atomically and synced. False when it could not be written
// (the old file is then unchanged).
bool WriteRoundFile(const std::string& path, const RoundInFlight& kept);
enum class RoundFileRead { None, Read, Bad };
// None when there is no file; Bad, with a reason naming the path, when it is
// no regular file, too large or malformed.
RoundFileRead ReadRoundFile(const std::string& path, RoundInFlight* kept, std::string* error);
// Removes the file, synced; true when it is gone.
bool RemoveRoundFile(const std::string& path);
