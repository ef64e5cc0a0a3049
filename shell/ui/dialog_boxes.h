// Check boxes of the games' configuration dialogs, as options see them.
#pragma once

#include "platform/platform.h"

inline void TickBox(HWND dialog, int control, bool on) {
  CheckDlgButton(dialog, control, on ? BST_CHECKED : BST_UNCHECKED);
}

inline bool BoxTicked(HWND dialog, int control) {
  return IsDlgButtonChecked(dialog, control) == BST_CHECKED;
}
