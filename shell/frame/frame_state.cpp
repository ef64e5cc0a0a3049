// The program's frame and the game's narrow view of it.
#include "shell/frame/frame_state.h"

#include "shell/frame/frame_view.h"

namespace {

FrameState ownFrame;
FrameState* boundFrame = nullptr;

}  // namespace

// The binding is looked up at each call, so a reference taken before a rebind still names the
// earlier frame.
FrameState& ProgramFrame() { return boundFrame ? *boundFrame : ownFrame; }

// Nested bindings must be undone innermost first, each with its own returned pointer.
FrameState* BindProgramFrame(FrameState* frame) {
  FrameState* before = boundFrame;
  boundFrame = frame;
  return before;
}

HWND MainWindow() { return ProgramFrame().mainWindow; }
HINSTANCE AppInstance() { return ProgramFrame().appInstance; }
HDC WindowDC() { return ProgramFrame().windowDC; }
bool IsRunning() { return ProgramFrame().running != 0; }
