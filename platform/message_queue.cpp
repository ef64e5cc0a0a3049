// The queue of posted messages and the calls that wait on it.
#include <array>
#include <chrono>
#include <deque>

#include "platform/backend.h"
#include "platform/bus.h"
#include "platform/message_queue.h"
#include "platform/process_epoch.h"
#include "platform/window_table.h"

namespace platform::detail {
namespace {

struct Entry {
  MSG msg{};
  uint32_t sender = 0;
};

struct QueueState {
  uint64_t epoch = 0;
  std::deque<Entry> posted;
  bool quit = false;
  int quitCode = 0;
  // Counts every post and quit, so a wait can tell new arrivals from old ones.
  uint64_t arrivals = 0;
  // Set by WakeMessageWait; a WaitMessage in progress returns.
  bool woken = false;
  // The last messages taken, so DispatchMessage can name their sender.
  std::array<Entry, 16> taken{};
  size_t nextTaken = 0;
};

QueueState& Q() {
  static QueueState state;
  if (state.epoch != ProcessEpoch()) {
    state = QueueState();
    state.epoch = ProcessEpoch();
  }
  return state;
}

bool SameMessage(const MSG& a, const MSG& b) {
  return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam &&
         a.lParam == b.lParam && a.time == b.time;
}

bool InRange(UINT message, UINT first, UINT last) {
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool Take(MSG* out, HWND window, UINT first, UINT last, UINT remove) {
  QueueState& q = Q();
  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    if ((window != 0 && it->msg.hwnd != window) || !InRange(it->msg.message, first, last)) continue;
    *out = it->msg;
    if (remove & PM_REMOVE) {
      q.taken[q.nextTaken] = *it;
      q.nextTaken = (q.nextTaken + 1) % q.taken.size();
      q.posted.erase(it);
    }
    return true;
  }
  // The quit comes once the posted messages before it are taken.
  if (q.quit && InRange(WM_QUIT, first, last)) {
    *out = MSG{0, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, timeGetTime()};
    if (remove & PM_REMOVE) q.quit = false;
    return true;
  }
  return false;
}

// Serves other processes and device input until `ready` holds or timeoutMs
// (-1: no limit) passes.
template <typename Ready>
bool WaitUntil(Ready ready, int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  bus::Pump(0);
  ActiveBackend().PollEvents();
  for (;;) {
    if (ready()) return true;
    int wait = ActiveBackend().MaxWaitMs();
    if (timeoutMs >= 0) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return false;
      if (wait < 0 || left < wait) wait = static_cast<int>(left);
    }
    bus::Pump(wait);
    ActiveBackend().PollEvents();
  }
}

}  // namespace

void QueuePosted(HWND window, UINT message, WPARAM wParam, LPARAM lParam, uint32_t sender) {
  QueueState& q = Q();
  q.posted.push_back({MSG{window, message, wParam, lParam, timeGetTime()}, sender});
  ++q.arrivals;
}

void WakeMessageWait() { Q().woken = true; }

void ResetQueue() {
  const uint64_t epoch = Q().epoch;
  Q() = QueueState();
  Q().epoch = epoch;
}

}  // namespace platform::detail

using platform::detail::Q;

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const uint32_t self = platform::detail::OwnPid();
  if (window != 0 && GetWindowProcessId(window) != self) {
    return platform::bus::Post(window, message, wParam, lParam);
  }
  if (window != 0 && !platform::detail::IsOwnWindow(window)) return FALSE;
  platform::detail::QueuePosted(window, message, wParam, lParam, self);
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  platform::detail::QueueState& q = Q();
  q.quit = true;
  q.quitCode = exitCode;
  ++q.arrivals;
}

BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT remove) {
  MSG ignored;
  platform::bus::Pump(0);
  platform::detail::ActiveBackend().PollEvents();
  platform::detail::PollMciDevices();
  return platform::detail::Take(message ? message : &ignored, window, first, last, remove) ? TRUE
                                                                                          : FALSE;
}

BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last) {
  MSG ignored;
  if (!message) message = &ignored;
  for (;;) {
    const uint64_t seen = Q().arrivals;
    if (PeekMessage(message, window, first, last, PM_REMOVE)) {
      return message->message == WM_QUIT ? FALSE : TRUE;
    }
    // Only something new can match where the queue did not.
    platform::detail::WaitUntil([seen] { return Q().arrivals != seen; }, -1);
  }
}

BOOL WaitMessage() {
  Q().woken = false;
  platform::detail::WaitUntil([] { return !Q().posted.empty() || Q().quit || Q().woken; }, -1);
  return TRUE;
}

BOOL WaitMessageTimeout(DWORD timeoutMs) {
  const int limit = timeoutMs > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(timeoutMs);
  Q().woken = false;
  return platform::detail::WaitUntil(
             [] { return !Q().posted.empty() || Q().quit || Q().woken; }, limit)
             ? TRUE
             : FALSE;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessage(const MSG* message) {
  if (!message || message->hwnd == 0) return 0;
  uint32_t sender = platform::detail::OwnPid();
  // Newest first: a message taken again after an identical one names its own sender.
  const platform::detail::QueueState& q = Q();
  for (size_t back = 1; back <= q.taken.size(); ++back) {
    const auto& entry = q.taken[(q.nextTaken + q.taken.size() - back) % q.taken.size()];
    if (entry.sender != 0 && platform::detail::SameMessage(entry.msg, *message)) {
      sender = entry.sender;
      break;
    }
  }
  return platform::detail::CallWindow(message->hwnd, message->message, message->wParam,
                                      message->lParam, sender);
}
