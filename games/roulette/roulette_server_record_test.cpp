// Roulette's 824-byte server record: its layout, a round trip and a table of
// records refused whole.
#include "games/roulette/roulette_server_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "shell/record/little_endian.h"

namespace roulette {
namespace {

// Every field the record carries gets a value of its own kind: bets in whole dollars, limits and
// money in cents. Slot 185 is the last one, as the state word at 744 follows directly after 186
// four-byte bets.
RouletteServerState Sample() {
  RouletteServerState s;
  s.bets[94] = 5;
  s.bets[185] = 100;
  s.state = kSendSpin;
  s.limits = {500, 50000, 100, 10000, 500, 50000};
  s.money = 123456;
  return s;
}

// Offsets are written out as numbers instead of taken from the writer's constants, so a shifted
// field fails here even if reader and writer agree. The six limits fill 768 to 815 in eight-byte
// steps, which puts the money at 816.
TEST(RouletteServerRecordTest, FieldsStandAtTheirOffsets) {
  uint8_t bytes[kRouletteRecordSize];
  WriteRouletteServerRecord(Sample(), bytes);
  EXPECT_EQ(GetI32(bytes + 4 * 94), 5);
  EXPECT_EQ(GetI32(bytes + 4 * 185), 100);
  EXPECT_EQ(GetI32(bytes + 744), kSendSpin);
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 748), "RO");
  // The sample's cents as dollars: 500 becomes 5, 50000 becomes 500.
  const double limits[6] = {5, 500, 1, 100, 5, 500};
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(GetF64(bytes + 768 + 8 * i), limits[i]) << i;
  EXPECT_DOUBLE_EQ(GetF64(bytes + 816), 1234.56);
  EXPECT_EQ(kRouletteServerLayout.size, 824u);
  EXPECT_EQ(kRouletteServerLayout.stateOffset, 744u);
  EXPECT_EQ(kRouletteServerLayout.gameNameOffset, 748u);
  EXPECT_EQ(kRouletteServerLayout.recordKey, nullptr);
}

TEST(RouletteServerRecordTest, RoundTrip) {
  uint8_t bytes[kRouletteRecordSize];
  WriteRouletteServerRecord(Sample(), bytes);
  RouletteServerState back;
  ASSERT_TRUE(ReadRouletteServerRecord(bytes, sizeof bytes, &back));
  uint8_t again[kRouletteRecordSize];
  WriteRouletteServerRecord(back, again);
  // Comparing bytes works because the writer zeroes the whole buffer first; bytes 764 to 767,
  // between name and limits, belong to no field.
  EXPECT_EQ(std::memcmp(bytes, again, sizeof bytes), 0);
  EXPECT_EQ(back.bets[94], 5);
  EXPECT_EQ(back.limits.numberMax, 10000);
  EXPECT_EQ(back.money, 123456);
}

TEST(RouletteServerRecordTest, CorruptRecordsAreRefusedWhole) {
  const struct {
    const char* name;
    // Patches a valid record in place, so the one altered field is what causes the refusal.
    std::function<void(uint8_t*)> corrupt;
  } cases[] = {
      {"bet on a button id", [](uint8_t* b) { PutI32(b + 4 * 20, 5); }},
      {"negative bet", [](uint8_t* b) { PutI32(b + 4 * 94, -5); }},
      {"bet too large", [](uint8_t* b) { PutI32(b + 4 * 94, 1000000001); }},
      {"state 9", [](uint8_t* b) { PutI32(b + 744, 9); }},
      {"state 17", [](uint8_t* b) { PutI32(b + 744, 17); }},
      {"other name", [](uint8_t* b) { std::memcpy(b + 748, "SL", 3); }},
      {"name without NUL", [](uint8_t* b) { std::memset(b + 748, 'R', 16); }},
      {"nan limit", [](uint8_t* b) { PutF64(b + 768 + 8 * 3, std::nan("")); }},
      {"negative limit", [](uint8_t* b) { PutF64(b + 768, -5.0); }},
      {"limit below a cent", [](uint8_t* b) { PutF64(b + 768 + 8 * 5, 0.001); }},
      {"infinite money", [](uint8_t* b) { PutF64(b + 816, INFINITY); }},
      {"negative money", [](uint8_t* b) { PutF64(b + 816, -0.01); }},
      {"money of part of a cent", [](uint8_t* b) { PutF64(b + 816, 1234.565); }},
      {"limit above the range", [](uint8_t* b) { PutF64(b + 768 + 8 * 1, 1e10); }},
  };
  for (const auto& c : cases) {
    uint8_t bytes[kRouletteRecordSize];
    // A fresh record for each case keeps one corruption from carrying over into the next.
    WriteRouletteServerRecord(Sample(), bytes);
    c.corrupt(bytes);
    RouletteServerState back;
    // A marker value: the reader fills a local state and copies it out only after the last check,
    // so 7 must survive. Likewise bets[94] must stay 0, though the sample's 5 was already read
    // when a later field failed.
    back.money = 7;
    EXPECT_FALSE(ReadRouletteServerRecord(bytes, sizeof bytes, &back)) << c.name;
    EXPECT_EQ(back.money, 7) << c.name;
    EXPECT_EQ(back.bets[94], 0) << c.name;
  }
  uint8_t bytes[kRouletteRecordSize];
  WriteRouletteServerRecord(Sample(), bytes);
  RouletteServerState back;
  EXPECT_FALSE(ReadRouletteServerRecord(bytes, kRouletteRecordSize - 1, &back));
  EXPECT_FALSE(ReadRouletteServerRecord(nullptr, kRouletteRecordSize, &back));
  // A balance above the amount range is still one the account holds; a
  // limit is not.
  PutF64(bytes + 816, 5000000000.25);
  // The quarter dollar is exact in a double, so the cents can be compared exactly: 5000000000.25
  // gives 500000000025.
  ASSERT_TRUE(ReadRouletteServerRecord(bytes, kRouletteRecordSize, &back));
  EXPECT_EQ(back.money, 500000000025);
  PutF64(bytes + 816, 2e13);
  EXPECT_FALSE(ReadRouletteServerRecord(bytes, kRouletteRecordSize, &back));
}

}  // namespace
}  // namespace roulette
