// What differs between the window backends: boxes, showing and raising
// windows, device input, activation. Everything else (windows, queue, bus)
// is shared and lives in platform/*.cpp.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform::detail {

struct OpenDialog;

class WindowBackend {
 public:
  virtual ~WindowBackend() = default;

  // Shows a modal box and returns the button pressed.
  virtual int ShowMessageBox(HWND owner, const std::string& text, const std::string& title,
                             UINT flags) = 0;
  // When CreateWindow has set up the window's place and pixels, before
  // WM_CREATE.
  virtual void WindowCreated(HWND) {}
  // After SetWindowText.
  virtual void WindowTitled(HWND, const std::string&) {}
  // After SetWindowPos moved or resized the window.
  virtual void WindowPlaced(HWND) {}
  // The screen, and the part of it a maximised window fills.
  virtual DisplayInfo Display() = 0;
  virtual RECT WorkArea() = 0;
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
  // After SetCursor changed the cursor (an IDC_ id).
  virtual void CursorShown(int) {}
  // Shows a dialog and runs its modal loop until it ended; false when this
  // backend cannot show it, and the dialog script answers instead.
  virtual bool RunDialog(OpenDialog&) { return false; }
  // Forgets all per-process state (a forked child, tests).
  virtual void Reset() = 0;
};

// The backend chosen by CASINO_BACKEND, made on first use.
WindowBackend& ActiveBackend();

std::unique_ptr<WindowBackend> MakeHeadlessBackend();
// Null, with the reason in *error, when there is no display to open.
std::unique_ptr<WindowBackend> MakeSdlBackend(std::string* error);

// The headless screen: CASINO_HEADLESS_SCREEN ("WIDTHxHEIGHT"), else 1024x768, 32 bits.
DisplayInfo HeadlessDisplay();

// The next scripted box answer from CASINO_BOX_ANSWERS, or the box's default
// button when the script is used up (or names a button the box lacks).
int ScriptedBoxAnswer(UINT flags);
// The next scripted box answer, false when CASINO_BOX_ANSWERS is unset or
// used up (a box on a real display then waits for the user).
bool TakeScriptedBoxAnswer(UINT flags, int* answer);
// A box's buttons, left to right, by its type (the low four bits of flags).
std::vector<int> BoxButtons(UINT flags);
// What Escape or closing the box answers: Cancel, else No, else the only button.
int EscapeBoxAnswer(UINT flags);
// The default button of a box with these flags.
int DefaultBoxAnswer(UINT flags);
// Starts CASINO_BOX_ANSWERS from its first entry again (tests).
void ResetBoxScript();

}  // namespace platform::detail
