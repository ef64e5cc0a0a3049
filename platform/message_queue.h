// The process's queue of posted messages.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace platform::detail {

// Appends a posted message; `sender` is the process it came from.
void QueuePosted(HWND window, UINT message, WPARAM wParam, LPARAM lParam, uint32_t sender);
// Ends a WaitMessage in progress, as a message another process sent or a
// change of the application's activation does: the loop that waited looks
// again at what it waits for.
void WakeMessageWait();
// Empties the queue and clears a pending quit (tests).
void ResetQueue();

}  // namespace platform::detail
