#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

// The generator's sequence, computed the long way for comparison.
std::vector<int> Reference(unsigned long long seed, int count) {
  std::vector<int> values;
  unsigned long long next = seed;
  for (int i = 0; i < count; ++i) {
    next = next * 1103515245ull + 12345ull;
    values.push_back(static_cast<int>((static_cast<unsigned>(next / 65536) % 32768)));
  }
  return values;
}

TEST(CrtRandTest, StartsAsIfSeededWithOne) {
  // The first values before any CrtSrand; this test runs in a process of its own.
  EXPECT_EQ(CrtRand(), 16838);
  EXPECT_EQ(CrtRand(), 5758);
  EXPECT_EQ(CrtRand(), 10113);
}

TEST(CrtRandTest, FollowsTheSampleGeneratorForAnySeed) {
  for (unsigned seed : {0u, 1u, 42u, 0x7FFFFFFFu, 0xFFFFFFFFu, 123456789u}) {
    CrtSrand(seed);
    std::vector<int> got;
    for (int i = 0; i < 1000; ++i) got.push_back(CrtRand());
    EXPECT_EQ(got, Reference(seed, 1000)) << "seed " << seed;
    for (int value : got) {
      ASSERT_GE(value, 0);
      ASSERT_LE(value, 32767);
    }
  }
}

DWORD fakeNow = 0;
DWORD FakeClock() { return fakeNow; }

TEST(ClockTest, TestClockReplacesBothTimeSources) {
  platform::SetClockForTest(FakeClock);
  fakeNow = 0xFFFFFFF0u;
  EXPECT_EQ(timeGetTime(), 0xFFFFFFF0u);
  EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
  fakeNow = 5;  // past the wrap: differences stay small and unsigned
  EXPECT_EQ(timeGetTime() - 0xFFFFFFF0u, 21u);
  platform::SetClockForTest(nullptr);
  const DWORD before = timeGetTime();
  Sleep(2);
  EXPECT_GE(static_cast<DWORD>(GetTickCount() - before), 2u);
  EXPECT_LT(static_cast<DWORD>(GetTickCount() - before), 0x80000000u);
}

}  // namespace
