// The saved Craps server record: a round trip of every field and corrupt
// records refused whole.
#include "games/craps/craps_server_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

namespace craps {
namespace {

// Checks the saved record from both sides: a filled state must survive writing and reading, and
// single faults planted in a valid record must each be refused. The first test compares bytes at
// fixed offsets as well as a rewritten copy, so it pins the layout and not just the symmetry of
// writer and reader. The second starts from one accepted record, spoils a fresh copy per case and
// looks at whether the caller's state was left alone.
TEST(CrapsServerRecordTest, WrittenRecordReadsBackIdentical) {
  CrapsServerState s;
  s.state = kWaitRollOrQuit;
  CrapsTable& t = s.table;
  t.limits = {5, 500, 2, 500, 3, 65, 35, 17, 65, 50};
  t.die1 = 2;
  t.die2 = 3;
  t.previousDie1 = 6;
  t.previousDie2 = 6;
  // Must be 0 while a point is set, or the reader refuses the record.
  t.comeOut = 0;
  t.point = 5;
  t.comePoint[9] = 1;
  t.dontComePoint[4] = 1;
  t.workingPlace = 1;
  // Stakes and results are in cents, so this is $10.00.
  t.stake[0] = 1000;
  t.stake[9] = 2550;
  t.tableStake[0] = 1000;
  t.result[0] = kResultStays;
  t.tableStake[33] = 300;
  // A $3.00 bet at 9 to 5 returns 3.00 + 5.40 = 8.40.
  t.result[33] = 840;
  t.tableStake[32] = 500;
  t.result[32] = kResultLost;
  s.winTotal = 840;
  // Covers the two bets that were decided, 300 + 500; the Passline that stays is not counted.
  s.stakeTotal = 800;
  s.money = 2995.25;
  s.quitFlag = 0;

  uint8_t bytes[kCrapsRecordSize];
  WriteCrapsServerRecord(s, bytes);
  // A few fields at their saved offsets.
  EXPECT_EQ(bytes[0], kWaitRollOrQuit);
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 4), "CR");
  // The low byte comes first, so one byte is enough to check a small number.
  EXPECT_EQ(bytes[1008], 5);
  EXPECT_EQ(bytes[1012 + 4 * 8], 1);  // comePoint of 9
  float passline;
  std::memcpy(&passline, bytes + 144, 4);
  EXPECT_EQ(passline, 10.0f);

  CrapsServerState back;
  ASSERT_TRUE(ReadCrapsServerRecord(bytes, sizeof bytes, &back));
  uint8_t again[kCrapsRecordSize];
  WriteCrapsServerRecord(back, again);
  // Shows a field the reader drops, but not one the writer leaves out, so some values are also
  // checked directly below.
  EXPECT_EQ(std::memcmp(bytes, again, sizeof bytes), 0);
  EXPECT_EQ(back.table.stake[9], 2550);
  EXPECT_EQ(back.table.result[33], 840);
  EXPECT_EQ(back.money, 2995.25);
  EXPECT_EQ(back.table.comePoint[9], 1);
}

