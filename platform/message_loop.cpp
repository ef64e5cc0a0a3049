// The message calls: post, peek, get, wait and dispatch, serving the bus and
// the device backends while they wait on the queue.
#include <chrono>

#include "platform/backend.h"
#include "platform/bus.h"
#include "platform/message_pollers.h"
#include "platform/message_queue.h"
#include "platform/process_epoch.h"
#include "platform/window_table.h"

namespace platform::detail {
namespace {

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
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return false;
      if (wait < 0 || left < wait) wait = static_cast<int>(left);
    }
    bus::Pump(wait);
    ActiveBackend().PollEvents();
  }
}

}  // namespace
}  // namespace platform::detail

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const uint32_t self = platform::detail::OwnPid();
  if (window != 0 && GetWindowProcessId(window) != self) {
    return platform::bus::Post(window, message, wParam, lParam);
  }
  if (window != 0 && !platform::detail::IsOwnWindow(window)) return FALSE;
  platform::detail::QueuePosted(window, message, wParam, lParam, self);
  return TRUE;
}

void PostQuitMessage(int exitCode) { platform::detail::QueueQuit(exitCode); }

BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT remove) {
  MSG ignored;
  platform::bus::Pump(0);
  platform::detail::ActiveBackend().PollEvents();
  platform::detail::RunMessagePollers();
  return platform::detail::TakePosted(message ? message : &ignored, window, first, last, remove)
             ? TRUE
             : FALSE;
}

BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last) {
  MSG ignored;
  if (!message) message = &ignored;
  for (;;) {
    const uint64_t seen = platform::detail::QueueArrivals();
    if (PeekMessage(message, window, first, last, PM_REMOVE)) {
      return message->message == WM_QUIT ? FALSE : TRUE;
    }
    // Only something new can match where the queue did not.
    platform::detail::WaitUntil([seen] { return platform::detail::QueueArrivals() != seen; }, -1);
  }
}

namespace {
// Something to take, or a wake-up: another process sent something, or the
// application's activation changed.
bool WaitIsOver() {
  return platform::detail::QueueHasWaiting() || platform::detail::MessageWaitWoken();
}
}  // namespace

BOOL WaitMessage() {
  platform::detail::ClearMessageWake();
  platform::detail::WaitUntil(WaitIsOver, -1);
  return TRUE;
}

BOOL WaitMessageTimeout(DWORD timeoutMs) {
  const int limit = timeoutMs > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(timeoutMs);
  platform::detail::ClearMessageWake();
  return platform::detail::WaitUntil(WaitIsOver, limit) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessage(const MSG* message) {
  if (!message || message->hwnd == 0) return 0;
  const uint32_t sender = platform::detail::SenderOfTaken(*message, platform::detail::OwnPid());
  return platform::detail::CallWindow(message->hwnd, message->message, message->wParam,
                                      message->lParam, sender);
}
