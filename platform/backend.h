// What differs between the window backends: boxes, showing and raising
// windows, device input, activation. Everything else (windows, queue, bus)
// is shared and lives in platform/*.cpp.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace platform::detail {

class WindowBackend {
 public:
  virtual ~WindowBackend() = default;

  // Shows a modal box and returns the button pressed.
  virtual int ShowMessageBox(HWND owner, const std::string& text, const std::string& title,
                             UINT flags) = 0;
  // After ShowWindow changed the window's visible flag.
  virtual void WindowShown(HWND window, int command) = 0;
  // Before the window is forgotten.
  virtual void WindowDestroyed(HWND window) = 0;
  virtual void BringToFront(HWND window) = 0;
  // Turns pending device input into posted or sent messages.
  virtual void PollEvents() = 0;
  // How long the layer may block waiting for other processes before it must
  // poll device input again; -1 when there is no device to poll.
  virtual int MaxWaitMs() const = 0;
  // Forgets all per-process state (a forked child, tests).
  virtual void Reset() = 0;
};

// The backend chosen by CASINO_BACKEND, made on first use.
WindowBackend& ActiveBackend();

std::unique_ptr<WindowBackend> MakeHeadlessBackend();

// The next scripted box answer from CASINO_BOX_ANSWERS, or the box's default
// button when the script is used up (or names a button the box lacks).
int ScriptedBoxAnswer(UINT flags);
// The default button of a box with these flags.
int DefaultBoxAnswer(UINT flags);
// Starts CASINO_BOX_ANSWERS from its first entry again (tests).
void ResetBoxScript();

}  // namespace platform::detail
