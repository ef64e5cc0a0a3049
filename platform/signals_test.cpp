// Termination signals become a posted close (or a wake-up), and a watched
// process's end ends the watcher wherever it waits. Each case runs in a
// forked child, whose handlers and threads die with it.
#include "platform/signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/platform_test_support.h"

namespace {

int closes = 0;
LRESULT CountClosesProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    ++closes;
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// Takes and dispatches what is posted for up to timeoutMs; the messages taken.
std::vector<UINT> TakePosts(DWORD timeoutMs) {
  std::vector<UINT> taken;
  const DWORD start = timeGetTime();
  for (DWORD spent = 0; spent < timeoutMs; spent = timeGetTime() - start) {
    MSG message;
    if (!PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
      WaitMessageTimeout(timeoutMs - spent);
      continue;
    }
    taken.push_back(message.message);
    DispatchMessage(&message);
  }
  return taken;
}

TEST(SignalsTest, EachTerminationSignalPostsOneCloseToTheWindowWhileTheLoopWaits) {
  platform::UseFreshRuntimeDir();
  for (int number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(number);
    const int child = platform::ForkChild([number] {
      WNDCLASS windowClass = {0, CountClosesProc, nullptr, "Closable"};
      RegisterClass(&windowClass);
      const HWND window = CreateWindow("Closable", "c", 0, 0, 0, 1, 1, 0, nullptr, nullptr);
      if (!window || !platform::CatchTerminationSignals(window)) return 90;
      if (platform::TerminationSignal() != 0) return 91;
      // Sent from outside while the loop waits with no limit: the wait ends.
      if (platform::ForkChild([number] { return kill(getppid(), number) == 0 ? 0 : 1; }) <= 0) {
        return 92;
      }
      if (!WaitMessage()) return 93;
      raise(number);  // a second one posts nothing more
      const std::vector<UINT> taken = TakePosts(300);
      if (taken != std::vector<UINT>{WM_CLOSE} || closes != 1) return 94;
      return platform::TerminationSignal() == number ? 0 : 95;
    });
    EXPECT_EQ(platform::WaitChild(child, 10000), 0);
  }
}

TEST(SignalsTest, WithoutAWindowTheSignalOnlyWakesTheLoop) {
  platform::UseFreshRuntimeDir();
  const int child = platform::ForkChild([] {
    if (!platform::CatchTerminationSignals(0)) return 90;
    raise(SIGTERM);
    MSG message;
    if (!GetMessage(&message, 0, 0, 0)) return 91;
    if (message.message != WM_NULL || message.hwnd != 0) return 92;
    return platform::TerminationSignal() == SIGTERM ? 0 : 93;
  });
  EXPECT_EQ(platform::WaitChild(child, 10000), 0);
}

TEST(SignalsTest, AProgramStartedWithHangUpsIgnoredKeepsIgnoringThem) {
  platform::UseFreshRuntimeDir();
  const int child = platform::ForkChild([] {
    signal(SIGHUP, SIG_IGN);
    if (!platform::CatchTerminationSignals(0)) return 90;
    raise(SIGHUP);
    if (!TakePosts(200).empty() || platform::TerminationSignal() != 0) return 91;
    raise(SIGTERM);
    return platform::TerminationSignal() == SIGTERM ? 0 : 92;
  });
  EXPECT_EQ(platform::WaitChild(child, 10000), 0);
}

TEST(SignalsTest, AWatcherEndsSoonAfterTheWatchedProcessWhereverItWaits) {
  platform::UseFreshRuntimeDir();
  const int watched = platform::ForkChild([] {
    for (;;) pause();
    return 0;
  });
  const int watcher = platform::ForkChild([watched] {
    if (!platform::EndWhenProcessEnds(watched, 300, 42)) return 90;
    if (platform::WatchedProcessEnded()) return 91;
    // Blocked where no message loop runs: only the watch can end it.
    for (;;) pause();
    return 92;
  });
  Sleep(200);
  EXPECT_EQ(platform::ProcessExists(watcher), true);
  platform::KillProcess(watched);
  EXPECT_EQ(platform::WaitChild(watched, 10000), 128 + SIGKILL);
  EXPECT_EQ(platform::WaitChild(watcher, 10000), 42);
}

TEST(SignalsTest, NoProcessIsNoWatch) {
  EXPECT_FALSE(platform::EndWhenProcessEnds(0, 100, 1));
  const int gone = platform::ForkChild([] { return 0; });
  ASSERT_EQ(platform::WaitChild(gone, 10000), 0);
  EXPECT_FALSE(platform::EndWhenProcessEnds(gone, 100, 1));
}

}  // namespace
