// Requests that one process's platform layer answers for another, carried as
// WM_COPYDATA with a dwData of their own and handled before the window
// procedure, which never sees them.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace platform::detail {

// True when the block was such a request; *answer is then the reply.
bool HandlePlatformRequest(HWND window, uint64_t dwData, const void* bytes, uint32_t size,
                           LRESULT* answer);

}  // namespace platform::detail
