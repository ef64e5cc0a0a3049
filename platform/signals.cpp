#include "platform/signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/process_epoch.h"

namespace platform {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// What the handler touches: written before the handlers go in, read by them.
std::atomic<int> wakeWrite{-1};
std::atomic<int> firstSignal{0};

struct SignalState {
  uint64_t epoch = 0;
  int wakeRead = -1;
  bool installed = false;
  HWND window = 0;
  bool posted = false;       // the first signal's message
  bool watchPosted = false;  // the wake-up for the watched process's end
};

SignalState& St() {
  static SignalState state;
  return state;
}

void Wake() {
  const int fd = wakeWrite.load();
  if (fd < 0) return;
  const char byte = 1;
  // A full pipe already wakes the reader.
  [[maybe_unused]] const ssize_t ignored = write(fd, &byte, 1);
}

void OnSignal(int number) {
  const int saved = errno;
  int none = 0;
  firstSignal.compare_exchange_strong(none, number);
  Wake();
  errno = saved;
}

// The pipe of this process; a forked child makes its own, so its signals
// wake it and not its parent.
bool EnsurePipe() {
  SignalState& s = St();
  if (s.epoch == detail::ProcessEpoch() && s.wakeRead >= 0) return true;
  if (s.epoch != detail::ProcessEpoch() && s.epoch != 0) {
    // Inherited: the parent's ends, and the parent's first signal is not ours.
    if (s.wakeRead >= 0) close(s.wakeRead);
    const int inherited = wakeWrite.exchange(-1);
    if (inherited >= 0) close(inherited);
    firstSignal.store(0);
    s.wakeRead = -1;
    s.posted = false;
    s.watchPosted = false;
    s.window = 0;
  }
  s.epoch = detail::ProcessEpoch();
  int ends[2];
  if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  s.wakeRead = ends[0];
  wakeWrite.store(ends[1]);
  return true;
}

// --- the watched process ---------------------------------------------------

std::atomic<uint64_t> watchGeneration{0};
std::atomic<bool> watchedEnded{false};

// Waits until the process has ended: on its pidfd where the kernel has them,
// else by looking every 200 ms. false when the watch was replaced meanwhile.
bool AwaitEnd(int pid, uint64_t generation) {
#ifdef SYS_pidfd_open
  const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (fd >= 0) {
    pollfd entry{fd, POLLIN, 0};
    while (poll(&entry, 1, 1000) <= 0 || !(entry.revents & (POLLIN | POLLHUP | POLLERR))) {
      if (watchGeneration.load() != generation) {
        close(fd);
        return false;
      }
    }
    close(fd);
    return watchGeneration.load() == generation;
  }
#endif
  while (ProcessExists(pid)) {
    if (watchGeneration.load() != generation) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return watchGeneration.load() == generation;
}

void Watch(int pid, uint32_t graceMs, int exitCode, uint64_t generation) {
  if (!AwaitEnd(pid, generation)) return;
  watchedEnded.store(true);
  Wake();
  std::this_thread::sleep_for(std::chrono::milliseconds(graceMs));
  if (watchGeneration.load() != generation) return;
  std::fprintf(stderr, "platform: process %d, which this program depends on, has ended; ending\n",
               pid);
  std::fflush(stderr);
  _exit(exitCode);
}

}  // namespace

bool CatchTerminationSignals(HWND window) {
  if (!EnsurePipe()) return false;
  SignalState& s = St();
  s.window = window;
  if (s.installed) return true;
  // The window library would put its own handlers over ours when it starts
  // (it turns SIGINT and SIGTERM into its quit event); it reads this setting
  // from the environment.
  setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
  for (int number : kSignals) {
    struct sigaction current {};
    sigaction(number, nullptr, &current);
    if (number != SIGTERM && current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (sigaction(number, &action, nullptr) != 0) return false;
  }
  s.installed = true;
  return true;
}

int TerminationSignal() {
  if (St().epoch != detail::ProcessEpoch()) return 0;  // the parent's, if any
  return firstSignal.load();
}

bool EndWhenProcessEnds(int pid, uint32_t graceMs, int exitCode) {
  if (pid <= 0 || !ProcessExists(pid) || !EnsurePipe()) return false;
  const uint64_t generation = watchGeneration.fetch_add(1) + 1;
  watchedEnded.store(false);
  St().watchPosted = false;
  std::thread(Watch, pid, graceMs, exitCode, generation).detach();
  return true;
}

bool WatchedProcessEnded() { return watchedEnded.load(); }

namespace detail {

int SignalWakeFd() {
  const SignalState& s = St();
  return s.epoch == ProcessEpoch() ? s.wakeRead : -1;
}

bool TakeSignals() {
  SignalState& s = St();
  if (s.epoch != ProcessEpoch() || s.wakeRead < 0) return false;
  char bytes[64];
  while (read(s.wakeRead, bytes, sizeof bytes) > 0) {
  }
  bool posted = false;
  if (!s.watchPosted && watchedEnded.load()) {
    // Only a wake-up: the program may look at WatchedProcessEnded().
    s.watchPosted = true;
    posted = PostMessage(0, WM_NULL, 0, 0) != 0;
  }
  if (s.posted || firstSignal.load() == 0) return posted;
  s.posted = true;
  // A window that is gone by now gets no close; the loop is woken all the same.
  if (s.window != 0 && PostMessage(s.window, WM_CLOSE, 0, 0)) return true;
  return PostMessage(0, WM_NULL, 0, 0) != 0 || posted;
}

}  // namespace detail
}  // namespace platform
