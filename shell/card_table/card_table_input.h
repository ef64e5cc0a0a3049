// The mouse and button handling the card tables share: the button held with
// the left or the right button drawn pressed, the hover text on the status
// line, the clicked flag, the presses logged for a restore (right presses
// too, so that a restore takes the chips off again) and the game's action on
// the release. Each game gives its own values and actions in a form.
#pragma once

#include <cstdint>

#include "shell/ui/button_table.h"

namespace card_table {

struct CardTableInputForm {
  int buttonCount = 15;  // ids 0 .. buttonCount - 1; 0 is no button
  // Hover texts by id (buttonCount entries); null entries have none.
  const char* const* hoverTexts = nullptr;
  // The button a hit on `id` counts as (a button that shares its place with
  // another); null: the id itself.
  int (*hitButton)(int id) = nullptr;
  // Sounds of a press on an enabled button.
  void (*leftDownSound)(int id) = nullptr;
  void (*rightDownSound)(int id) = nullptr;
  // The release of the held, enabled button: the game's action.
  void (*leftAction)(int id) = nullptr;
  void (*rightAction)(int id) = nullptr;
  // Whether a release is logged for the restore; null: every left press but
  // those of no button (0), Options, Help and Exit (13), and no right press
  // (LogsLeftPress).
  bool (*logsLeft)(int id) = nullptr;
  bool (*logsRight)(int id) = nullptr;
  // The client's step counter the presses are logged with.
  const int32_t* stepCounter = nullptr;
  // Set by any left release while the New Game button option is off.
  int32_t* continueRequested = nullptr;
  // While it gives non-zero a released button is drawn unlit (the client's
  // own press of a button it enabled only for the press); null: drawn lit
  // when enabled.
  int (*programPress)() = nullptr;
};

// The installed game's form (UseCardTableInput).
void UseCardTableInput(const CardTableInputForm* form);

// The input handler of the button table (ButtonInputHandler): with forcedId 0
// the button map gives the button under (x, y) less the drawing origin and
// `message` is the mouse message; with a forced id (a key, or the replay of a
// restore) that button is released as if it had been held, without its
// pressed look or press sound: message 2 as a right release, any other as a
// left one.
void CardTableInputHandler(int x, int y, int message, int keyState, int forcedId);

// The buttons held down by the left and the right button (0: none), and the
// last button whose hover text was shown.
int HeldButton();
int RightHeldButton();
void ReleaseHeldButtons();

// The default logging rule: every left press but of buttons 0, 2, 3, 13.
bool LogsLeftPress(int id);

}  // namespace card_table