TEST(CrapsServerRecordTest, CorruptRecordsAreRefused) {
  CrapsServerState good;
  // The limits are needed for the base record to be accepted, which leaves the planted fault as
  // the one cause of each refusal.
  good.table.limits = {5, 500, 2, 500, 3, 65, 35, 17, 65, 50};
  uint8_t base[kCrapsRecordSize];
  WriteCrapsServerRecord(good, base);
  CrapsServerState out;
  ASSERT_TRUE(ReadCrapsServerRecord(base, sizeof base, &out));

  auto putI32 = [](uint8_t* p, int32_t v) { std::memcpy(p, &v, 4); };
  auto putF32 = [](uint8_t* p, float v) { std::memcpy(p, &v, 4); };
  auto putF64 = [](uint8_t* p, double v) { std::memcpy(p, &v, 8); };
  struct Case {
    const char* what;
    std::function<void(uint8_t*)> spoil;
  };
  // Some cases set a second field to isolate the fault: "point 7" clears the come-out flag, "die
  // 7" gives the other die a valid value, and "bad result" puts a stake behind the result. Slot 68
  // has room in the saved array but lies past the last bet index, 66.
  const Case cases[] = {
      {"state 23", [&](uint8_t* b) { putI32(b, 23); }},
      {"state 7", [&](uint8_t* b) { putI32(b, 7); }},
      {"state -1", [&](uint8_t* b) { putI32(b, -1); }},
      {"name", [](uint8_t* b) { b[5] = 'X'; }},
      {"name unterminated", [](uint8_t* b) { std::memset(b + 4, 'C', 16); }},
      {"point while come-out", [&](uint8_t* b) { putI32(b + 1008, 6); }},
      // clang-format off
      {"point 7", [&](uint8_t* b) { putI32(b + 984, 0); putI32(b + 1008, 7); }},
      {"flag 2", [&](uint8_t* b) { putI32(b + 992, 2); }},
      {"quit flag", [&](uint8_t* b) { putI32(b + 988, 5); }},
      {"come point on 7", [&](uint8_t* b) { putI32(b + 1012 + 4 * 6, 1); }},
      // clang-format off
      {"die 7", [&](uint8_t* b) { putI32(b + 128, 7); putI32(b + 132, 1); }},
      {"negative stake", [&](uint8_t* b) { putF32(b + 144, -5.0f); }},
      {"nan stake", [&](uint8_t* b) { putF32(b + 148, std::nanf("")); }},
      {"part cent", [&](uint8_t* b) { putF32(b + 152, 1.005f); }},
      {"stake beyond 66", [&](uint8_t* b) { putF32(b + 144 + 4 * 68, 5.0f); }},
      // clang-format off
      {"bad result", [&](uint8_t* b) { putF32(b + 424, 5.0f); putF32(b + 704, -4.0f); }},
      {"nan limit", [&](uint8_t* b) { putF64(b + 24, std::nan("")); }},
      {"negative money", [&](uint8_t* b) { putF64(b + 120, -1.0); }},
      {"money of part of a cent", [&](uint8_t* b) { putF64(b + 120, 2995.255); }},
      {"money above the account's range", [&](uint8_t* b) { putF64(b + 120, 2e13); }},
      {"infinite money", [&](uint8_t* b) { putF64(b + 120, -HUGE_VAL); }},
      {"limit of part of a cent", [&](uint8_t* b) { putF64(b + 32, 500.001); }},
      {"negative limit", [&](uint8_t* b) { putF64(b + 72, -35.0); }},
      // clang-format on
      {"stake above what a float holds", [&](uint8_t* b) { putF32(b + 144, 40000.0f); }},
      // clang-format on
      {"inf total", [&](uint8_t* b) { putF32(b + 108, HUGE_VALF); }},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    uint8_t bytes[kCrapsRecordSize];
    std::memcpy(bytes, base, sizeof bytes);
    c.spoil(bytes);
    CrapsServerState untouched;
    // Differs from the state in the base record, so a reader that wrote before refusing would be
    // noticed.
    untouched.state = kSendEndPlay;
    EXPECT_FALSE(ReadCrapsServerRecord(bytes, sizeof bytes, &untouched));
    EXPECT_EQ(untouched.state, kSendEndPlay);
  }
  EXPECT_FALSE(ReadCrapsServerRecord(base, sizeof base - 1, &out));
  // A balance above the amount range is still one the account holds.
  uint8_t rich[kCrapsRecordSize];
  std::memcpy(rich, base, sizeof rich);
  putF64(rich + 120, 5000000000.25);
  ASSERT_TRUE(ReadCrapsServerRecord(rich, sizeof rich, &out));
  EXPECT_EQ(out.money, 5000000000.25);
}

}  // namespace
}  // namespace craps
