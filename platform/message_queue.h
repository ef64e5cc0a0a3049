// The process's queue of posted messages: what was posted, in order, with the
// process each came from, and a pending quit. The bus and the device backends
// add to it; the message calls (message_loop.cpp) take from it.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace platform::detail {

// Appends a posted message; `sender` is the process it came from.
void QueuePosted(HWND window, UINT message, WPARAM wParam, LPARAM lParam, uint32_t sender);
// Asks for a quit that comes once the messages posted before it are taken.
void QueueQuit(int exitCode);
// The first message for `window` (0: any) with a number in [first, last]
// (both 0: any), else the pending quit; taken off the queue with PM_REMOVE.
bool TakePosted(MSG* out, HWND window, UINT first, UINT last, UINT remove);
// Counts every post and quit, so a wait can tell new arrivals from old ones.
uint64_t QueueArrivals();
// True while a posted message or a quit waits.
bool QueueHasWaiting();
// The process one of the last messages taken came from; `otherwise` when
// none of them matches.
uint32_t SenderOfTaken(const MSG& message, uint32_t otherwise);
// Ends a WaitMessage in progress, as a message another process sent or a
// change of the application's activation does: the loop that waited looks
// again at what it waits for.
void WakeMessageWait();
// Clears the wake-up; a wait calls it before it starts.
void ClearMessageWake();
// True once WakeMessageWait was called since the last ClearMessageWake.
bool MessageWaitWoken();
// Empties the queue and clears a pending quit (tests).
void ResetQueue();

}  // namespace platform::detail
