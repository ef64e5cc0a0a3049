// Dialog 106 of the machines (Video Poker, Roulette): Show animations, Play
// sound effects and Play midi music, all of the shared options. OK takes the
// boxes and starts or stops the music at once; Cancel changes nothing.
#pragma once

#include "platform/platform.h"
#include "shell/ui/casino_option_boxes.h"

struct MachineConfigForm {
  const char* title = "";                              // the dialog's title
  const char* musicFile = "";                          // started when the music box is ticked on
  const char* animationsCaption = "Show &animations";  // Roulette capitalises its A
};

inline constexpr int kMachineConfigDialog = 106;

// The form the dialog shows; the game sets it once at start-up.
extern MachineConfigForm machineConfigForm;

const DialogTemplate& MachineConfigTemplate();
INT_PTR MachineConfigDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the dialog over the main window; false when it could not be shown.
bool ShowMachineConfigDialog();
