// For tests: a db_savef written field by field in a fresh working folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform_test_support.h"

namespace record_file_test {

// A fresh temporary folder, the current one for the test's lifetime.
using TempWorkDir = platform::ScopedWorkingFolder;

// The bytes of a record file, built record by record.
class RecordFileBytes {
 public:
  // A record whose header gives the data's true size.
  RecordFileBytes& Add(int32_t user, const std::string& game, const std::string& key,
                       uint32_t dbindex, const std::vector<uint8_t>& data) {
    return AddWithSize(user, game, key, dbindex, static_cast<uint32_t>(data.size()), data);
  }
  // A header with any size field, followed by the given data bytes.
  RecordFileBytes& AddWithSize(int32_t user, const std::string& game, const std::string& key,
                               uint32_t dbindex, uint32_t sizeField,
                               const std::vector<uint8_t>& data) {
    PutU32(static_cast<uint32_t>(user));
    PutName(game);
    PutName(key);
    PutU32(dbindex);
    PutU32(sizeField);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return *this;
  }
  RecordFileBytes& Raw(const std::vector<uint8_t>& raw) {
    bytes.insert(bytes.end(), raw.begin(), raw.end());
    return *this;
  }
  void Write(const char* path = "db_savef") const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  std::vector<uint8_t> bytes;

 private:
  void PutU32(uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
  // A 32-byte field; a name of 32 bytes or more fills it without a NUL.
  void PutName(const std::string& name) {
    for (size_t i = 0; i < 32; ++i)
      bytes.push_back(i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
  }
};

inline std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace record_file_test
