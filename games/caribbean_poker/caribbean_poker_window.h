// The Caribbean Poker window: its button table, the input handler's and the
// window procedure's forms of the card tables' shared pieces, and what each
// press does.
#pragma once

#include "games/caribbean_poker/caribbean_poker_layout.h"
#include "platform/platform.h"
#include "shell/ui/button_table.h"

namespace caribbean_poker {

inline constexpr int kCaribbeanButtons = caribbean_poker_layout::kButtonCount;
extern ButtonEntry caribbeanButtons[kCaribbeanButtons];

// Builds the table from the layout (Info bar, Options, Help and Exit enabled)
// and hands it, the input handler and the window's form to the shell.
void InstallCaribbeanButtons();

// The input handler (ButtonInputHandler) and the window procedure.
void CaribbeanInputHandler(int x, int y, int message, int keyState, int forcedId);
LRESULT CaribbeanWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace caribbean_poker
