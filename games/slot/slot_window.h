// The Slot machine's window: its procedure (keys, mouse, close), the button
// table with its mouse handler, and the configuration dialog 106.
#pragma once

#include "platform/platform.h"
#include "shell/ui/button_table.h"
#include "shell/ui/casino_option_boxes.h"
#include "shell/ui/dialog_boxes.h"

namespace slot {

// The table the shell draws and enables; InstallSlotButtons fills it.
extern ButtonEntry slotButtons[18];

// Builds the table from the layout (Help, Options and Quit enabled, the
// rest waiting for the client) and hands it and the input handler to the
// shell.
void InstallSlotButtons();

// The status line's name of a button; null for ids outside 1..17.
const char* HoverName(int id);

// The mouse handler: the button map gives the button under (x, y) less the
// drawing origin; ids outside 0..17 are no button.
void SlotInputHandler(int x, int y, int message, int keyState, int forcedId);
// The button the left button holds down, 0 when none.
int PressedButton();
void ReleaseHeldButtons();

LRESULT SlotWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Dialog 106, "Slot Configuration".
enum SlotConfigControl : int {
  kCtlAnimations = kCasinoAnimationsBox,
  kCtlSoundEffects = kCasinoSoundEffectsBox,
  kCtlMidiMusic = kCasinoMidiMusicBox,
  kCtlScroller = 1010,
  kCtlSpinOnBetMax = 1011,
};
const DialogTemplate& SlotConfigTemplate();
INT_PTR SlotConfigDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Shows the dialog, or the box "Unable to show the config dialog".
void ShowSlotConfigDialog();

}  // namespace slot
