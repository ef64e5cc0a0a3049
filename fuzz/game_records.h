// Every game's saved server record, for the targets that read records: its
// code, its size, its reader and (for the games with restore) its loader from
// the record file, each handing back the image the read state writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"

namespace fuzz {

struct GameRecord {
  const char* code;  // "CR": the record file's game, and "CRDATA" its key
  size_t size;
  // Reads a record; when it is taken, *image is what the read state writes.
  bool (*read)(const uint8_t* data, size_t size, Bytes* image);
  // Loads user's saved record from db_savef (a DB_ code); on DB_OK *image is
  // what the loaded state writes. Null for a game without restore.
  int (*load)(int user, Bytes* image);
  // A record of a fresh state, as a seed.
  Bytes (*fresh)();
};

const std::vector<GameRecord>& GameRecords();

}  // namespace fuzz
