// The Black Jack window procedure: the keys, the mouse, the cursor, whether
// the player may close the window; the frame's client step with the hand
// marker. The shell's default procedure does the rest.
#include "games/black_jack/black_jack_window.h"

#include "games/black_jack/black_jack_client.h"
#include "games/black_jack/black_jack_layout.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/frame.h"
#include "shell/frame/game_window.h"
#include "shell/frame/options.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/ui/button_press.h"
#include "shell_b/card_table_config.h"

namespace black_jack {

namespace layout = black_jack_layout;

int32_t markerCounter = 0;
int markerKeyColour = 0;

int ReadMarkerKeyColour() {
  const uint8_t* pixel = sheetDib.PixelAddress(layout::kMarkerKeyPoint.x, layout::kMarkerKeyPoint.y);
  if (!pixel) return 0;
  markerKeyColour = *pixel;
  return 1;
}

namespace {

// The key shortcuts, on the first press of a key only.
void OnChar(WPARAM character, LPARAM bits) {
  if (bits & kKeyRepeatBit) return;
  int id = 0;
  switch (character) {
    case '!': id = kHelpButton; break;
    case 'D': case 'd': id = kDealButton; break;
    case 'H': case 'h': id = kHitButton; break;
    case 'O': case 'o': id = kOptionsButton; break;
    case 'P': case 'p': id = kSplitButton; break;
    case 'S': case 's': id = kStandButton; break;
    case 'U': case 'u': id = kDoubleButton; break;
    default: break;
  }
  if (id != 0) PressButtonKey(id, kLeftClick);
}

void OnKeyUp(HWND window, WPARAM key) {
  if (IsButtonEnabled(kNewGameButton)) PressButtonKey(kNewGameButton, kLeftClick);
  if (!card_table::NewGameButtonOn()) continueFlag = 1;
  if (key == VK_ESCAPE) PostMessage(window, WM_CLOSE, 0, 0);
  if (key == VK_SPACE) PressButtonKey(kBetAgainButton, kLeftClick);
}

void HandleClose(HWND window) {
  BlackJackClientState* s = blackJackClient;
  // While a replay runs the player's close would push the round off its log.
  if (!s || InputBlocked()) return;
  if (!IsButtonEnabled(kExitButton)) {
    MessageBox(window, "You can't quit at this point", "Black Jack", MB_OK);
    return;
  }
  if (IsZoomed(window)) {
    casinoCfg.maximised = 1;
  } else if (!IsIconic(window) && IsWindowVisible(window)) {
    casinoCfg.maximised = 0;
  }
  RequestAction(s, 'E');
}

}  // namespace

LRESULT BlackJackWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETCURSOR:
      UpdateCursor();
      return 1;
    case WM_GETMINMAXINFO:
      if (auto* info = reinterpret_cast<MINMAXINFO*>(lParam)) {
        info->ptMinTrackSize.x = 650;
        info->ptMinTrackSize.y = 510;
      }
      return 0;
    case WM_CHAR:
      OnChar(wParam, lParam);
      return 0;
    case WM_KEYUP:
      OnKeyUp(window, wParam);
      return 0;
    case WM_CLOSE:
      // The window is destroyed by the frame after "CLIENTEXITANSWER".
      HandleClose(window);
      return 0;
    default:
      if (RouteMouseMessage(message, wParam, lParam)) return 0;
      break;
  }
  return DefaultGameWndProc(window, message, wParam, lParam);
}

void BounceHandMarker(int activeHand) {
  ++markerCounter;
  if (activeHand != 1 && activeHand != 2) return;
  const int k = markerCounter / 3;
  const layout::Rect frame = layout::MarkerFrame(k % layout::kMarkerFrames);
  const int x = activeHand == 1 ? layout::kMarkerRightX : layout::kMarkerLeftX;
  const int y = layout::kMarkerBaseY - layout::kMarkerHeights[k % 11];
  screenBuffer.DrawSprite(x, y, &sheetDib, frame.x, frame.y, frame.w, frame.h,
                          markerKeyColour | 0x1000000);
}

int BlackJackClientFrameStep(void* record, CComm* channel, int user) {
  const int result = BlackJackClientProtocol(record, channel, user);
  const auto* s = static_cast<const BlackJackClientState*>(record);
  BounceHandMarker(s ? s->activeHand : 0);
  return result;
}

}  // namespace black_jack
