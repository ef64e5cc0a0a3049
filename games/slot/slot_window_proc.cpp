// The Slot machine's window procedure: the keys (Enter spins, Space bets
// again, Esc quits, O opens the options), the mouse, the cursor and the
// close; the shell's default procedure does the rest.
#include <cstdint>

#include "games/slot/slot_client.h"
#include "games/slot/slot_money.h"
#include "games/slot/slot_window.h"
#include "shell/frame/frame_view.h"
#include "shell/frame/game_window.h"
#include "shell/ui/window_placement.h"

namespace slot {

namespace {

void OnKeyDown(HWND window, WPARAM key) {
  SlotClientState* s = slotClient;
  switch (key) {
    case VK_RETURN:
      // Only while the machine is open (PressSpin), so a key pressed during a
      // spin changes nothing.
      if (s && IsRunning() && s->bet >= 1) PressSpin(s);
      break;
    case VK_ESCAPE: PostMessage(window, WM_CLOSE, 0, 0); break;
    case VK_SPACE:
      if (s) BetAgain(s);
      break;
    default: break;
  }
}

}  // namespace

LRESULT SlotWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleButtonTableWindow(message, wParam, lParam, &result)) return result;
  switch (message) {
    case WM_KEYDOWN: OnKeyDown(window, wParam); return 0;
    case WM_CHAR:
      if ((wParam == 'O' || wParam == 'o') && !(lParam & kKeyRepeatBit)) ShowSlotConfigDialog();
      return 0;
    case WM_CLOSE:
      // Always allowed: the client quits at its next betting state and ends
      // the program after "CLIENTEXITANSWER".
      RememberWindowPlacement(window);
      if (slotClient) slotClient->quitRequest = 1;
      return 0;
    default: break;
  }
  return DefaultGameWndProc(window, message, wParam, lParam);
}

}  // namespace slot
