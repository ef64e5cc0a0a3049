// The process's queue of posted messages.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace platform::detail {

// Appends a posted message; `sender` is the process it came from.
void QueuePosted(HWND window, UINT message, WPARAM wParam, LPARAM lParam, uint32_t sender);
// Empties the queue and clears a pending quit (tests).
void ResetQueue();

}  // namespace platform::detail
