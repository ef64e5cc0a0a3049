// The Craps client-state file ".\crdata.dat": the client record as it stood at
// the start of the round, so that a restored round shows the table again.
// 1352 bytes, little-endian, written and read field by field; the shell's
// client-state image (client_state_image.h) scrambles it and keeps the file.
// SaveClientState and LoadClientState (declared with the record) use these.
#pragma once

#include <cstddef>
#include <cstdint>

#include "games/craps/craps_client.h"

namespace craps {

inline constexpr size_t kClientStateFileSize = 1352;
inline constexpr const char* kClientStateFile = ".\\crdata.dat";

// The record's plain image (before the scramble). The two memory references
// go out as 0.
void WriteClientStateImage(const CrapsClientState& s, uint8_t (&out)[kClientStateFileSize]);

// Reads a plain image over *s. Refused (false, *s unchanged) unless it has
// exactly the file's size and a round's start state: state 3, stakes, totals,
// balances and limits whole cents of at least 0, results such amounts or a
// result code, dice 0 to 6, a chip index with its chip value, point and come
// points on box numbers, every flag 0 or 1, move spots and the puck's box
// in range, and a text buffer that ends inside its 160 bytes. The record's
// own memory references stay.
bool ReadClientStateImage(const uint8_t* data, size_t size, CrapsClientState* s);

// Whether the file holds a record that LoadClientState would take.
bool ClientStateFileUsable();

}  // namespace craps
