// The record file "db_savef": saved rounds written by the main client. The
// games read it and delete records from it; records are added only by
// building an image (AppendDbRecord) and writing it whole (WriteDbFile).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The file in the game's working folder.
inline constexpr const char* kDbFileName = "db_savef";

// Finds the first record of the user, game, key (null: any) and index and
// returns a malloc'd copy of its data (free with free()). 0, -1 or -18.
int dbRead(int user, const char* game, const char* key, int dbindex, uint8_t** data, size_t* size);

// One record read with dbRead, freed when it goes.
struct DbRecordData {
  DbRecordData() = default;
  ~DbRecordData();
  DbRecordData(const DbRecordData&) = delete;
  DbRecordData& operator=(const DbRecordData&) = delete;
  int Read(int user, const char* game, const char* key, int dbindex);
  // The data is a text whose last byte is its NUL.
  bool HoldsText() const { return size > 0 && data[size - 1] == '\0'; }
  uint8_t* data = nullptr;
  size_t size = 0;
};

// Removes records by rewriting the file (a new file renamed over the old one).
// byKey 0: every record of the user whose game matches (null: any game);
// byKey 1: only those that also match the key (null: any) and the index.
// 0; -18 when byKey is 1 and nothing matched; -1 when the file cannot be
// opened, read or written (the file is then unchanged).
int dbDelete(int user, const char* game, const char* key, int dbindex, int byKey);
// Every record of the user for that game (null: of every game).
int dbDeleteGame(int user, const char* game);
// Copies the game name of the user's first record into buffer (32 bytes).
// 0; -1 when the buffer is null or the name fills its field without a NUL
// (the buffer then holds its first 31 bytes); -18 when the file is missing or
// holds no record of the user.
int dbGetGameName(int user, char* buffer);
inline constexpr size_t kDbNameField = 32;

// Building a record file: appends one record (the 76-byte header, then the
// data) to an image in memory. Game and key are cut to 31 characters.
void AppendDbRecord(std::vector<uint8_t>* image, int user, const char* game, const char* key,
                    uint32_t dbindex, const void* data, uint32_t size);
// Writes the image as the file at path: a new file first, then renamed over
// the old one, so a failed write never loses the records it held.
bool WriteDbFile(const std::string& path, const std::vector<uint8_t>& image);
