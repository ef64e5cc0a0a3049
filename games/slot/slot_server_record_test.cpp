// The Slot machine's 32-byte server record: its layout, a round trip and a
// table of records refused whole.
#include "games/slot/slot_server_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "shell/record/little_endian.h"

namespace slot {
namespace {

// State and money both differ from the struct's defaults, so a field lost in writing or reading
// shows up in the checks.
SlotServerState Sample() {
  SlotServerState s;
  s.state = kWaitEndPlay;
  s.money = 123456;  // $1234.56
  return s;
}

// Literal offsets are used instead of the writer's own constants, so a shifted layout fails here
// even if reader and writer still agree with each other.
TEST(SlotServerRecordTest, FieldsStandAtTheirOffsets) {
  uint8_t bytes[kSlotRecordSize];
  WriteSlotServerRecord(Sample(), bytes);
  EXPECT_EQ(GetI32(bytes + 0), kWaitEndPlay);
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 4), "SL");
  EXPECT_EQ(GetI32(bytes + 20), 0);
  // The record holds dollars while the struct holds cents: 123456 goes out as 1234.56.
  EXPECT_DOUBLE_EQ(GetF64(bytes + 24), 1234.56);
  EXPECT_EQ(kSlotServerLayout.size, 32u);
  EXPECT_EQ(kSlotServerLayout.stateOffset, 0u);
  EXPECT_EQ(kSlotServerLayout.gameNameOffset, 4u);
  EXPECT_EQ(kSlotServerLayout.recordKey, nullptr);
}

TEST(SlotServerRecordTest, RoundTrip) {
  uint8_t bytes[kSlotRecordSize];
  WriteSlotServerRecord(Sample(), bytes);
  SlotServerState back;
  ASSERT_TRUE(ReadSlotServerRecord(bytes, sizeof bytes, &back));
  EXPECT_EQ(back.state, kWaitEndPlay);
  EXPECT_STREQ(back.gameName, "SL");
  EXPECT_EQ(back.money, 123456);
}

// Each case starts from a good record and damages one field, so the refusal must come from that
// field. For example, 0.125 dollars is 12.5 cents, not a whole number of cents.
TEST(SlotServerRecordTest, CorruptRecordsAreRefusedWhole) {
  const struct {
    const char* name;
    std::function<void(uint8_t*)> corrupt;
  } cases[] = {
      {"state 9", [](uint8_t* b) { PutI32(b, 9); }},
      {"state 17", [](uint8_t* b) { PutI32(b, 17); }},
      {"negative state", [](uint8_t* b) { PutI32(b, -1); }},
      {"other name", [](uint8_t* b) { std::memcpy(b + 4, "RO", 3); }},
      {"name without NUL", [](uint8_t* b) { std::memset(b + 4, 'S', 16); }},
      {"nan money", [](uint8_t* b) { PutF64(b + 24, std::nan("")); }},
      {"infinite money", [](uint8_t* b) { PutF64(b + 24, INFINITY); }},
      {"negative money", [](uint8_t* b) { PutF64(b + 24, -1.0); }},
      {"money below a cent", [](uint8_t* b) { PutF64(b + 24, 0.125); }},
      {"money too large", [](uint8_t* b) { PutF64(b + 24, 1e300); }},
      {"money above the account's range", [](uint8_t* b) { PutF64(b + 24, 2e13); }},
  };
  for (const auto& c : cases) {
    uint8_t bytes[kSlotRecordSize];
    WriteSlotServerRecord(Sample(), bytes);
    c.corrupt(bytes);
    SlotServerState back;
    // The marker 7 differs from the sample's 123456, so finding it afterwards proves that a
    // refused read left the caller's struct alone.
    back.money = 7;
    EXPECT_FALSE(ReadSlotServerRecord(bytes, sizeof bytes, &back)) << c.name;
    EXPECT_EQ(back.money, 7) << c.name;
  }
  // The spare byte keeps the read with size 33 inside the array.
  uint8_t bytes[kSlotRecordSize + 1] = {};
  // The writer takes an array of exactly 32 bytes; the cast lets it fill the front of the longer
  // buffer.
  WriteSlotServerRecord(Sample(), *reinterpret_cast<uint8_t(*)[kSlotRecordSize]>(bytes));
  SlotServerState back;
  EXPECT_FALSE(ReadSlotServerRecord(bytes, kSlotRecordSize - 1, &back));
  EXPECT_FALSE(ReadSlotServerRecord(bytes, kSlotRecordSize + 1, &back));
  EXPECT_FALSE(ReadSlotServerRecord(nullptr, kSlotRecordSize, &back));
  // A balance above the amount range is still one the account holds.
  PutF64(bytes + 24, 5000000000.25);
  // A quarter dollar is exact in binary, so the amount is exactly 500000000025 cents.
  ASSERT_TRUE(ReadSlotServerRecord(bytes, kSlotRecordSize, &back));
  EXPECT_EQ(back.money, 500000000025);
}

}  // namespace
}  // namespace slot
