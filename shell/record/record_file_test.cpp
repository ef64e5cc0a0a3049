// db_savef: which record is read, what a deletion keeps, the game name of the
// first record, files that are cut short or inconsistent, and images built in
// memory and written whole.
#include "shell/record/record_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "platform/platform.h"

#include "shell/account/account.h"
#include "shell/record/record_file_test_support.h"

namespace {

using record_file_test::Bytes;
using record_file_test::RecordFileBytes;
using record_file_test::TempWorkDir;

// Checks reading, deleting and naming the records of db_savef and writing it whole, by comparing
// bytes as well as return codes. A test lays the file down with RecordFileBytes or AppendDbRecord,
// calls the db functions, then looks at the outcome through Read, which turns a dbRead result into
// a plain value, or FileBytes, which gives the whole file. The read and delete calls take no path,
// so the fixture must have made its fresh folder the current one before a test touches the file.
std::string FileBytes(const char* path = "db_savef") {
  std::string contents;
  // The marker keeps a missing file apart from an empty one, which gives "". MissingFile relies on
  // it to show that a refused deletion creates nothing.
  if (!platform::ReadWholeFile(path, &contents)) return "<missing>";
  return contents;
}

// Gives an expected file in the form FileBytes returns. Copying by iterators keeps the NUL bytes
// that fill the headers.
std::string AsString(const RecordFileBytes& file) {
  return std::string(file.bytes.begin(), file.bytes.end());
}

// Takes the names the atomic write of this process would give its temporary
// files beside db_savef, so that the next writes cannot start.
void BlockTemporaryFiles() {
  const std::string stem = "db_savef.tmp." + std::to_string(GetCurrentProcessId()) + ".";
  // A directory cannot be opened for writing, so each one blocks its name. A range of numbers is
  // taken because earlier writes in this process may already have used some; a write under a name
  // outside 0 to 511 would go through and break FailedRewriteKeepsEveryRecord.
  for (int i = 0; i < 512; ++i) std::filesystem::create_directory(stem + std::to_string(i));
}

struct ReadResult {
  int code;
  std::string data;
};

// Copies the block dbRead hands out and frees it here, so cases compare values and own nothing. On
// failure data is expected to be still null, which free accepts.
ReadResult Read(int user, const char* game, const char* key, int dbindex) {
  uint8_t* data = nullptr;
  size_t size = 0;
  const int code = dbRead(user, game, key, dbindex, &data, &size);
  ReadResult result{code, ""};
  // The length comes from size and not from a NUL, so binary data such as 02 00 00 00 is compared
  // in full.
  if (code == DB_OK) result.data.assign(reinterpret_cast<char*>(data), size);
  std::free(data);
  return result;
}

class RecordFileTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so no db_savef carries over from one
  // test to the next. The current folder belongs to the whole process, so these tests must not run
  // on parallel threads.
  TempWorkDir folder;
};

TEST_F(RecordFileTest, FindsTheFirstRecordOfItsIdentity) {
  // The four records ahead of "first" each differ from it in exactly one field: user, game, index,
  // or the case of the key. A lookup that skipped one of these comparisons would return that
  // record's text instead. "second" has the same identity and shows that file order decides.
  RecordFileBytes()
      .Add(2, "CR", "COMM", 0, Bytes("other user"))
      .Add(1, "BJ", "COMM", 0, Bytes("other game"))
      .Add(1, "CR", "COMM", 1, Bytes("other index"))
      .Add(1, "CR", "comm", 0, Bytes("other case"))
      .Add(1, "CR", "COMM", 0, Bytes("first"))
      .Add(1, "CR", "COMM", 0, Bytes("second"))
      .Write();
  // With a null key the answer is "other case", as that is the first record of user 1, game CR and
  // index 0. Game "C" must find nothing: a prefix of "CR" is no match.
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
    EXPECT_EQ(result.code, c.code)
        << c.user << " " << c.game << " " << (c.key ? c.key : "-") << " " << c.dbindex;
    EXPECT_EQ(result.data, c.data);
  }
}

