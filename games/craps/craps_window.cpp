// The Craps window procedure: the key shortcuts, the mouse, the cursor,
// whether the player may close the window and what an orderly end leaves;
// the shell's default procedure does the rest.
#include "games/craps/craps_window.h"

#include <cstdio>

#include "games/craps/craps_bet_entry.h"
#include "games/craps/craps_client.h"
#include "games/craps/craps_client_state_file.h"
#include "games/craps/craps_layout.h"
#include "shell/frame/game_window.h"
#include "shell/ui/window_placement.h"

namespace craps {

namespace layout = craps_layout;

int lastClientResult = 0;

namespace {

constexpr const char* kForfeitQuestion =
    "You still have bets on the table, if you quit now some of your bets will be lost! "
    "\n \n Do you really want to quit?";

// The key shortcuts, on the first press of a key only.
void OnChar(WPARAM character, LPARAM bits) {
  if (bits & kKeyRepeatBit) return;
  int id = 0;
  if (character >= '1' && character <= '5') {
    id = layout::kFirstChipButton + static_cast<int>(character - '1');
  } else if (character == 'O' || character == 'o') {
    id = layout::kOptionsButton;
  } else if (character == 'R' || character == 'r') {
    id = layout::kRollButton;
  } else if (character == 'p') {
    id = layout::kHelpButton;
  }
  if (id != 0) PressButtonKey(id, 1);
}

}  // namespace

void HandleCloseRequest(HWND window) {
  CrapsClientState* s = crapsClient;
  // Answered alike while a restore replays its presses; only the question
  // waits for the player, so it is left out then.
  if (!s) return;
  const int mayQuit = MayQuit();
  if (IsButtonEnabled(layout::kExitButton) && mayQuit) {
    // The stacks go back to the player: quitFlag stays 0.
    RememberWindowPlacement(window);
    RequestAction(s, 'E');
    return;
  }
  if (!mayQuit && bettingOpen) {
    if (RestoreReplaying() || CrapsInputBlocked()) return;
    const int answer =
        MessageBox(window, kForfeitQuestion, "Craps", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    if (answer == IDYES) {
      s->quitFlag = 1;
      RequestAction(s, 'E');
    } else {
      s->quitFlag = 0;
      s->quitRequest = 0;
    }
    return;
  }
  MessageBox(window, "You can't quit at this point", "Craps", MB_OK);
}

LRESULT CrapsWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The cursor, the smallest size and the mouse, which goes to the button
  // table's input handler unless a replay blocks it.
  LRESULT result = 0;
  if (HandleButtonTableWindow(message, wParam, lParam, &result)) return result;
  switch (message) {
    case WM_DESTROY:
      // After an orderly end no round is left to restore.
      if (lastClientResult == -1) std::remove(platform::TranslatePath(kClientStateFile).c_str());
      break;
    case WM_CHAR: OnChar(wParam, lParam); return 0;
    case WM_KEYUP:
      if (wParam == VK_ESCAPE) PostMessage(window, WM_CLOSE, 0, 0);
      if (wParam == VK_HOME) scrollerRestart = 1;
      return 0;
    case WM_CLOSE:
      // The window is never destroyed here: the client ends the program
      // after "CLIENTEXITANSWER".
      HandleCloseRequest(window);
      return 0;
    default: break;
  }
  // The shell's duties, the music, the drawing, the activation, the help
  // command and the rest of the destroy sequence.
  return DefaultGameWndProc(window, message, wParam, lParam);
}

int CrapsClientFrameStep(void* record, CComm* channel, int user) {
  lastClientResult = CrapsClientProtocol(record, channel, user);
  return lastClientResult;
}

}  // namespace craps
