// The process's own windows, as the queue and the bus need to reach them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace platform::detail {

bool IsOwnWindow(HWND window);
bool IsTopLevel(HWND window);
std::vector<HWND> OwnTopLevelWindows();

// Calls the window's procedure with `sender` as the sending process for the
// length of the call. 0 when the window is not (or no longer) ours.
LRESULT CallWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam, uint32_t sender);

// Delivers WM_COPYDATA: the procedure gets its own COPYDATASTRUCT whose lpData
// is a heap copy of exactly `size` bytes, valid during the call.
LRESULT DeliverCopyData(HWND window, WPARAM wParam, uint64_t dwData, const void* bytes,
                        uint32_t size, uint32_t sender);

// Forgets every window and class without sending anything (tests).
void ResetWindows();

}  // namespace platform::detail
