// An open modal dialog: its window, its controls and their states, and what
// a click or key does to it. Shared by the dialog calls and the backends
// that draw dialogs.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform::detail {

// The title bar drawn above the template's client area.
constexpr int kDialogTitleHeight = 24;

struct DialogControlState {
  DialogControl spec;
  HWND window = 0;
  bool checked = false;
};

struct OpenDialog {
  HWND window = 0;
  HWND owner = 0;
  std::string title;
  DialogFont font;            // as the template names it
  int width = 0, height = 0;  // client area below the title bar
  DLGPROC procedure = nullptr;
  std::vector<DialogControlState> controls;
  size_t focus = 0;  // index of the control with the keyboard focus
  bool ended = false;
  INT_PTR result = 0;
};

// The open dialog with this window, or null.
OpenDialog* FindDialog(HWND dialog);

// What a click on the control does: a check box toggles, a radio button
// checks itself and clears its group, then the procedure hears
// WM_COMMAND(id, BN_CLICKED). Static text and group boxes do nothing.
void ClickDialogControl(OpenDialog& dialog, size_t index);
// Escape or closing: WM_COMMAND IDCANCEL to the procedure.
void CancelDialog(OpenDialog& dialog);
// Return: the focused push button, else the default one (else IDOK).
void AcceptDialog(OpenDialog& dialog);
// The control whose caption marks this letter with "&" (any case);
// controls.size() when none.
size_t ControlForMnemonic(const OpenDialog& dialog, char letter);
// Whether the control can take the keyboard focus.
bool TakesFocus(const DialogControl& control);
// The caption without "&" marks ("&&" gives "&"); *marked is the index of
// the marked letter in the result, or npos.
std::string CaptionText(const std::string& caption, size_t* marked = nullptr);

// Runs dialog script steps ("check ID", "uncheck ID", "press ID", separated
// by ";") from the queued steps, then CASINO_DIALOG_SCRIPT, until the
// dialog ends; then presses the default push button, or Cancel if none.
void RunDialogScript(OpenDialog& dialog);

// A dialog script sent by another process (see platform::RequestDialogScript);
// true when the block was one, with the reply in *answer.
bool HandleDialogScriptRequest(uint64_t dwData, const void* bytes, uint32_t size, LRESULT* answer);
// Forgets queued steps and the CASINO_DIALOG_SCRIPT position (tests).
void ResetDialogScript();

}  // namespace platform::detail
