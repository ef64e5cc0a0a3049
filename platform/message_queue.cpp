// The queue of posted messages.
#include "platform/message_queue.h"

#include <array>
#include <deque>

#include "platform/process_epoch.h"

namespace platform::detail {
namespace {

struct Entry {
  MSG msg{};
  uint32_t sender = 0;
};

// Everything the queue knows lives here, so assigning a fresh QueueState resets it in one step.
struct QueueState {
  uint64_t epoch = 0;
  std::deque<Entry> posted;
  bool quit = false;
  int quitCode = 0;
  uint64_t arrivals = 0;
  // Set by WakeMessageWait; a WaitMessage in progress returns.
  bool woken = false;
  // The last messages taken, so DispatchMessage can name their sender.
  std::array<Entry, 16> taken{};
  size_t nextTaken = 0;
};

// When the process epoch has changed, the whole state is dropped: posts, quit, wake flag and
// remembered senders. Each access goes through here so that stale state is never served.
QueueState& Q() {
  static QueueState state;
  if (state.epoch != ProcessEpoch()) {
    state = QueueState();
    state.epoch = ProcessEpoch();
  }
  return state;
}

// The time is compared too, which tells apart equal messages queued at different milliseconds.
bool SameMessage(const MSG& a, const MSG& b) {
  return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam &&
         a.lParam == b.lParam && a.time == b.time;
}

// Only both bounds at zero mean no filter; 0 to 5 is an ordinary range.
bool InRange(UINT message, UINT first, UINT last) {
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

}  // namespace

void QueuePosted(HWND window, UINT message, WPARAM wParam, LPARAM lParam, uint32_t sender) {
  QueueState& q = Q();
  q.posted.push_back({MSG{window, message, wParam, lParam, timeGetTime()}, sender});
  ++q.arrivals;
}

// The quit is a flag, not an entry: a second call before it is taken replaces the exit code and
// still yields one WM_QUIT.
void QueueQuit(int exitCode) {
  QueueState& q = Q();
  q.quit = true;
  q.quitCode = exitCode;
  ++q.arrivals;
}

// Messages that fail the filter are skipped and keep their place. The quit ignores `window` but
// must lie in the range.
bool TakePosted(MSG* out, HWND window, UINT first, UINT last, UINT remove) {
  QueueState& q = Q();
  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    if ((window != 0 && it->msg.hwnd != window) || !InRange(it->msg.message, first, last)) continue;
    *out = it->msg;
    if (remove & PM_REMOVE) {
      // Remembered before the erase, which invalidates `it`. Slot 15 is followed by slot 0, so the
      // oldest of the sixteen is overwritten. A peek without PM_REMOVE remembers nothing.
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

uint64_t QueueArrivals() { return Q().arrivals; }

bool QueueHasWaiting() { return !Q().posted.empty() || Q().quit; }

uint32_t SenderOfTaken(const MSG& message, uint32_t otherwise) {
  // Newest first: a message taken again after an identical one names its own sender.
  const QueueState& q = Q();
  for (size_t back = 1; back <= q.taken.size(); ++back) {
    // With nextTaken at 2, the slots are tried as 1, 0, 15, 14 and so on. Adding the size first
    // keeps the unsigned sum from going below zero.
    const auto& entry = q.taken[(q.nextTaken + q.taken.size() - back) % q.taken.size()];
    // Slots not yet filled have sender 0 and are passed over.
    if (entry.sender != 0 && SameMessage(entry.msg, message)) return entry.sender;
  }
  return otherwise;
}

void WakeMessageWait() { Q().woken = true; }

void ClearMessageWake() { Q().woken = false; }

bool MessageWaitWoken() { return Q().woken; }

// The arrival count returns to 0 as well, so a count read earlier means nothing afterwards.
void ResetQueue() {
  const uint64_t epoch = Q().epoch;
  Q() = QueueState();
  Q().epoch = epoch;
}

}  // namespace platform::detail
