// The player record's 49-byte form: field bounds and the unaligned
// little-endian balance.
#include "shell/account/player_record.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A heap block of exactly the given bytes, so a read past it shows.
struct Block {
  // The memory starts zeroed, so a test may write only the letters of a name and still have NULs
  // after them.
  explicit Block(size_t n) : size(n), bytes(static_cast<uint8_t*>(std::calloc(n, 1))) {}
  ~Block() { std::free(bytes); }
  size_t size;
  uint8_t* bytes;
};

// 1234.5 as an IEEE 754 double: 0x40934A0000000000, written low byte first.
const uint8_t kBalanceBytes[8] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x4A, 0x93, 0x40};

TEST(PlayerRecord, ReadsTheBlockFieldByField) {
  Block block(kPlayerRecordSize);
  std::memcpy(block.bytes, "Alice", 5);
  std::memcpy(block.bytes + 21, "OFFLINE", 7);
  std::memcpy(block.bytes + 41, kBalanceBytes, 8);
  CPlayerRecord record;
  ASSERT_EQ(record.FromBytes(block.bytes, block.size), 1);
  EXPECT_STREQ(record.GetName(), "Alice");
  EXPECT_STREQ(record.GetStatus(), "OFFLINE");
  EXPECT_EQ(record.GetBalance(), 1234.5);
}

TEST(PlayerRecord, FieldsWithoutNulAreCut) {
  Block block(kPlayerRecordSize);
  // Both fields are filled to their last byte: 21 letters come back as 20 and 20 as 19, because
  // the last place is kept for the NUL. A read running past the name's field would bring in an S.
  std::memset(block.bytes, 'N', 21);
  std::memset(block.bytes + 21, 'S', 20);
  CPlayerRecord record;
  ASSERT_EQ(record.FromBytes(block.bytes, block.size), 1);
  EXPECT_EQ(std::string(record.GetName()), std::string(20, 'N'));
  EXPECT_EQ(std::string(record.GetStatus()), std::string(19, 'S'));
}

TEST(PlayerRecord, ShortBlockIsIgnored) {
  CPlayerRecord record;
  record.SetName("Bob");
  record.SetBalance(7);
  // At 48 bytes the block is one short of a record. Its X bytes would show up in the name if
  // FromBytes copied before checking the size.
  Block block(kPlayerRecordSize - 1);
  std::memset(block.bytes, 'X', block.size);
  EXPECT_EQ(record.FromBytes(block.bytes, block.size), 0);
  // The size is sufficient here, so only the null pointer can cause the refusal.
  EXPECT_EQ(record.FromBytes(nullptr, kPlayerRecordSize), 0);
  EXPECT_STREQ(record.GetName(), "Bob");
  EXPECT_EQ(record.GetBalance(), 7);
}

TEST(PlayerRecord, WritesTheSameLayout) {
  CPlayerRecord record;
  record.SetName("a name longer than twenty");
  record.SetStatus("a status longer than nineteen");
  record.SetBalance(1234.5);
  EXPECT_STREQ(record.GetName(), "a name longer than t");
  EXPECT_STREQ(record.GetStatus(), "a status longer tha");

  uint8_t bytes[kPlayerRecordSize];
  // The filler makes any byte ToBytes leaves unwritten fail a comparison; the three below cover 21
  // + 20 + 8 = 49 bytes.
  std::memset(bytes, 0xEE, sizeof bytes);
  record.ToBytes(bytes);
  EXPECT_EQ(std::memcmp(bytes, "a name longer than t\0", 21), 0);
  EXPECT_EQ(std::memcmp(bytes + 21, "a status longer tha\0", 20), 0);
  EXPECT_EQ(std::memcmp(bytes + 41, kBalanceBytes, 8), 0);

  // A shorter name clears the rest of its field.
  record.SetName("Al");
  record.ToBytes(bytes);
  // "Al" takes bytes 0 and 1, so the check of the cleared rest starts at 2.
  for (size_t i = 2; i < 21; ++i) EXPECT_EQ(bytes[i], 0) << i;

  CPlayerRecord copy;
  ASSERT_EQ(copy.FromBytes(bytes, sizeof bytes), 1);
  EXPECT_STREQ(copy.GetName(), "Al");
  EXPECT_STREQ(copy.GetStatus(), "a status longer tha");
  EXPECT_EQ(copy.GetBalance(), 1234.5);
}

}  // namespace
