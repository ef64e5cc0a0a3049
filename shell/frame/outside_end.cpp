#include "shell/frame/outside_end.h"

#include "platform/signals.h"
#include "shell/frame/frame.h"

namespace {
bool endingOnRequest = false;
}  // namespace

void CatchTerminationRequests() {
  endingOnRequest = false;
  // No window: the wake-up lets the loop end the game in its own way.
  platform::CatchTerminationSignals(0);
}

void EndOnTerminationRequest() {
  if (endingOnRequest || platform::TerminationSignal() == 0) return;
  if (!mainWindow || !IsWindow(mainWindow)) return;
  endingOnRequest = true;
  DestroyWindow(mainWindow);
}

void EndWithMainClient(HWND mainClientWindow) {
  if (!mainClientWindow || !currentGame) return;
  const DWORD grace = currentGame->frame.checkInterval + kMainClientLostGraceMs;
  // The frame's lost-connection path ends with 0, and so does this.
  platform::EndWhenProcessEnds(static_cast<int>(GetWindowProcessId(mainClientWindow)), grace, 0);
}
