// The main window's title: the game's text, two blanks and a suffix that the
// idle-sleep frame's waiting indicator sets while the table waits for an answer.
#pragma once

#include "platform/platform.h"

inline constexpr int kLongestTitle = 250;  // characters of the text and of the suffix

// Formats the text (printf rules); more than 250 characters set the window
// text to "ERROR: STRING TO LONG!!". Otherwise the window text becomes the
// text, two blanks and the current suffix, and the text is kept as the
// stored title.
void SetWindowTitle(HWND window, const char* format, ...);
// Formats the suffix (more than 250 characters: the empty suffix), then
// RefreshWindowTitle.
void SetTitleSuffix(HWND window, const char* format, ...);
// SetWindowTitle with the stored title: the window text becomes the stored
// title, two blanks and the current suffix.
void RefreshWindowTitle(HWND window);

// The current suffix, empty at start.
const char* TitleSuffix();
// The last text SetWindowTitle took, without the suffix.
const char* StoredWindowTitle();
