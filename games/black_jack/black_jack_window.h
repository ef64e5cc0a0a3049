// The Black Jack window: its procedure and keys, the mouse and button
// handler over the 17-entry button table, the chip operations of betting,
// and the frame's client step with the bouncing hand marker.
#pragma once

#include <cstdint>

#include "games/black_jack/black_jack_layout.h"
#include "platform/platform.h"
#include "shell/ui/button_table.h"

class CComm;

namespace card_table {
struct CardTableWindowForm;
}

namespace black_jack {

struct BlackJackClientState;

inline constexpr int kBlackJackButtons = black_jack_layout::kButtonCount;  // ids 0..16
extern ButtonEntry blackJackButtons[kBlackJackButtons];

// Builds the table from the layout (Options, Help and the status bar
// enabled; the rest wait for the client) and hands it, its enabled rule and
// the input handler to the shell, and installs the card tables' input and
// window forms with this table's values.
void InstallBlackJackButtons();
// The card tables' window form with this table's values (InstallBlackJackButtons
// installs it).
const card_table::CardTableWindowForm* BlackJackWindowForm();

// The status-line text while the pointer is on the button; null for none.
const char* HoverName(int id);

// The mouse handler, the card tables' shared one with this table's form.
// With forcedId 0 the button map gives the button under (x, y) less the
// drawing origin and `message` is the mouse message; with a forced id (a
// key, or the replay of a restore) that button is pressed and released at
// once: kRightClick as a right press, else a left one.
void BlackJackInputHandler(int x, int y, int message, int keyState, int forcedId);

// Betting (only while it is open): adds a chip of `amount` dollars, or takes
// |amount| away when negative (the whole bet when it is no more).
void PlaceChip(int amount);
// The chip a right press on the bet spot takes away: the smallest chip the
// bet's whole dollars are not a multiple of the next chip of (-1 .. -500).
int TopChipAmount(double bet);
// Lays the last bet again, or the money's whole dollars when it is less.
void RepeatLastBet();

LRESULT BlackJackWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The client step as the frame runs it, followed by the hand marker of the
// frame (drawn over the split hand in play).
int BlackJackClientFrameStep(void* record, CComm* channel, int user);
// One frame of the marker: the counter grows; over hand 1 or 2 the marker's
// frame k = counter / 3 is drawn for this frame only.
void BounceHandMarker(int activeHand);
extern int32_t markerCounter;
// The marker's key colour, read from the remapped sheet at start-up (0 when
// the sheet has no such pixel).
extern int markerKeyColour;
int ReadMarkerKeyColour();

// 1 while the player's own input is ignored (a restore replays its presses).
int InputBlocked();

}  // namespace black_jack
