// The Craps window: its procedure, the mouse and button handler over the
// 67-entry button table, the configuration dialog, and the log of presses a
// restored round replays.
#pragma once

#include <cstdint>
#include <vector>

#include "games/craps/craps_layout.h"
#include "platform/platform.h"
#include "shell/button_table.h"

class CComm;

namespace craps {

inline constexpr int kCrapsButtons = craps_layout::kButtonCount;  // ids 0..66; 0 is no button

// The table the shell draws and enables; InstallCrapsButtons fills it.
extern ButtonEntry crapsButtons[kCrapsButtons];

// Builds the table from the layout with its start values (chips, Options,
// Help and the info buttons enabled; Exit, Roll and the spots wait for the
// client) and hands it, its ranges and the input handler to the shell.
void InstallCrapsButtons();

// The name shown on the status line while the mouse is on the button; null
// for Roll and for ids outside the table.
const char* HoverName(int id);
// 1 for the chip buttons: their left press makes the chip sound.
int ChipButtonSound(int id);

// The mouse handler. With forcedId 0 the button map gives the button under
// (x, y) less the drawing origin and `message` is the mouse message; with a
// forced id (a key, or the replay) that button is pressed and released at
// once: message 2 as a right press, any other as a left press.
void CrapsInputHandler(int x, int y, int message, int keyState, int forcedId);
// The button that a left or right press holds down, 0 when none.
int PressedButton();
int RightPressedButton();
// Forgets the held buttons (a fresh table, and tests).
void ReleaseHeldButtons();

LRESULT CrapsWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// What closing the window does: a quit request, the forfeit question, or a
// box saying the player cannot quit now.
void HandleCloseRequest(HWND window);

// Dialog 106 and its procedure.
enum CrapsConfigControl : int {
  kCtlAnimations = 1008,
  kCtlSoundEffects = 1006,
  kCtlVoiceSamples = 105,
  kCtlMidiMusic = 1009,
  kCtlScroller = 1011,
  kCtlOnOffMarker = 1016,
  kCtlWorkingGroup = 1014,
  kCtlWorkingBuy = 1010,
  kCtlWorkingPlace = 1012,
  kCtlWorkingComeOdds = 1013,
  kCtlWorkingHardways = 1015,
};
const DialogTemplate& CrapsConfigTemplate();
INT_PTR CrapsConfigDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Shows the dialog; false when it could not be shown.
bool ShowCrapsConfigDialog();

// The client protocol step as the frame runs it: keeps its last result, so
// that WM_DESTROY knows whether the game ended in order.
int CrapsClientFrameStep(void* record, CComm* channel, int user);
extern int lastClientResult;

// The presses of the current round for the playback's client button log:
// the button, the client's step counter and the value field. A right press
// carries kRightPressValue, so that a restore takes the chip off again
// instead of losing the removal. The shell's button log takes these entries
// once it has one; until then they wait here and are dropped when the next
// round begins.
struct CrapsPress {
  int32_t button;
  int32_t step;
  float value;
};
inline constexpr float kLeftPressValue = 0.0f;
inline constexpr float kRightPressValue = 2.0f;
extern std::vector<CrapsPress> crapsPressLog;
void LogCrapsPress(int button, bool right);
// Presses a logged entry again through the input handler, as a right press
// when its value says so.
void ReplayCrapsPress(const CrapsPress& press);

}  // namespace craps
