// The Roulette window: its procedure and keys, the mouse over the 14 buttons
// and the 154 bet spots (chips placed with the left button and taken off
// with the right), the client's check of the table limits, the chip choice,
// Spin, and configuration dialog 106.
#pragma once

#include <cstdint>

#include "games/roulette/roulette_layout.h"
#include "games/roulette/roulette_rules.h"
#include "platform/platform.h"
#include "shell/ui/button_table.h"

namespace roulette {

struct RouletteClientState;

inline constexpr int kRouletteButtons = roulette_layout::kButtonCount;  // ids 0..13
// The button map's ids reach to the last bet spot.
inline constexpr int kMapIds = kSpotSlots;

extern ButtonEntry rouletteButtons[kRouletteButtons];

// Builds the button table (hot spots 1, 11 to 13, the drawn buttons
// enabled, 11 to 13 disabled, 0 no button) and hands it, its ranges and the
// input handler to the shell.
void InstallRouletteButtons();

// The status text of a button while the pointer is on it; null for none.
const char* HoverText(int id);

// The limits a chip of `amount` on `spot` would break (spot 0: every spot
// from 32 to 184 as they stand, for Spin): 0 none, 1 table minimum, 2 table
// maximum, 3 number minimum, 4 number maximum, 5 outside minimum, 6 outside
// maximum.
int RouletteClientCheck(const RouletteClientState& s, int32_t amount, BetSpot spot);
// The box text of a code, with its limit written "$%.0f"; "" for 0.
const char* LimitText(const RouletteClientState& s, int code, char* out, int size);

// Selects chip 0 to 4 ($1 to $500) and moves the marker to it.
void SelectChip(int chip);
// Spin: the limits checked, then the spin asked for and the table locked.
// False when nothing was asked (a breach, shown in a box, or no chips).
bool PressSpin(RouletteClientState* s);

// The mouse over the table: scene point, message, key flags; a forced id
// presses that button at once (1: left, 2: right).
void RouletteInputHandler(int x, int y, int message, int keyState, int forcedId);

LRESULT RouletteWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Dialog 106 over the main window; its failure box, and false, when it
// cannot be shown.
bool ShowRouletteConfigDialog();

}  // namespace roulette
