// The multimedia timer: each event runs its callback on a thread of its
// own, every `delay` milliseconds (periodic) or once (one-shot).
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/mci.h"
#include "platform/platform.h"

namespace platform::detail {
namespace {

constexpr UINT kPeriodMin = 1;
constexpr UINT kPeriodMax = 1000000;

// Shared by the table and the event's thread. Each holds a shared_ptr, so the lock and condition
// stay alive for the thread after timeKillEvent has removed the table's entry.
struct TimerEvent {
  std::mutex lock;
  std::condition_variable wake;
  bool killed = false;
  std::thread thread;
};

// `lock` guards the id counter and both maps. A one-shot stays in `events` after it has fired,
// until timeKillEvent removes it.
struct Timers {
  std::mutex lock;
  UINT nextId = 1;
  std::map<UINT, std::shared_ptr<TimerEvent>> events;
  std::map<UINT, int> periods;  // timeBeginPeriod calls not yet ended
};

Timers& T() {
  static Timers* timers = new Timers;  // threads may still run at exit
  return *timers;
}

void RunEvent(std::shared_ptr<TimerEvent> event, UINT id, UINT delay, LPTIMECALLBACK callback,
              uint64_t user, bool periodic) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point next = Clock::now() + std::chrono::milliseconds(delay);
  for (;;) {
    {
      std::unique_lock<std::mutex> hold(event->lock);
      // True means killed, so the thread ends; false means the time has come. The lock is released
      // before the callback runs, so the callback can kill its own event, which takes the same
      // lock.
      if (event->wake.wait_until(hold, next, [&] { return event->killed; })) return;
    }
    callback(id, 0, user, 0, 0);
    if (!periodic) return;
    // Counted from the planned time, not from now, so short delays do not add up. With a period of
    // 10 and a tick due at 100, a callback ending at 103 leaves the next at 110; one ending at 135
    // moves it to 135.
    next += std::chrono::milliseconds(delay);
    // A callback slower than the period does not queue up missed ticks.
    const Clock::time_point now = Clock::now();
    if (next < now) next = now;
  }
}

}  // namespace
}  // namespace platform::detail

MMRESULT timeGetDevCaps(TIMECAPS* caps, UINT size) {
  if (caps == nullptr || size < sizeof(TIMECAPS)) return TIMERR_NOCANDO;
  caps->wPeriodMin = platform::detail::kPeriodMin;
  caps->wPeriodMax = platform::detail::kPeriodMax;
  return TIMERR_NOERROR;
}

MMRESULT timeBeginPeriod(UINT period) {
  using namespace platform::detail;
  if (period < kPeriodMin || period > kPeriodMax) return TIMERR_NOCANDO;
  std::lock_guard<std::mutex> hold(T().lock);
  // Calls for the same period are counted, and timeEndPeriod must match each one.
  ++T().periods[period];
  return TIMERR_NOERROR;
}

MMRESULT timeEndPeriod(UINT period) {
  using namespace platform::detail;
  std::lock_guard<std::mutex> hold(T().lock);
  auto it = T().periods.find(period);
  if (it == T().periods.end()) return TIMERR_NOCANDO;
  if (--it->second == 0) T().periods.erase(it);
  return TIMERR_NOERROR;
}

UINT timeSetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, uint64_t user, UINT flags) {
  using namespace platform::detail;
  if (callback == nullptr || delay < kPeriodMin || delay > kPeriodMax || resolution > kPeriodMax) {
    return 0;
  }
  auto event = std::make_shared<TimerEvent>();
  std::lock_guard<std::mutex> hold(T().lock);
  UINT id = T().nextId++;
  // 0 reports failure, so the counter skips it when it wraps round.
  if (id == 0) id = T().nextId++;
  T().events[id] = event;
  // The table lock is still held here. A callback that kills its own event at once waits for it,
  // and so finds `thread` already assigned when it compares thread ids.
  event->thread =
      std::thread(RunEvent, event, id, delay, callback, user, (flags & TIME_PERIODIC) != 0);
  return id;
}

MMRESULT timeKillEvent(UINT timerId) {
  using namespace platform::detail;
  std::shared_ptr<TimerEvent> event;
  {
    // The table lock is held only for the lookup. Keeping it through the join would deadlock with
    // a callback that calls a timer function.
    std::lock_guard<std::mutex> hold(T().lock);
    auto it = T().events.find(timerId);
    if (it == T().events.end()) return TIMERR_NOCANDO;
    event = it->second;
    T().events.erase(it);
  }
  {
    std::lock_guard<std::mutex> hold(event->lock);
    // Set under the event's lock, so the change cannot fall between the thread's check and its
    // sleep and miss the wake-up.
    event->killed = true;
  }
  event->wake.notify_all();
  // From inside its own callback the thread cannot wait for itself.
  if (event->thread.get_id() == std::this_thread::get_id()) {
    event->thread.detach();
  } else if (event->thread.joinable()) {
    // After the join the callback is no longer running and will not run again.
    event->thread.join();
  }
  return TIMERR_NOERROR;
}
