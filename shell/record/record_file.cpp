// The record file "db_savef": a sequence of records, each a 76-byte header
// (user, game, key, index, data size; little-endian) followed by its data.
// Every call opens the file, does its work and closes it again.
#include "shell/record/record_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"
#include "platform/platform.h"
#include "shell/account/account.h"
#include "shell/record/little_endian.h"

namespace {

constexpr size_t kHeaderSize = 76;
constexpr size_t kNameField = kDbNameField;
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

// Walks the records of "db_savef" header by header. Every size is checked
// against the file before it is used: a record whose data runs past the end
// is the last one the walk gives (no further header can follow it).
class RecordWalk {
 public:
  // Only a regular file of a saved round's size is walked: anything else
  // (a FIFO, a folder, a device, a huge file) counts as no file at all, so
  // no length but a real file's is ever used.
  RecordWalk() : file(platform::OpenStreamForReading(kDbFileName, platform::FileKind::SavedRound)) {
    if (!file) return;
    if (std::fseek(file, 0, SEEK_END) == 0) {
      const long size = std::ftell(file);
      if (size >= 0 && std::fseek(file, 0, SEEK_SET) == 0) length = static_cast<uint64_t>(size);
    }
  }
  ~RecordWalk() {
    if (file) std::fclose(file);
  }
  RecordWalk(const RecordWalk&) = delete;
  RecordWalk& operator=(const RecordWalk&) = delete;

  bool IsOpen() const { return file != nullptr; }
  bool IsMeasured() const { return length != kUnmeasured; }
  uint64_t Length() const { return length; }

  // The next whole header; false at the end of the file or after a record
  // whose data runs past it (then *whole is false).
  bool NextHeader(RecordHeader* header, uint8_t raw[kHeaderSize], bool* whole) {
    *whole = true;
    if (!IsOpen() || !IsMeasured() || cutShort) return false;
    if (position + kHeaderSize > length ||
        std::fseek(file, static_cast<long>(position), SEEK_SET) != 0 ||
        std::fread(raw, 1, kHeaderSize, file) != kHeaderSize) {
      return false;
    }
    *header = DecodeHeader(raw);
    dataStart = position + kHeaderSize;
    if (header->dataSize > length - dataStart) {
      cutShort = true;
      *whole = false;
    }
    position = dataStart + header->dataSize;
    return true;
  }

  // The data of the header read last, into a new malloc'd block; null when
  // it cannot be had whole.
  uint8_t* ReadData(uint32_t size) {
    if (cutShort || size == 0) return nullptr;
    uint8_t* block = static_cast<uint8_t*>(std::malloc(size));
    if (!block) return nullptr;
    if (std::fseek(file, static_cast<long>(dataStart), SEEK_SET) != 0 ||
        std::fread(block, 1, size, file) != size) {
      std::free(block);
      return nullptr;
    }
    return block;
  }
  // The same, appended to an image.
  bool AppendData(uint32_t size, std::vector<uint8_t>* image) {
    if (cutShort) return false;
    const size_t at = image->size();
    image->resize(at + size);
    if (size == 0) return true;
    return std::fseek(file, static_cast<long>(dataStart), SEEK_SET) == 0 &&
           std::fread(image->data() + at, 1, size, file) == size;
  }

 private:
  static constexpr uint64_t kUnmeasured = ~uint64_t{0};
  FILE* file;
  uint64_t length = kUnmeasured;
  uint64_t position = 0;
  uint64_t dataStart = 0;
  bool cutShort = false;
};

}  // namespace

int dbRead(int user, const char* game, const char* key, int dbindex, uint8_t** data, size_t* size) {
  if (!game || !data || !size) return DB_INVALID_DATA_ERR;
  RecordWalk walk;
  if (!walk.IsOpen()) return DB_NO_RECORD_ERR;
  if (!walk.IsMeasured()) return DB_INVALID_DATA_ERR;
  RecordHeader header;
  uint8_t raw[kHeaderSize];
  bool whole = true;
  while (walk.NextHeader(&header, raw, &whole)) {
    const bool matches = whole && header.user == user && FieldIs(header.game, game) &&
                         (!key || FieldIs(header.key, key)) &&
                         header.dbindex == static_cast<uint32_t>(dbindex) && header.dataSize > 0;
    if (!matches) continue;
    // A record whose data cannot be read whole counts as not found.
    if (uint8_t* block = walk.ReadData(header.dataSize)) {
      *data = block;
      *size = header.dataSize;
      return DB_OK;
    }
  }
  return DB_NO_RECORD_ERR;
}

DbRecordData::~DbRecordData() { std::free(data); }

int DbRecordData::Read(int user, const char* game, const char* key, int dbindex) {
  std::free(data);
  data = nullptr;
  size = 0;
  return dbRead(user, game, key, dbindex, &data, &size);
}

int dbDelete(int user, const char* game, const char* key, int dbindex, int byKey) {
  RecordWalk walk;
  if (!walk.IsOpen() || !walk.IsMeasured()) return DB_INVALID_DATA_ERR;
  std::vector<uint8_t> kept;
  kept.reserve(static_cast<size_t>(walk.Length()));
  int removed = 0;
  RecordHeader header;
  uint8_t raw[kHeaderSize];
  bool whole = true;
  while (walk.NextHeader(&header, raw, &whole)) {
    bool matches = header.user == user && (!game || FieldIs(header.game, game));
    if (byKey) {
      matches = matches && (!key || FieldIs(header.key, key)) &&
                header.dbindex == static_cast<uint32_t>(dbindex);
    }
    if (matches) {
      ++removed;
      continue;
    }
    // A record that stays is copied whole, or the file is left as it was.
    // A kept record without data is copied as its header alone: failing on it
    // would keep a saved round in the file for ever.
    kept.insert(kept.end(), raw, raw + kHeaderSize);
    if (!walk.AppendData(header.dataSize, &kept)) return DB_INVALID_DATA_ERR;
  }
  if (!WriteDbFile(kDbFileName, kept)) return DB_INVALID_DATA_ERR;
  return byKey && removed == 0 ? DB_NO_RECORD_ERR : DB_OK;
}

int dbDeleteGame(int user, const char* game) { return dbDelete(user, game, nullptr, 0, 0); }

int dbGetGameName(int user, char* buffer) {
  if (!buffer) return DB_INVALID_DATA_ERR;
  RecordWalk walk;
  if (!walk.IsOpen()) return DB_NO_RECORD_ERR;
  RecordHeader header;
  uint8_t raw[kHeaderSize];
  bool whole = true;
  while (walk.NextHeader(&header, raw, &whole)) {
    if (header.user != user) continue;
    std::memcpy(buffer, header.game, kNameField);
    // A name that fills its field without a NUL is no name; the buffer still
    // ends inside its 32 bytes.
    if (strnlen(header.game, kNameField) == kNameField) {
      buffer[kNameField - 1] = '\0';
      return DB_INVALID_DATA_ERR;
    }
    return DB_OK;
  }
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
