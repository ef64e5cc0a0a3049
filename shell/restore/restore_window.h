// The small "Restoring" window that a hidden start shows while it replays a
// saved round: 300x150, centred on the screen, with one static text.
#pragma once

#include "platform/platform.h"

inline constexpr const char* kRestoreWindowClass = "Tamberly Casino - Restore old game";
inline constexpr const char* kRestoreWindowTitle = "Restoring";
inline constexpr const char* kRestoreWindowText = "Please wait. Restoring old game.";
inline constexpr const char* kStaticControlClass = "STATIC";

// The window and its static text control, each 0 when not shown.
extern HWND restoreWindow;
extern HWND restoreText;

LRESULT RestoreWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Registers the class and shows the window with its text; nothing is shown
// when the window cannot be made.
void CreateRestoreWindow();
// Destroys the text and the window when they exist, and forgets both.
void DestroyRestoreWindow();