TEST_F(RecordFileTest, MissingFileOrArgumentsAreRefused) {
  // Must run before the file is written below; afterwards the same call would find the record.
  EXPECT_EQ(Read(1, "CR", "COMM", 0).code, DB_NO_RECORD_ERR);
  RecordFileBytes().Add(1, "CR", "COMM", 0, Bytes("x")).Write();
  // The file now exists and holds a matching key, so the code can only come from the null game.
  EXPECT_EQ(Read(1, nullptr, "COMM", 0).code, DB_INVALID_DATA_ERR);
  uint8_t* data = nullptr;
  EXPECT_EQ(dbRead(1, "CR", "COMM", 0, &data, nullptr), DB_INVALID_DATA_ERR);
  EXPECT_EQ(data, nullptr);
}

TEST_F(RecordFileTest, EmptyRecordIsNeverFound) {
  // Both records have the same identity, and the first has a header but no data. The search must
  // pass over it and go on to the second instead of stopping at the first match.
  RecordFileBytes()
      .Add(1, "CR", "removeflag", 1, {})
      .Add(1, "CR", "removeflag", 1, Bytes("!"))
      .Write();
  EXPECT_EQ(Read(1, "CR", "removeflag", 1).data, "!");
  RecordFileBytes().Add(1, "CR", "removeflag", 1, {}).Write();
  EXPECT_EQ(Read(1, "CR", "removeflag", 1).code, DB_NO_RECORD_ERR);
  RecordFileBytes().Write();  // an empty file holds no record
  EXPECT_EQ(Read(1, "CR", "removeflag", 1).code, DB_NO_RECORD_ERR);
}

