// The Keno window procedure: the keys, the mouse, the cursor, whether the
// player may close the window; the shell's default procedure does the rest.
// Also the frame's two steps.
#include "games/keno/keno_window.h"

#include "games/keno/keno_client.h"
#include "shell/frame/game_window.h"
#include "shell/frame/options.h"
#include "shell/restore/playback.h"
#include "shell/ui/status_line.h"

namespace keno {

namespace {

bool serverFailureShown = false;

int LowSigned(LPARAM value) { return static_cast<int16_t>(value & 0xFFFF); }
int HighSigned(LPARAM value) { return static_cast<int16_t>((value >> 16) & 0xFFFF); }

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
  casinoCfg.maximised = IsZoomed(window) ? 1 : 0;
  s->quitRequest = 1;
}

LRESULT KenoWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETCURSOR: UpdateCursor(); return 1;
    case WM_GETMINMAXINFO:
      if (auto* info = reinterpret_cast<MINMAXINFO*>(lParam)) {
        info->ptMinTrackSize.x = 650;
        info->ptMinTrackSize.y = 510;
      }
      return 0;
    case WM_KEYDOWN: OnKeyDown(window, wParam); return 0;
    case WM_CHAR:
      if ((wParam == 'O' || wParam == 'o') && !(lParam & kKeyRepeatBit)) {
        PressButtonKey(kOptionsButton, kLeftClick);
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: anyKeyPressed = 1; [[fallthrough]];
    case WM_MOUSEMOVE:
      if (!InputBlocked()) {
        KenoInputHandler(LowSigned(lParam), HighSigned(lParam), static_cast<int>(message),
                         static_cast<int>(wParam), 0);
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
