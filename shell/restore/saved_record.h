// Loading a game's saved server record from the record file.
#pragma once

#include <cstdint>

#include "shell/restore/server_record_layout.h"

// Loads the game's saved record (key, index 0) over the record: through the
// layout's load when it has one, else the saved bytes, which must have the
// record's size and the game's name. A DB_ code after its "INFO" box; the
// record is unchanged on failure.
int GameServerLoad(uint8_t* record, const ServerRecordLayout& layout, int user, const char* game);
