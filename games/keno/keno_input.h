// The Keno button table of 112 entries and its mouse and button handler:
// presses drawn while held, the hover texts, the bet buttons' looks and what
// a release on each button does.
#pragma once

#include "games/keno/keno_buttons.h"
#include "games/keno/keno_layout.h"
#include "shell/ui/button_table.h"

namespace keno {

extern ButtonEntry kenoButtons[kKenoButtons];

// Builds the table from the layout (every button enabled) and hands it, its
// ranges and the input handler to the shell.
void InstallKenoButtons();

// The text the status line shows while the pointer is on the button; null
// for the number cells and ids outside the table.
const char* HoverName(int id);

// The mouse and button handler. With forcedId 0 the button map gives the
// button under (x, y) less the drawing origin and `message` is the mouse
// message; with a forced id (a key, a default bet, the replay) that button
// is released at once: message 2 as a right release, any other as a left
// one. A map value outside the table is no button.
void KenoInputHandler(int x, int y, int message, int keyState, int forcedId);
int PressedButton();
void ReleaseHeldButtons();

}  // namespace keno
