// The Keno window procedure: the keys and whether the player may close the
// window; the shell's button-table handling takes the cursor, the smallest
// size and the mouse, and its default procedure does the rest. Also the
// frame's two steps.
#include "games/keno/keno_window.h"

#include "games/keno/keno_client.h"
#include "games/keno/keno_input.h"
#include "shell/frame/game_window.h"
#include "shell/restore/playback.h"
#include "shell/ui/status_line.h"
#include "shell/ui/window_placement.h"

namespace keno {

namespace {

bool serverFailureShown = false;

bool InputBlocked() { return btnPlaybackClient.IsInputBlocked() != 0; }

void OnKeyDown(HWND window, WPARAM key) {
  anyKeyPressed = 1;
  if (key == VK_ESCAPE) {
    PostMessage(window, WM_CLOSE, 0, 0);
  } else if (key == VK_SPACE) {
    if (IsButtonEnabled(kNewGameButton)) PressButtonKey(kNewGameButton, kLeftClick);
    replayRequest = 1;
    if (!boardLocked && !InputBlocked()) ReplayLastNumbers(kenoClient);
  }
}

}  // namespace

void HandleCloseRequest(HWND window) {
  KenoClientState* s = kenoClient;
  if (!s) return;
  if (!IsButtonEnabled(kQuitButton)) {
    if (!InputBlocked()) MessageBox(window, "You can't quit at this point", "Keno", MB_OK);
    return;
  }
  RememberWindowPlacement(window);
  s->quitRequest = 1;
}

LRESULT KenoWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A mouse button counts as a key, also while a replay blocks the input.
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_RBUTTONDOWN ||
      message == WM_RBUTTONUP) {
    anyKeyPressed = 1;
  }
  LRESULT result = 0;
  if (HandleButtonTableWindow(message, wParam, lParam, &result)) return result;
  switch (message) {
    case WM_KEYDOWN: OnKeyDown(window, wParam); return 0;
    case WM_CHAR:
      if ((wParam == 'O' || wParam == 'o') && !(lParam & kKeyRepeatBit)) {
        PressButtonKey(kOptionsButton, kLeftClick);
      }
      return 0;
    case WM_CLOSE:
      // The client ends the program after "CLIENTEXITANSWER".
      HandleCloseRequest(window);
      return 0;
    default: break;
  }
  return DefaultGameWndProc(window, message, wParam, lParam);
}

int KenoClientFrameStep(void* record, CComm* channel, int user) {
  return KenoClientProtocol(record, channel, user);
}

int ReportServerStep(int code) {
  // The server answers -2 in every frame after a failure: the box shows once.
  if (code == -2 && !serverFailureShown) {
    serverFailureShown = true;
    MessageBox(0, "SERVER FATAL ERROR", "INFO", MB_OK | MB_SETFOREGROUND);
  }
  return code;
}

void ResetServerFailureBox() { serverFailureShown = false; }

void KenoStatusHover() {
  // The status-line counter as the last frame left it.
  static int32_t counted = 0;
  const int32_t hover = hoverButton;
  if (hover >= kFirstCellButton && hover <= kLastCellButton && IsButtonEnabled(hover)) {
    // The shell held the line over this enabled button; over the board the
    // count goes on as off the buttons.
    statusTimer = counted;
    hoverButton = 0;
    StatusHoverTimeout();
    hoverButton = hover;
  }
  counted = statusTimer;
}

}  // namespace keno
