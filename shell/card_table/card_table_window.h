// The window procedure the card tables share: the keys (Deal, Options, Help,
// the chips where a game has chip keys, any key release continuing the round,
// Esc closing the window, Space the game's re-bet), the close that is taken
// only while Exit is enabled, and the button table's cursor, smallest window
// size and mouse (HandleButtonTableWindow). A game with keys of its own takes
// WM_CHAR before passing the rest here; the shell's default procedure does
// what is left. Each game gives its values in a form.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "shell/ui/button_table.h"

namespace card_table {

struct CardTableWindowForm {
  const char* boxTitle = "";                 // title of "You can't quit at this point"
  UINT boxFlags = MB_OK | MB_SETFOREGROUND;  // and its flags
  int dealButton = 9;
  int exitButton = 13;
  int newGameButton = 14;
  // '1' to '5' press the chip buttons from firstChipButton on; 0: no chip keys.
  int firstChipButton = 0;
  // What Space does after the release's common handling; null: nothing.
  void (*spaceKey)() = nullptr;
  // Set by a key release while the New Game button option is off.
  int32_t* continueRequested = nullptr;
  // The accepted close: the client's exit request.
  void (*requestExit)() = nullptr;
};

// The installed game's form (UseCardTableWindow).
void UseCardTableWindow(const CardTableWindowForm* form);

struct CardTableInputForm;
// Hands a card table's buttons to the shell: the table (chips 4 to 8, Deal 9
// first of the bet and table buttons), its input handler, the input blocked
// while a restore's replay runs, the kit's enabled rule, and the input and
// window forms.
void InstallCardTableButtons(ButtonEntry* table, int size, ButtonInputHandler handler,
                             const CardTableInputForm* input, const CardTableWindowForm* window);

LRESULT CardTableWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// WM_CLOSE as the card tables take it: unless Exit is enabled, the box "You
// can't quit at this point"; otherwise the window's placement goes to the
// shared options and the exit is requested. Taken alike while a restore replays.
void HandleCloseRequest(HWND window);

}  // namespace card_table
