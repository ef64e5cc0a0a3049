// The Pai Gow Poker window procedure: the keys, the mouse, the cursor and
// whether the player may close the window; the shell's default procedure
// does the rest (its duties towards the main client, the music, the drawing,
// the activation, the help command and the destroy sequence).
#include "games/pai_gow_poker/pai_gow_window.h"

#include <cstdint>

#include "games/pai_gow_poker/pai_gow_client.h"
#include "shell/frame/frame.h"
#include "shell/frame/game_window.h"
#include "shell/frame/options.h"
#include "shell_b/card_table_config.h"
#include "shell_b/card_table_kit.h"

namespace pai_gow {

namespace {

int LowSigned(LPARAM value) { return static_cast<int16_t>(value & 0xFFFF); }
int HighSigned(LPARAM value) { return static_cast<int16_t>((value >> 16) & 0xFFFF); }

// Where the window stands, for the shared options' start-maximised word.
void RememberPlacement(HWND window) {
  if (IsZoomed(window)) {
    casinoCfg.maximised = 1;
  } else if (!IsIconic(window)) {
    casinoCfg.maximised = 0;
  }
}

}  // namespace

void OnKeyUp(HWND window, WPARAM key) {
  // While a replay runs the player's keys would push the round off its log.
  if (PaiGowInputBlocked()) return;
  if (IsButtonEnabled(kNewGameButton)) PressButtonKey(kNewGameButton, kLeftClick);
  if (!card_table::NewGameButtonOn()) continueFlag = 1;
  if (key == VK_ESCAPE) {
    PostMessage(window, WM_CLOSE, 0, 0);
  } else if (key == VK_SPACE && card_table::CanRepeatLastBet()) {
    // Logged as a press of the bet spot, whose release repeats the bet.
    LogPaiGowPress(kBetSpotButton, false);
    RepeatLastBet();
  }
}

void OnChar(WPARAM character, LPARAM bits) {
  if (bits & kKeyRepeatBit) return;
  int id = 0;
  switch (character) {
    case 'D':
    case 'd': id = kDealButton; break;
    case 'N':
    case 'n': id = kDoneButton; break;
    case 'O':
    case 'o': id = kOptionsButton; break;
    case 'p': id = kHelpButton; break;
    default: break;
  }
  if (id != 0) PressButtonKey(id, kLeftClick);
}

void HandleCloseRequest(HWND window) {
  PaiGowClientState* s = paiGowClient;
  if (!s || PaiGowInputBlocked()) return;
  if (IsButtonEnabled(kExitButton)) {
    RememberPlacement(window);
    RequestAction(s, kQuitRequest);
    return;
  }
  MessageBox(window, "You can't quit at this point", "Pai Gow Poker", MB_OK);
}

LRESULT PaiGowWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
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
    case WM_KEYUP:
      OnKeyUp(window, wParam);
      return 0;
    case WM_CHAR:
      OnChar(wParam, lParam);
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      if (!PaiGowInputBlocked()) {
        PaiGowInputHandler(LowSigned(lParam), HighSigned(lParam), static_cast<int>(message),
                           static_cast<int>(wParam), 0);
      }
      return 0;
    case WM_CLOSE:
      // The window is never destroyed here: the client ends the program
      // after "CLIENTEXITANSWER".
      HandleCloseRequest(window);
      return 0;
    default: break;
  }
  return DefaultGameWndProc(window, message, wParam, lParam);
}

}  // namespace pai_gow
