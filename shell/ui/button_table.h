// The game's table of buttons: drawing each in its look, enabling and
// disabling them, the hand cursor over an enabled one, and pressing one from
// the keyboard or from the replay of a restored round.
#pragma once

#include <cstdint>

#include "shell/graphics/dib.h"

// One button; field order as the games build their tables.
struct ButtonEntry {
  int32_t kind;  // 0 opaque sprite, 1 hot spot (never drawn), 2 keyed sprite
  int32_t x, y;  // top-left corner in the scene
  // Sheet positions of look 0 (disabled), 1 (enabled), 2 (pressed); an x or
  // y of -1 shows the table picture underneath.
  int32_t source[3][2];
  int32_t width, height;
  int32_t enabled;  // 1: accepts input
  int32_t clicked;  // set by the game's input handler: 1 left, 2 right
  int32_t drawn;    // the look last drawn
};

enum : int32_t { kButtonOpaque = 0, kButtonHotSpot = 1, kButtonKeyed = 2 };

// The game's input handler: scene position, message code (1 a left click,
// 2 a right click), key state, and a forced button id (0: none, look it up).
enum : int { kLeftClick = 1, kRightClick = 2 };
typedef void (*ButtonInputHandler)(int x, int y, int code, int keyState, int forcedId);

// What a game gives the shell about its table. The ranges are the reference
// game's; each game sets its own.
struct ButtonTableForm {
  ButtonEntry* table = nullptr;
  int size = 0;       // ids 0 to size - 1; id 0 is "no button"
  int chipFirst = 5;  // DisableChipButtons: chipFirst..chipLast
  int chipLast = 9;
  int betFirst = 5;     // DisableBetButtons: betFirst..end
  int tableFirst = 10;  // Disable/EnableTableButtons: tableFirst..end
  ButtonInputHandler inputHandler = nullptr;
  // 1 while a restore replays its buttons; null: never.
  int (*inputBlocked)() = nullptr;
  // The game's own form of the enabled test (IsButtonEnabled answers with
  // it: the cursor, the status line and the replay of a restore follow it);
  // null: the entry's flag is 1.
  int (*enabledRule)(int id) = nullptr;
  // A game that logs a right press as its id plus this offset (0: none); the
  // replay takes such an id as that button's press.
  int rightPressOffset = 0;
};

extern ButtonTableForm buttonForm;
// The id under the pointer (0 for none); the game's input handler sets it.
extern int32_t hoverButton;
// A game's table becomes the current one, with no button under the pointer.
void InstallButtonForm(const ButtonTableForm& form);

inline constexpr int kHandCursorId = 106;

// The entry of a valid id, else null: ids outside the table are no button.
ButtonEntry* ButtonAtId(int id);

void DrawButton(const CDib* sheet, int id, int look);
void RedrawButtons();
void EnableButton(int id);
// Sets the enabled flag of one button, or of each button first..last, as
// given; ids outside the table are left out. Nothing is redrawn and the
// cursor is left as it is.
void SetButtonEnabled(int id, bool enabled);
void SetButtonsEnabled(int first, int last, bool enabled);
// Clears the flag of one button, or of first..last, the same way.
void DisableButton(int id);
void DisableButtonRange(int first, int last);
int IsButtonEnabled(int id);
void DisableChipButtons();
void DisableBetButtons();
void DisableTableButtons();
void EnableTableButtons();
void UpdateCursor();
void PressButtonKey(int id, int code);
// Presses the button through the game's input handler, as a left click
// unless told otherwise (the replay of a restored round).
void ReplayButton(int id, int code = kLeftClick);
