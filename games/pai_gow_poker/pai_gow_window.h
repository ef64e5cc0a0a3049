// The Pai Gow Poker window: its procedure, the mouse and button handler over
// the 23-entry button table, the chip entry and the repeat of the last bet,
// and the presses a restored round replays.
#pragma once

#include <cstdint>

#include "games/pai_gow_poker/pai_gow_layout.h"
#include "platform/platform.h"
#include "shell/restore/playback.h"
#include "shell/ui/button_table.h"
#include "shell/card_table/card_table_window.h"

namespace pai_gow {

inline constexpr int kPaiGowButtons = pai_gow_layout::kButtonCount;  // ids 0..22

// The table the shell draws and enables; InstallPaiGowButtons fills it.
extern ButtonEntry paiGowButtons[kPaiGowButtons];

// Builds the table from the layout with its start values (info bar, Options,
// Help and Exit enabled) and hands it, its ranges, the card-table kit's
// enabled rule and the input handler to the shell, and installs the card
// tables' input and window forms with this table's values.
void InstallPaiGowButtons();

// The status-line text of a button under the pointer; null for none.
const char* HoverText(int id);

// The mouse handler, the card tables' shared one with this table's texts,
// sounds, actions and logged presses. With forcedId 0 the button map gives
// the button under (x, y) less the drawing origin and `message` is the mouse
// message; with a forced id (a key, or the replay) that button is released
// at once: code 2 as a right release, any other as a left one.
void PaiGowInputHandler(int x, int y, int message, int keyState, int forcedId);

// Adds chips (a positive amount) or takes them away (a negative one) while
// betting is open, within the money and the table's maximum.
void PlacePaiGowChip(int amount);
// Lays the last bet again (or the minimum bet when the money does not cover
// it) while betting is open.
void RepeatLastBet();
// The amount a right press on the bet spot takes away from a bet.
int BetSpotRemoval(int bet);

// The presses that change the bet are logged with the client step counter,
// so that a restore lays the same bet: chips and the bet spot, left (added,
// repeated) and right (taken away), Space as a press of the bet spot.
void LogPaiGowPress(int button, bool right);
// The presses a round of this game logs; the replay drops any other.
bool IsLoggablePress(const btnLog& press);
// The shell's replay with that test, first thing in every client step.
void ReplayPaiGowButtons(int32_t step);
// 1 while the player's own input is ignored (the replay of a restore).
int PaiGowInputBlocked();

// The card tables' window form with this table's buttons, its repeat of the
// last bet on Space and its exit request (InstallPaiGowButtons installs it).
extern const card_table::CardTableWindowForm paiGowWindowForm;

// The window procedure: the card tables' keys (any release presses New game
// when it is enabled and, with the New Game button option off, continues;
// Escape closes; Space repeats the bet; D, O and p press Deal, Options and
// Help; nothing while a replay runs), N for Done, the mouse and the close.
LRESULT PaiGowWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace pai_gow
