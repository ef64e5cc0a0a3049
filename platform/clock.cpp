// One monotonic millisecond clock behind timeGetTime and GetTickCount.
#include <time.h>

#include <atomic>
#include <cerrno>

#include "platform/platform.h"

namespace {

// Time reads go through one replaceable function pointer: while it is null the system's monotonic
// clock answers, otherwise the installed function does. Sleep waits in real time either way.
std::atomic<DWORD (*)()> testClock{nullptr};

DWORD MonotonicMs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  const uint64_t ms =
      static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<DWORD>(ms);  // wraps at 2^32, as the callers expect
}

}  // namespace

DWORD timeGetTime() {
  DWORD (*now)() = testClock.load();
  return now ? now() : MonotonicMs();
}

DWORD GetTickCount() { return timeGetTime(); }

void Sleep(DWORD milliseconds) {
  timespec left{static_cast<time_t>(milliseconds / 1000),
                static_cast<long>(milliseconds % 1000) * 1000000L};
  // nanosleep writes the unslept time back into left, so a signal leads to waiting out the
  // remainder, not the full time again.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

namespace platform {
void SetClockForTest(DWORD (*now)()) { testClock.store(now); }
}  // namespace platform
