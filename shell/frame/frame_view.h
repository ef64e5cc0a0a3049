// What a game's pieces read of the running frame: the main window (owner of
// boxes and dialogs, target of a posted WM_CLOSE), the program's instance, the
// main window's display context and whether the game is connected to the main
// client. Nothing here changes the frame.
#pragma once

#include "platform/platform.h"

HWND MainWindow();
HINSTANCE AppInstance();
HDC WindowDC();
// The frame's running flag: connected to the main client.
bool IsRunning();
