// The record file "db_savef": saved rounds written by the main client.
#pragma once

#include <cstddef>
#include <cstdint>

// Finds the first record of the user, game, key (null: any) and index and
// returns a malloc'd copy of its data (free with free()). 0, -1 or -18.
int dbRead(int user, const char* game, const char* key, int dbindex, uint8_t** data,
           size_t* size);
