// The read side of the record file "db_savef": a sequence of records, each a
// 76-byte header (user, game, key, index, data size; little-endian) followed by
// its data.
#include "shell/record_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/account.h"
#include "platform/platform.h"
#include "shell/little_endian.h"

namespace {

const char* kRecordFileName = "db_savef";

constexpr size_t kHeaderSize = 76;
constexpr size_t kNameField = 32;
constexpr size_t kUserOffset = 0;
constexpr size_t kGameOffset = 4;
constexpr size_t kKeyOffset = 36;
constexpr size_t kIndexOffset = 68;
constexpr size_t kSizeOffset = 72;


struct RecordHeader {
  int32_t user;
  char game[kNameField];  // not necessarily NUL-terminated
  char key[kNameField];
  uint32_t dbindex;
  uint32_t dataSize;
};

RecordHeader DecodeHeader(const uint8_t bytes[kHeaderSize]) {
  RecordHeader header;
  header.user = static_cast<int32_t>(GetU32(bytes + kUserOffset));
  std::memcpy(header.game, bytes + kGameOffset, kNameField);
  std::memcpy(header.key, bytes + kKeyOffset, kNameField);
  header.dbindex = GetU32(bytes + kIndexOffset);
  header.dataSize = GetU32(bytes + kSizeOffset);
  return header;
}

// A name field against a NUL-terminated name, over at most the field's bytes.
bool FieldIs(const char field[kNameField], const char* name) {
  return std::strncmp(field, name, kNameField) == 0;
}

// The file's length, or -1.
long FileLength(FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long length = std::ftell(file);
  if (std::fseek(file, 0, SEEK_SET) != 0) return -1;
  return length;
}

}  // namespace

int dbRead(int user, const char* game, const char* key, int dbindex, uint8_t** data,
           size_t* size) {
  if (!game || !data || !size) return DB_INVALID_DATA_ERR;
  FILE* file = std::fopen(kRecordFileName, "rb");
  if (!file) return DB_NO_RECORD_ERR;
  const long length = FileLength(file);
  if (length < 0) {
    std::fclose(file);
    return DB_INVALID_DATA_ERR;
  }

  // Every size is checked against the file before it is used: a record whose
  // data runs past the end ends the search, as no further header can follow.
  uint64_t position = 0;
  const uint64_t fileLength = static_cast<uint64_t>(length);
  uint8_t bytes[kHeaderSize];
  while (position + kHeaderSize <= fileLength &&
         std::fread(bytes, 1, kHeaderSize, file) == kHeaderSize) {
    position += kHeaderSize;
    const RecordHeader header = DecodeHeader(bytes);
    if (header.dataSize > fileLength - position) break;

    const bool matches = header.user == user && FieldIs(header.game, game) &&
                         (!key || FieldIs(header.key, key)) &&
                         header.dbindex == static_cast<uint32_t>(dbindex) && header.dataSize > 0;
    if (matches) {
      uint8_t* block = static_cast<uint8_t*>(std::malloc(header.dataSize));
      if (block && std::fread(block, 1, header.dataSize, file) == header.dataSize) {
        std::fclose(file);
        *data = block;
        *size = header.dataSize;
        return DB_OK;
      }
      std::free(block);
    }
    position += header.dataSize;
    if (std::fseek(file, static_cast<long>(position), SEEK_SET) != 0) break;
  }
  std::fclose(file);
  return DB_NO_RECORD_ERR;
}

void AppendDbRecord(std::vector<uint8_t>* image, int user, const char* game, const char* key,
                    uint32_t dbindex, const void* data, uint32_t size) {
  uint8_t header[kHeaderSize] = {};
  PutU32(header + kUserOffset, static_cast<uint32_t>(user));
  if (game) std::strncpy(reinterpret_cast<char*>(header + kGameOffset), game, kNameField - 1);
  if (key) std::strncpy(reinterpret_cast<char*>(header + kKeyOffset), key, kNameField - 1);
  PutU32(header + kIndexOffset, dbindex);
  PutU32(header + kSizeOffset, size);
  image->insert(image->end(), header, header + kHeaderSize);
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  if (size > 0) image->insert(image->end(), bytes, bytes + size);
}

bool WriteDbFile(const std::string& path, const std::vector<uint8_t>& image) {
  return platform::WriteFileAtomic(path, image.data(), image.size());
}
