/*
 * Answers a card table's window messages. CardTableWndProc offers each message to the button table
 * first, then takes keys and the close itself, and passes the rest to the shell's default.
 * Shortcuts go through PressButtonKey as left clicks on button ids taken from the installed form.
 * InstallCardTableButtons sets the button table and both forms together, and should run before
 * messages arrive.
 */
#include "shell/card_table/card_table_window.h"

#include "shell/frame/game_window.h"
#include "shell/restore/playback.h"
#include "shell/ui/window_placement.h"
#include "shell/card_table/card_table_buttons.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_input.h"
#include "shell/card_table/card_table_kit.h"

namespace card_table {

namespace {

// Kept as a pointer, so the form must outlive its use. While it is null, Window() gives a form of
// defaults.
const CardTableWindowForm* windowForm = nullptr;

const CardTableWindowForm& Window() {
  static const CardTableWindowForm kNone{};
  return windowForm ? *windowForm : kNone;
}

bool InputBlocked() { return buttonForm.inputBlocked && buttonForm.inputBlocked(); }

// The key shortcuts, on the first press of a key only.
void OnChar(WPARAM character, LPARAM bits) {
  // Holding a key down repeats WM_CHAR; the repeat bit tells those from the first press.
  if (bits & kKeyRepeatBit) return;
  const CardTableWindowForm& f = Window();
  int id = 0;
  if (f.firstChipButton > 0 && character >= '1' && character <= '5') {
    // With firstChipButton 4, '3' gives 4 + 2 = 6, the third chip.
    id = f.firstChipButton + static_cast<int>(character - '1');
  } else if (character == 'D' || character == 'd') {
    id = f.dealButton;
  } else if (character == 'O' || character == 'o') {
    id = kOptionsButton;
  } else if (character == 'p') {
    id = kHelpButton;
  }
  if (id != 0) PressButtonKey(id, kLeftClick);
}

// Any key release may press New Game or ask the round to continue; Esc and Space then add their
// own action to that.
void OnKeyUp(HWND window, WPARAM key) {
  const CardTableWindowForm& f = Window();
  if (::IsButtonEnabled(f.newGameButton)) PressButtonKey(f.newGameButton, kLeftClick);
  if (!NewGameButtonOn() && f.continueRequested && !InputBlocked()) *f.continueRequested = 1;
  // Posted rather than handled at once, so Esc takes the same path through WM_CLOSE and meets the
  // same Exit test.
  if (key == VK_ESCAPE) PostMessage(window, WM_CLOSE, 0, 0);
  if (key == VK_SPACE && f.spaceKey && !InputBlocked()) f.spaceKey();
}

}  // namespace

void UseCardTableWindow(const CardTableWindowForm* form) { windowForm = form; }

void InstallCardTableButtons(ButtonEntry* table, int size, ButtonInputHandler handler,
                             const CardTableInputForm* input, const CardTableWindowForm* window) {
  // Starts from an empty form so that no value of a table installed earlier remains.
  buttonForm = ButtonTableForm{};
  buttonForm.table = table;
  buttonForm.size = size;
  buttonForm.chipFirst = kFirstChipButton;
  buttonForm.chipLast = kLastChipButton;
  // The game's own buttons, from the first after the chips.
  buttonForm.betFirst = kLastChipButton + 1;
  buttonForm.tableFirst = kLastChipButton + 1;
  buttonForm.inputHandler = handler;
  buttonForm.inputBlocked = [] { return btnPlaybackClient.IsInputBlocked(); };
  buttonForm.enabledRule = card_table::IsButtonEnabled;
  UseCardTableInput(input);
  UseCardTableWindow(window);
}

void HandleCloseRequest(HWND window) {
  // Answered alike while a restore replays its presses.
  const CardTableWindowForm& f = Window();
  // The leading :: picks the shell's function; card_table has one of the same name, which is the
  // rule installed above.
  if (!::IsButtonEnabled(f.exitButton)) {
    MessageBox(window, "You can't quit at this point", f.boxTitle, f.boxFlags);
    return;
  }
  RememberWindowPlacement(window);
  if (f.requestExit) f.requestExit();
}

LRESULT CardTableWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // When the button table has dealt with a message, its result is the answer and nothing below
  // runs.
  if (HandleButtonTableWindow(message, wParam, lParam, &result)) return result;
  switch (message) {
    case WM_CHAR: OnChar(wParam, lParam); return 0;
    case WM_KEYUP: OnKeyUp(window, wParam); return 0;
    case WM_CLOSE:
      // The window is never destroyed here: the client ends the program
      // after "CLIENTEXITANSWER".
      HandleCloseRequest(window);
      return 0;
    default: break;
  }
  return DefaultGameWndProc(window, message, wParam, lParam);
}

}  // namespace card_table
