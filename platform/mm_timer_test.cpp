/*
 * Tests the multimedia timer with real threads: repeating, firing once, killing and refusing bad
 * arguments. The callback only updates two atomics, which the tests poll or compare. No upper
 * speed is assumed, so a slow machine does not fail them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/mci.h"
#include "platform/platform.h"

namespace {

std::atomic<int> calls{0};
std::atomic<uint64_t> lastUser{0};

// The user value is stored before the count rises, so a test that has seen the count also sees the
// value.
void Count(UINT, UINT, uint64_t user, uint64_t, uint64_t) {
  lastUser = user;
  ++calls;
}

// Waits (without asserting anything about speed) until `count` calls came.
bool WaitForCalls(int count) {
  // The limit makes a timer that never fires fail the test instead of hanging it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (calls < count && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return calls >= count;
}

TEST(MultimediaTimer, PeriodicRepeatsUntilKilledAndOneShotFiresOnce) {
  calls = 0;
  const UINT periodic = timeSetEvent(2, 1, &Count, 77, TIME_PERIODIC);
  ASSERT_NE(periodic, 0u);
  ASSERT_TRUE(WaitForCalls(3));
  EXPECT_EQ(lastUser, 77u);
  EXPECT_EQ(timeKillEvent(periodic), TIMERR_NOERROR);
  // timeKillEvent has joined the thread by now, so the count is final; the sleep would expose a
  // late tick.
  const int afterKill = calls;
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(calls, afterKill);
  EXPECT_EQ(timeKillEvent(periodic), TIMERR_NOCANDO);

  calls = 0;
  const UINT once = timeSetEvent(1, 1, &Count, 5, TIME_ONESHOT);
  ASSERT_NE(once, 0u);
  ASSERT_NE(once, periodic);
  ASSERT_TRUE(WaitForCalls(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(calls, 1);
  // A one-shot that has fired is still known until it is killed.
  EXPECT_EQ(timeKillEvent(once), TIMERR_NOERROR);
}

TEST(MultimediaTimer, RefusesBadRequests) {
  EXPECT_EQ(timeSetEvent(0, 1, &Count, 0, TIME_PERIODIC), 0u);
  EXPECT_EQ(timeSetEvent(10, 1, nullptr, 0, TIME_PERIODIC), 0u);
  TIMECAPS caps{};
  EXPECT_EQ(timeGetDevCaps(&caps, sizeof caps - 1), TIMERR_NOCANDO);
  ASSERT_EQ(timeGetDevCaps(&caps, sizeof caps), TIMERR_NOERROR);
  EXPECT_GE(caps.wPeriodMin, 1u);
  EXPECT_LE(caps.wPeriodMin, caps.wPeriodMax);
  EXPECT_EQ(timeBeginPeriod(0), TIMERR_NOCANDO);
  // An end needs a begin for the same period; the lines below show that one begin allows exactly
  // one end.
  EXPECT_EQ(timeEndPeriod(3), TIMERR_NOCANDO);  // never begun
  EXPECT_EQ(timeBeginPeriod(3), TIMERR_NOERROR);
  EXPECT_EQ(timeEndPeriod(3), TIMERR_NOERROR);
  EXPECT_EQ(timeEndPeriod(3), TIMERR_NOCANDO);
}

}  // namespace
