// Reading db_savef: which record is found, and files that are cut short or
// inconsistent.
#include "shell/record_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "shell/account.h"
#include "shell/record_file_test_support.h"

namespace {

using record_file_test::Bytes;
using record_file_test::RecordFileBytes;
using record_file_test::TempWorkDir;

// Checks dbRead against files written byte by byte with RecordFileBytes. Read wraps the call,
// copies the block it hands out and frees it, so the cases compare plain values. dbRead opens
// db_savef by its relative name, so the fixture's folder must be the current one while a test
// runs. The cases cover search order, refused arguments, records without data, sizes that disagree
// with the file, and names that fill their field.
struct ReadResult {
  int code;
  std::string data;
};

ReadResult Read(int user, const char* game, const char* key, int dbindex) {
  uint8_t* data = nullptr;
  size_t size = 0;
  const int code = dbRead(user, game, key, dbindex, &data, &size);
  ReadResult result{code, ""};
  // dbRead sets data and size only with DB_OK; on other codes data is still null, which free
  // accepts.
  if (code == DB_OK) result.data.assign(reinterpret_cast<char*>(data), size);
  std::free(data);
  return result;
}

class RecordFileTest : public ::testing::Test {
 protected:
  TempWorkDir folder;
};

TEST_F(RecordFileTest, FindsTheFirstRecordOfItsIdentity) {
  RecordFileBytes()
      .Add(2, "CR", "COMM", 0, Bytes("other user"))
      .Add(1, "BJ", "COMM", 0, Bytes("other game"))
      .Add(1, "CR", "COMM", 1, Bytes("other index"))
      .Add(1, "CR", "comm", 0, Bytes("other case"))
      .Add(1, "CR", "COMM", 0, Bytes("first"))
      .Add(1, "CR", "COMM", 0, Bytes("second"))
      .Write();
  // Each of the four records ahead of "first" differs from it in one field, so a comparison left
  // out of dbRead would show as the wrong text. With a null key the search stops at the "comm"
  // record.
  const struct {
    int user;
    const char* game;
    const char* key;
    int dbindex;
    int code;
    std::string data;
  } cases[] = {
      {1, "CR", "COMM", 0, DB_OK, "first"},
      {1, "CR", "COMM", 1, DB_OK, "other index"},
      {2, "CR", "COMM", 0, DB_OK, "other user"},
      {1, "CR", nullptr, 0, DB_OK, "other case"},  // no key: any key
      {1, "BJ", "COMM", 0, DB_OK, "other game"},
      {1, "CR", "COMM", 2, DB_NO_RECORD_ERR, ""},
      {1, "C", "COMM", 0, DB_NO_RECORD_ERR, ""},
      {3, "CR", nullptr, 0, DB_NO_RECORD_ERR, ""},
  };
  for (const auto& c : cases) {
    const ReadResult result = Read(c.user, c.game, c.key, c.dbindex);
    EXPECT_EQ(result.code, c.code) << c.user << " " << c.game << " " << (c.key ? c.key : "-") << " "
                                   << c.dbindex;
    EXPECT_EQ(result.data, c.data);
  }
}

TEST_F(RecordFileTest, MissingFileOrArgumentsAreRefused) {
  EXPECT_EQ(Read(1, "CR", "COMM", 0).code, DB_NO_RECORD_ERR);
  RecordFileBytes().Add(1, "CR", "COMM", 0, Bytes("x")).Write();
  EXPECT_EQ(Read(1, nullptr, "COMM", 0).code, DB_INVALID_DATA_ERR);
  uint8_t* data = nullptr;
  EXPECT_EQ(dbRead(1, "CR", "COMM", 0, &data, nullptr), DB_INVALID_DATA_ERR);
  EXPECT_EQ(data, nullptr);
}

TEST_F(RecordFileTest, EmptyRecordIsNeverFound) {
  // dbRead counts a size above 0 as part of the match, so the header without data is passed over
  // and the search goes on.
  RecordFileBytes().Add(1, "CR", "removeflag", 1, {}).Add(1, "CR", "removeflag", 1, Bytes("!")).Write();
  EXPECT_EQ(Read(1, "CR", "removeflag", 1).data, "!");
  RecordFileBytes().Add(1, "CR", "removeflag", 1, {}).Write();
  EXPECT_EQ(Read(1, "CR", "removeflag", 1).code, DB_NO_RECORD_ERR);
  RecordFileBytes().Write();  // an empty file holds no record
  EXPECT_EQ(Read(1, "CR", "removeflag", 1).code, DB_NO_RECORD_ERR);
}

TEST_F(RecordFileTest, FileCutShortOrInconsistentHoldsNothingFurther) {
  const std::vector<uint8_t> data = Bytes("payload");
  // A record with this payload takes 83 bytes. With its size field at 10, the next header is read
  // from offset 86 instead of 83, and its user field takes in letters of the game name.
  const struct {
    const char* what;
    RecordFileBytes file;
  } cases[] = {
      {"header cut short",
       RecordFileBytes().Add(1, "CR", "A", 0, data).Raw(std::vector<uint8_t>(40, 1))},
      {"data cut short",
       RecordFileBytes().Add(1, "CR", "A", 0, data).AddWithSize(1, "CR", "COMM", 0, 100, data)},
      {"size far beyond the file",
       RecordFileBytes().AddWithSize(1, "CR", "A", 0, 0xFFFFFFF0u, data).Add(1, "CR", "COMM", 0, data)},
      // The size field of the first record points into the middle of the
      // second header, so what is read there is no true header.
      {"size off by some bytes",
       RecordFileBytes().AddWithSize(1, "CR", "A", 0, 10, data).Add(1, "CR", "COMM", 0, data)},
  };
  for (const auto& c : cases) {
    c.file.Write();
    EXPECT_EQ(Read(1, "CR", "COMM", 0).code, DB_NO_RECORD_ERR) << c.what;
  }
  // Records before the damage are still read.
  cases[1].file.Write();
  EXPECT_EQ(Read(1, "CR", "A", 0).data, "payload");
  // A record claiming more data than the file holds is not found (and no
  // block of its claimed size is asked for).
  cases[2].file.Write();
  // After the first header 90 of the 166 bytes are left, less than the size claimed, so the loop
  // ends before malloc.
  EXPECT_EQ(Read(1, "CR", "A", 0).code, DB_NO_RECORD_ERR);
}

TEST_F(RecordFileTest, NameFieldsCompareOverTheirThirtyTwoBytes) {
  const std::string full(32, 'G');
  // Neither field holds a NUL, so the limit of 32 in strncmp is what keeps the comparison inside
  // it.
  RecordFileBytes().Add(1, full, full + "tail", 0, Bytes("x")).Write();
  EXPECT_EQ(Read(1, full.c_str(), full.c_str(), 0).data, "x");
  EXPECT_EQ(Read(1, (full + "more").c_str(), full.c_str(), 0).data, "x");
  EXPECT_EQ(Read(1, "GG", nullptr, 0).code, DB_NO_RECORD_ERR);
}

}  // namespace
