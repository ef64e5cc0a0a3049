// The Baccarat window: its button table, the input handler's and the window
// procedure's forms of the card tables' shared pieces, and what each press
// does.
#pragma once

#include "games/baccarat/baccarat_layout.h"
#include "platform/platform.h"
#include "shell/ui/button_table.h"

namespace baccarat {

inline constexpr int kBaccaratButtons = baccarat_layout::kButtonCount;
extern ButtonEntry baccaratButtons[kBaccaratButtons];

// Builds the table from the layout (Info bar, Options, Help and Exit enabled)
// and hands it, the input handler and the window's form to the shell.
void InstallBaccaratButtons();

// The input handler (ButtonInputHandler) and the window procedure.
void BaccaratInputHandler(int x, int y, int message, int keyState, int forcedId);
LRESULT BaccaratWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace baccarat
