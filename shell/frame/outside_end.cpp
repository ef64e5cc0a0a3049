#include "shell/frame/outside_end.h"

#include "platform/signals.h"
#include "shell/frame/game_descriptor.h"

namespace {
bool endingOnRequest = false;
}  // namespace

void CatchTerminationRequests() {
  endingOnRequest = false;
  // No window: the wake-up lets the loop end the game in its own way.
  platform::CatchTerminationSignals(0);
}

void EndOnTerminationRequest(const FrameState& frame) {
  if (endingOnRequest || platform::TerminationSignal() == 0) return;
  if (!frame.mainWindow || !IsWindow(frame.mainWindow)) return;
  endingOnRequest = true;
  DestroyWindow(frame.mainWindow);
}

void EndWithMainClient(const FrameState& frame, HWND mainClientWindow) {
  if (!mainClientWindow || !frame.game) return;
  const DWORD grace = frame.game->frame.checkInterval + kMainClientLostGraceMs;
  // The frame's lost-connection path ends with 0, and so does this.
  platform::EndWhenProcessEnds(static_cast<int>(GetWindowProcessId(mainClientWindow)), grace, 0);
}
