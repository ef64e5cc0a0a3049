// The Craps window: its procedure, the mouse and button handler over the
// 67-entry button table, the configuration dialog, and the log of presses a
// restored round replays.
#pragma once

#include <cstdint>

#include "games/craps/craps_layout.h"
#include "platform/platform.h"
#include "shell/ui/button_table.h"
#include "shell/ui/casino_option_boxes.h"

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
// Forgets the held buttons (a fresh table, and tests).
void ReleaseHeldButtons();

LRESULT CrapsWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// What closing the window does: a quit request, the forfeit question, or a
// box saying the player cannot quit now.
void HandleCloseRequest(HWND window);

// Dialog 106 and its procedure.
enum CrapsConfigControl : int {
  kCtlAnimations = kCasinoAnimationsBox,
  kCtlSoundEffects = kCasinoSoundEffectsBox,
  kCtlVoiceSamples = 105,
  kCtlMidiMusic = kCasinoMidiMusicBox,
  kCtlScroller = 1011,
  kCtlOnOffMarker = 1016,
  kCtlWorkingGroup = 1014,
  kCtlWorkingBuy = 1010,
  kCtlWorkingPlace = 1012,
  kCtlWorkingComeOdds = 1013,
  kCtlWorkingHardways = 1015,
};
// Shows the dialog; false when it could not be shown.
bool ShowCrapsConfigDialog();

// The client protocol step as the frame runs it: keeps its last result, so
// that WM_DESTROY knows whether the game ended in order.
int CrapsClientFrameStep(void* record, CComm* channel, int user);
extern int lastClientResult;

// The presses of a round go to the playback's client button log with the
// client's step counter. A right press carries kRightPressValue (playback.h)
// in the value field, so that a restore takes the chips off again instead of
// losing the removal; a left press carries kLeftPressValue.
// A round passes each protocol state at most once, so no press of a round is
// logged at a higher step.
inline constexpr int32_t kMaxRoundStep = 46;
void LogCrapsPress(int button, bool right);

// The shell's button replay with Craps' test of the presses its rounds log,
// first thing in every client step: drops the replayed presses that no round
// of this game logs (a button outside the table or one never logged, a right
// press off the bet spots, a value that is neither press, a step out of
// range), so that none can hold the replay up; then presses the entries due
// at this step in their order, each as the left or right press it was, while
// their buttons are enabled.
void ReplayCrapsButtons(int32_t step);

// 1 while the player's own input is ignored (the playback's input block).
int CrapsInputBlocked();

}  // namespace craps