TEST_F(RecordFileTest, FileCutShortOrInconsistentHoldsNothingFurther) {
  const std::vector<uint8_t> data = Bytes("payload");
  // A record with this payload takes 76 + 7 = 83 bytes. In the last case the size field says 10,
  // so the next header is read from offset 86 instead of 83; its user field then takes in the
  // letters of "CR" and cannot equal 1. The checks after the loop pick cases by position, so the
  // order of the entries matters.
  const struct {
    const char* what;
    RecordFileBytes file;
  } cases[] = {
      {"header cut short",
       RecordFileBytes().Add(1, "CR", "A", 0, data).Raw(std::vector<uint8_t>(40, 1))},
      {"data cut short",
       RecordFileBytes().Add(1, "CR", "A", 0, data).AddWithSize(1, "CR", "COMM", 0, 100, data)},
      {"size far beyond the file", RecordFileBytes()
                                       .AddWithSize(1, "CR", "A", 0, 0xFFFFFFF0u, data)
                                       .Add(1, "CR", "COMM", 0, data)},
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
  EXPECT_EQ(Read(1, "CR", "A", 0).code, DB_NO_RECORD_ERR);
}

TEST_F(RecordFileTest, NameFieldsCompareOverTheirThirtyTwoBytes) {
  const std::string full(32, 'G');
  // Both names fill their 32 bytes, the key losing its "tail", so neither field holds a NUL. A
  // comparison that waited for one would run on into the next field.
  RecordFileBytes().Add(1, full, full + "tail", 0, Bytes("x")).Write();
  EXPECT_EQ(Read(1, full.c_str(), full.c_str(), 0).data, "x");
  // The 36 characters asked for agree with the field in the first 32, and nothing beyond those
  // counts.
  EXPECT_EQ(Read(1, (full + "more").c_str(), full.c_str(), 0).data, "x");
  // "GG" ends where the field has a third G, so the shorter name does not match.
  EXPECT_EQ(Read(1, "GG", nullptr, 0).code, DB_NO_RECORD_ERR);
}

TEST_F(RecordFileTest, DeletionKeepsOtherRecordsInTheirOrder) {
  const RecordFileBytes all = RecordFileBytes()
                                  .Add(1, "CR", "NUMBTNS", 0, Bytes("a"))
                                  .Add(2, "CR", "NUMBTNS", 0, Bytes("b"))
                                  .Add(1, "BJ", "NUMBTNS", 0, Bytes("c"))
                                  .Add(1, "CR", "BTNLOG", 0, Bytes("d"))
                                  .Add(1, "CR", "BTNLOG", 1, Bytes("e"))
                                  .Add(1, "BJ", "BTNLOG", 1, Bytes("f"));
  // Builds the expected file from the six records less those at the given positions, 0 for "a" to
  // 5 for "f". The table must list the same records in the same order as the file above, or the
  // byte comparison fails.
  const auto Without = [&](std::initializer_list<int> gone) {
    RecordFileBytes left;
    const struct {
      int user;
      const char* game;
      const char* key;
      uint32_t index;
      const char* data;
    } records[] = {{1, "CR", "NUMBTNS", 0, "a"}, {2, "CR", "NUMBTNS", 0, "b"},
                   {1, "BJ", "NUMBTNS", 0, "c"}, {1, "CR", "BTNLOG", 0, "d"},
                   {1, "CR", "BTNLOG", 1, "e"},  {1, "BJ", "BTNLOG", 1, "f"}};
    for (int i = 0; i < 6; ++i) {
      if (std::find(gone.begin(), gone.end(), i) != gone.end()) continue;
      left.Add(records[i].user, records[i].game, records[i].key, records[i].index,
               Bytes(records[i].data));
    }
    return AsString(left);
  };
  // The key BTNLOG with index 7 matches no record, yet records 2 and 5 go, because byKey 0 looks
  // at user and game only. Finding nothing is DB_NO_RECORD_ERR with byKey 1 but DB_OK with byKey
  // 0, and the file keeps its bytes either way.
  const struct {
    const char* what;
    int user;
    const char* game;
    const char* key;
    int dbindex;
    int byKey;
    int code;
    std::string left;
  } cases[] = {
      {"one game of the user", 1, "CR", nullptr, 0, 0, DB_OK, Without({0, 3, 4})},
      {"every game of the user", 1, nullptr, nullptr, 0, 0, DB_OK, Without({0, 2, 3, 4, 5})},
      {"key and index", 1, "CR", "BTNLOG", 1, 1, DB_OK, Without({4})},
      {"any key at the index", 1, nullptr, nullptr, 1, 1, DB_OK, Without({4, 5})},
      {"key ignored without byKey", 1, "BJ", "BTNLOG", 7, 0, DB_OK, Without({2, 5})},
      {"no key matches", 1, "CR", "COMM", 0, 1, DB_NO_RECORD_ERR, Without({})},
      {"no record of the user", 3, nullptr, nullptr, 0, 0, DB_OK, Without({})},
  };
  for (const auto& c : cases) {
    // A deletion changes the file, so it is written afresh for each case.
    all.Write();
    EXPECT_EQ(dbDelete(c.user, c.game, c.key, c.dbindex, c.byKey), c.code) << c.what;
    EXPECT_EQ(FileBytes(), c.left) << c.what;
  }
  all.Write();
  EXPECT_EQ(dbDeleteGame(1, "BJ"), DB_OK);
  EXPECT_EQ(FileBytes(), Without({2, 5}));
  // Starts from what the deletion above left, without a new Write, so records 2 and 5 are already
  // gone and only 0, 3 and 4 are removed here.
  EXPECT_EQ(dbDeleteGame(1, nullptr), DB_OK);
  EXPECT_EQ(FileBytes(), Without({0, 2, 3, 4, 5}));
}

TEST_F(RecordFileTest, DeletingTheLastRecordsLeavesAnEmptyFile) {
  RecordFileBytes().Add(1, "CR", "EXISTANCEFLAG", 0, Bytes("xxxx")).Write();
  EXPECT_EQ(dbDeleteGame(1, nullptr), DB_OK);
  // The file stays with length zero and is not removed. That matters for the last call below:
  // deleting from an empty file is DB_OK, while a missing file gives DB_INVALID_DATA_ERR.
  EXPECT_EQ(FileBytes(), "");
  EXPECT_EQ(Read(1, "CR", "EXISTANCEFLAG", 0).code, DB_NO_RECORD_ERR);
  char name[kDbNameField];
  EXPECT_EQ(dbGetGameName(1, name), DB_NO_RECORD_ERR);
  EXPECT_EQ(dbDeleteGame(1, nullptr), DB_OK);  // an empty file is still a file
}

TEST_F(RecordFileTest, MissingFile) {
  char name[kDbNameField];
  EXPECT_EQ(dbGetGameName(1, name), DB_NO_RECORD_ERR);
  // Deletion reports a missing file as an error, whereas the game name lookup above reports it as
  // holding no record.
  EXPECT_EQ(dbDelete(1, "CR", nullptr, 0, 0), DB_INVALID_DATA_ERR);
  EXPECT_EQ(dbDeleteGame(1, nullptr), DB_INVALID_DATA_ERR);
  EXPECT_EQ(FileBytes(), "<missing>");
}

// A record file that is no regular file of a saved round's size is no
// record file: nothing waits on it, no length of it is used, and it stays.
TEST_F(RecordFileTest, WhatIsNoRegularFileHoldsNoRecord) {
  // Opening a fifo for reading normally waits for a writer, and /dev/zero never ends, so a plain
  // open and read could hang. The sparse file begins with a record that would match, so only its
  // length can be the reason to refuse it.
  const char* const kinds[] = {"fifo", "directory", "zero-link", "sparse-4g"};
  for (const std::string kind : kinds) {
    SCOPED_TRACE(kind);
    // Removes the link itself and not /dev/zero, as remove_all does not follow symbolic links.
    std::filesystem::remove_all("db_savef");
    if (kind == "fifo") {
      ASSERT_EQ(mkfifo("db_savef", 0600), 0);
    }
    if (kind == "directory") std::filesystem::create_directory("db_savef");
    if (kind == "zero-link") std::filesystem::create_symlink("/dev/zero", "db_savef");
    if (kind == "sparse-4g") {
      RecordFileBytes().Add(1, "CR", "COMM", 0, Bytes("mine")).Write();
      // This is 2^32 bytes, a length that would become 0 if cut to 32 bits. The type is given
      // because 4 << 30 does not fit a 32-bit int. Growing the file this way normally takes up
      // almost no disk space.
      std::filesystem::resize_file("db_savef", uintmax_t{4} << 30);
    }
    EXPECT_EQ(Read(1, "CR", "COMM", 0).code, DB_NO_RECORD_ERR);
    char name[kDbNameField];
    EXPECT_EQ(dbGetGameName(1, name), DB_NO_RECORD_ERR);
    EXPECT_EQ(dbDeleteGame(1, "CR"), DB_INVALID_DATA_ERR);
    EXPECT_EQ(dbDelete(1, "CR", "COMM", 0, 1), DB_INVALID_DATA_ERR);
    // symlink_status looks at the entry itself, so the link case checks that the link is still
    // there, not its target.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status("db_savef")));
  }
}

TEST_F(RecordFileTest, DamagedRecordThatMustStayLeavesTheFileUnchanged) {
  // Another user's record whose data runs past the end cannot be copied.
  const RecordFileBytes file = RecordFileBytes()
                                   .Add(1, "CR", "COMM", 0, Bytes("mine"))
                                   .AddWithSize(2, "CR", "COMM", 0, 50, Bytes("cut"));
  file.Write();
  // The second header claims 50 bytes where 3 follow. The deletion is all or nothing: since that
  // record cannot be carried over, user 1's intact record stays as well.
  EXPECT_EQ(dbDeleteGame(1, nullptr), DB_INVALID_DATA_ERR);
  EXPECT_EQ(FileBytes(), AsString(file));
  // A damaged record of the user goes with the others.
  const RecordFileBytes own = RecordFileBytes()
                                  .Add(2, "CR", "COMM", 0, Bytes("other"))
                                  .AddWithSize(1, "CR", "COMM", 0, 50, Bytes("cut"));
  own.Write();
  // Here the damaged record is one to be dropped, so its data need not be copied and the deletion
  // succeeds.
  EXPECT_EQ(dbDeleteGame(1, nullptr), DB_OK);
  EXPECT_EQ(FileBytes(), AsString(RecordFileBytes().Add(2, "CR", "COMM", 0, Bytes("other"))));
}

TEST_F(RecordFileTest, RecordWithoutDataDoesNotBlockDeletion) {
  // Read never finds a record of size 0, but a deletion must still carry its 76-byte header over.
  // Copying zero bytes of data must not count as a failed read.
  RecordFileBytes()
      .Add(2, "CR", "removeflag", 1, {})
      .Add(1, "CR", "COMM", 0, Bytes("mine"))
      .Write();
  EXPECT_EQ(dbDeleteGame(1, nullptr), DB_OK);
  EXPECT_EQ(FileBytes(), AsString(RecordFileBytes().Add(2, "CR", "removeflag", 1, {})));
}

TEST_F(RecordFileTest, FailedRewriteKeepsEveryRecord) {
  const RecordFileBytes file =
      RecordFileBytes().Add(1, "CR", "COMM", 0, Bytes("a")).Add(2, "BJ", "COMM", 0, Bytes("b"));
  file.Write();
  // RecordFileBytes::Write goes straight to db_savef through a stream, so only the atomic writes
  // under test are blocked.
  BlockTemporaryFiles();
  EXPECT_EQ(dbDeleteGame(1, nullptr), DB_INVALID_DATA_ERR);
  EXPECT_EQ(FileBytes(), AsString(file));
  // Had this write gone through, the empty image would have left an empty file.
  EXPECT_FALSE(WriteDbFile("db_savef", {}));
  EXPECT_EQ(FileBytes(), AsString(file));
}

TEST_F(RecordFileTest, GameNameOfTheUsersFirstRecord) {
  char name[kDbNameField];
  // User 1 has two games, and the one earlier in the file is expected, not the first by name. The
  // record of user 2 in front must be skipped.
  RecordFileBytes()
      .Add(2, "BJ", "COMM", 0, Bytes("x"))
      .Add(1, "KE", "COMM", 0, Bytes("x"))
      .Add(1, "CR", "COMM", 0, Bytes("x"))
      .Write();
  EXPECT_EQ(dbGetGameName(1, name), DB_OK);
  EXPECT_STREQ(name, "KE");
  EXPECT_EQ(dbGetGameName(2, name), DB_OK);
  EXPECT_STREQ(name, "BJ");
  EXPECT_EQ(dbGetGameName(3, name), DB_NO_RECORD_ERR);
  EXPECT_EQ(dbGetGameName(1, nullptr), DB_INVALID_DATA_ERR);

  // A name that fills its field has no end: refused, and the buffer ends.
  const std::string full(32, 'G');
  RecordFileBytes().Add(1, full, "COMM", 0, Bytes("x")).Write();
  EXPECT_EQ(dbGetGameName(1, name), DB_INVALID_DATA_ERR);
  // Building a string from name needs a NUL within the 32 bytes, so this also checks that the
  // buffer is ended after 31 characters.
  EXPECT_EQ(std::string(name), full.substr(0, 31));
}

TEST_F(RecordFileTest, BuiltImageIsReadBack) {
  std::vector<uint8_t> image;
  const uint8_t flag[4] = {2, 0, 0, 0};
  AppendDbRecord(&image, 1, "CR", "EXISTANCEFLAG", 0, flag, 4);
  // Size 5 takes in the NUL of the literal, so the stored data ends with it.
  AppendDbRecord(&image, 1, "CR", "PKTLOG", 998, "text", 5);
  const std::string longName(40, 'k');
  AppendDbRecord(&image, 1, "CR", longName.c_str(), 3, "cut", 3);
  AppendDbRecord(&image, 1, "CR", "removeflag", 1, nullptr, 0);
  // Four headers of 76 bytes and 12 bytes of data make 316. The last record adds only its header.
  ASSERT_EQ(image.size(), 4 * 76 + 4 + 5 + 3u);
  ASSERT_TRUE(WriteDbFile("db_savef", image));
  EXPECT_EQ(FileBytes(), std::string(image.begin(), image.end()));

  EXPECT_EQ(Read(1, "CR", "EXISTANCEFLAG", 0).data, std::string("\x02\0\0\0", 4));
  EXPECT_EQ(Read(1, "CR", "PKTLOG", 998).data, std::string("text\0", 5));
  // Keys longer than 31 characters are cut and keep their NUL in the field.
  EXPECT_EQ(Read(1, "CR", longName.substr(0, 31).c_str(), 3).data, "cut");
  // The record is in the image, as the size above shows, but without data it cannot be read.
  EXPECT_EQ(Read(1, "CR", "removeflag", 1).code, DB_NO_RECORD_ERR);
  // The file the image replaced is gone whole, and no temporary is left.
  ASSERT_TRUE(WriteDbFile("db_savef", {}));
  EXPECT_EQ(FileBytes(), "");
  int entries = 0;
  // The iterator leaves out "." and "..", so the one entry counted is db_savef itself.
  for (const auto& entry : std::filesystem::directory_iterator(".")) entries += entry.exists();
  EXPECT_EQ(entries, 1);
}

}  // namespace
