// The cross-process bus: one Unix-domain socket per process in the runtime
// directory, connections to the processes we send to, and the published
// top-level windows. Everything runs on the caller's thread; incoming sends
// are dispatched only inside Pump (and so inside every wait of the layer).
#pragma once

#include <string>

#include "platform/platform.h"

namespace platform::bus {

// Opens this process's socket if it is not open yet. false when the runtime
// directory is refused or the socket cannot be made (said once on stderr).
bool EnsureListening();

// To a window of another process. 0 when it is gone or gives no answer within
// kSendTimeoutMs.
LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendCopyData(HWND window, WPARAM wParam, const COPYDATASTRUCT& block);
BOOL Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsRemoteWindow(HWND window);

// Takes in what other processes sent: posts are queued, sends dispatched and
// answered. Waits up to timeoutMs (-1: without limit) for something to arrive
// when nothing is ready; returns once something was handled.
void Pump(int timeoutMs);

void Publish(HWND window, const std::string& className, const std::string& title);
void Withdraw(HWND window);
// A live top-level window that another process published, or 0.
HWND FindPublished(const char* className, const char* title);
bool PublishedTitle(HWND window, std::string* title);

// Withdraws every publication, closes every connection and the socket (tests,
// and at exit).
void Shutdown();

}  // namespace platform::bus
