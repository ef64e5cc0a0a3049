// The Video Poker window procedure: the keys and the close; the shell's
// button-table window handles the mouse and the cursor, its default
// procedure the rest.
#include "games/video_poker/video_poker_window.h"

#include "games/video_poker/video_poker_options.h"
#include "shell/frame/game_window.h"
#include "shell/ui/window_placement.h"

namespace video_poker {

namespace {

// The key shortcuts, on the first press of a key only.
void OnChar(WPARAM character, LPARAM bits) {
  if (bits & kKeyRepeatBit) return;
  if (character == ' ') {
    if (!VideoPokerInputBlocked()) BetAgainKey(videoPokerClient);
    return;
  }
  int id = 0;
  if (character >= '1' && character <= '5') {
    id = kFirstHoldButton + static_cast<int>(character - '1');
  } else if (character == 'B' || character == 'b') {
    id = kBetOneButton;
  } else if (character == 'C' || character == 'c') {
    id = kCashOutButton;
  } else if (character == 'D' || character == 'd') {
    id = kDealButton;
  } else if (character == 'M' || character == 'm') {
    id = kBetMaxButton;
  } else if (character == 'O' || character == 'o') {
    id = kOptionsButton;
  } else if (character == 'p') {
    id = kHelpButton;
  }
  if (id != 0) PressButtonKey(id, kLeftClick);
}

void HandleClose(HWND window) {
  VideoPokerClientState* s = videoPokerClient;
  // While a replay runs the player's close would push the round off its log.
  if (!s || VideoPokerInputBlocked()) return;
  s->quitRequest = 0;
  if (IsButtonEnabled(kFirstHoldButton)) {
    MessageBox(window, "You can't quit at this point!", "Video Poker", MB_OK);
    return;
  }
  RememberWindowPlacement(window);
  s->quitRequest = 1;
}

}  // namespace

LRESULT VideoPokerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleButtonTableWindow(message, wParam, lParam, &result)) return result;
  switch (message) {
    case WM_DESTROY:
      // The shut-down writes the coin value the machine ends with.
      EncodeCoinValue(coinValue, videoPokerCfgImage);
      break;
    case WM_KEYDOWN: return 0;
    case WM_KEYUP:
      if (wParam == VK_ESCAPE) PostMessage(window, WM_CLOSE, 0, 0);
      return 0;
    case WM_CHAR: OnChar(wParam, lParam); return 0;
    case WM_CLOSE:
      // The window is never destroyed here: the client ends the program
      // after "CLIENTEXITANSWER".
      HandleClose(window);
      return 0;
    default: break;
  }
  return DefaultGameWndProc(window, message, wParam, lParam);
}

}  // namespace video_poker
