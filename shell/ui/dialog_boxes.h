// Check boxes of the games' configuration dialogs, as options see them, and
// the dialog procedure they share: boxes set from the options when the
// dialog opens, options set from the boxes on Ok, nothing changed on Cancel.
#pragma once

#include <initializer_list>

#include "platform/platform.h"

inline void TickBox(HWND dialog, int control, bool on) {
  CheckDlgButton(dialog, control, on ? BST_CHECKED : BST_UNCHECKED);
}

inline bool BoxTicked(HWND dialog, int control) {
  return IsDlgButtonChecked(dialog, control) == BST_CHECKED;
}

// A check box of a dialog's column: its control id and caption.
struct CheckBoxRow {
  int id;
  const char* caption;
};

// Adds the rows as check boxes one under another: each this wide and 20
// pixels high, 24 pixels apart, the first at (x, y).
void AddCheckBoxColumn(DialogTemplate* dialog, int x, int y, int width,
                       std::initializer_list<CheckBoxRow> rows);
// Adds the OK button (the default) and the Cancel button, 80 x 26, side by
// side at height y.
void AddOkCancelButtons(DialogTemplate* dialog, int okX, int cancelX, int y);

struct OptionsDialogSteps {
  void (*init)(HWND dialog);   // WM_INITDIALOG, once the dialog is centred: tick the boxes
  void (*apply)(HWND dialog);  // Ok: the options from the boxes
  INT_PTR okResult = IDOK;     // what the dialog ends with on Ok and on Cancel
  INT_PTR cancelResult = IDCANCEL;
  INT_PTR otherCommand = 1;  // the answer to any other command
};

// One message of an options dialog's procedure; WM_INITDIALOG centres the
// dialog over the main window before the init step.
INT_PTR OptionsDialogMessage(const OptionsDialogSteps& steps, HWND dialog, UINT message,
                             WPARAM wParam);

// The dialog procedure of an options dialog with these steps.
template <const OptionsDialogSteps& Steps>
INT_PTR OptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return OptionsDialogMessage(Steps, dialog, message, wParam);
}
