// The record file "db_savef": saved rounds written by the main client.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Finds the first record of the user, game, key (null: any) and index and
// returns a malloc'd copy of its data (free with free()). 0, -1 or -18.
int dbRead(int user, const char* game, const char* key, int dbindex, uint8_t** data,
           size_t* size);

// Building a record file: appends one record (the 76-byte header, then the
// data) to an image in memory. Game and key are cut to 31 characters.
void AppendDbRecord(std::vector<uint8_t>* image, int user, const char* game, const char* key,
                    uint32_t dbindex, const void* data, uint32_t size);
// Writes the image as the file at path: a new file first, then renamed over
// the old one, so a failed write never loses the records it held.
bool WriteDbFile(const std::string& path, const std::vector<uint8_t>& image);
