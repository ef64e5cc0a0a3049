// Cursors, keyboard accelerators, modal dialogs described in code, opening a
// document with the desktop's handler, and the help file call. Included by
// platform.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Cursors
// ---------------------------------------------------------------------------

typedef struct CursorObject* HCURSOR;

enum : int {
  IDC_ARROW = 32512,
  IDC_WAIT = 32514,
  IDC_HAND = 32649,
};

// A system cursor (instance null or not) by id. The games' own hand cursor
// resources 106 and 132 give the hand. Null for any other id.
HCURSOR LoadCursor(HINSTANCE instance, int id);
// Shows the cursor over this process's windows; returns the previous one
// (null before the first call). Null hides nothing: it is ignored.
HCURSOR SetCursor(HCURSOR cursor);

// ---------------------------------------------------------------------------
// Accelerators
// ---------------------------------------------------------------------------

typedef struct AcceleratorTable* HACCEL;

// Table 103 maps F1 to WM_COMMAND 104; any other id gives null.
HACCEL LoadAccelerators(HINSTANCE instance, int id);
// A key-down the table maps is sent to the window as WM_COMMAND (the
// command id in wParam) and 1 is returned: the caller must not dispatch
// the message. Otherwise 0.
int TranslateAccelerator(HWND window, HACCEL table, MSG* message);
BOOL DestroyAcceleratorTable(HACCEL table);

// ---------------------------------------------------------------------------
// Dialogs
// ---------------------------------------------------------------------------

typedef intptr_t INT_PTR;
typedef INT_PTR (*DLGPROC)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// WM_COMMAND notification codes (high word of wParam) and button messages.
enum : UINT { BN_CLICKED = 0 };
enum : UINT { BM_GETCHECK = 0x00F0, BM_SETCHECK = 0x00F1 };
enum : UINT { BST_UNCHECKED = 0, BST_CHECKED = 1 };

inline WPARAM MAKEWPARAM(unsigned low, unsigned high) {
  return static_cast<WPARAM>((low & 0xFFFFu) | ((high & 0xFFFFu) << 16));
}
inline unsigned LOWORD(WPARAM value) { return static_cast<unsigned>(value & 0xFFFFu); }
inline unsigned HIWORD(WPARAM value) { return static_cast<unsigned>((value >> 16) & 0xFFFFu); }

enum class DialogControlKind {
  CheckBox,     // toggles on a click
  RadioButton,  // a click checks it and clears the others of its group
  PushButton,   // a click sends WM_COMMAND with its id
  StaticText,
  GroupBox,  // a frame with an optional caption
};

// One control. Positions and sizes are in pixels inside the dialog's client
// area. The caption may carry "&" before the letter that selects the control
// from the keyboard ("&&" is a literal "&").
struct DialogControl {
  DialogControlKind kind = DialogControlKind::StaticText;
  int id = -1;
  std::string caption;
  int x = 0, y = 0, width = 0, height = 0;
  bool isDefault = false;  // push buttons: the one Return presses
  int group = 0;           // radio buttons: buttons of one group exclude each other
};

// The font a dialog template names: its face and its size in points. The
// layer draws every dialog in its own face; the size gives the dialog's base
// units, from which dialog units become pixels. No size (0) counts as 8
// points.
struct DialogFont {
  std::string face;
  int pointSize = 0;
};

struct DialogTemplate {
  std::string title;
  int width = 0, height = 0;  // client area in pixels
  std::vector<DialogControl> controls;
  DialogFont font;
};

// Pixels of dialog units in a template's font: a horizontal unit is a
// quarter of the font's average character width, a vertical one an eighth of
// its height (at 8 points 6 x 13 pixels), rounded to the nearest pixel.
int DialogUnitsToPixelsX(const DialogFont& font, int units);
int DialogUnitsToPixelsY(const DialogFont& font, int units);

// Modal: runs until the procedure calls EndDialog and returns its result,
// or -1 when the dialog cannot be shown (no template, no controls). The
// procedure gets WM_INITDIALOG (answer non-zero) and then WM_COMMAND with
// MAKEWPARAM(control id, BN_CLICKED) for each push button pressed; check
// boxes and radio buttons change their own state first, then notify too.
// Escape or closing the dialog sends WM_COMMAND IDCANCEL. While the dialog
// is up, what other processes send keeps being dispatched.
INT_PTR DialogBox(HINSTANCE instance, const DialogTemplate* dialog, HWND owner, DLGPROC procedure);
BOOL EndDialog(HWND dialog, INT_PTR result);

// Controls of an open dialog. A control is a window of its own, so
// SendMessage(GetDlgItem(...), BM_GETCHECK, 0, 0) works too.
HWND GetDlgItem(HWND dialog, int id);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------------------
// Shell and help
// ---------------------------------------------------------------------------

// Opens file (a path or an address) with the desktop's handler. Returns a
// value above 32 when it was started, 2 (not found) when nothing can open it.
intptr_t ShellExecute(HWND owner, const char* operation, const char* file, const char* parameters,
                      const char* directory, int show);

enum : UINT { HELP_QUIT = 0x0002 };
// There is no help viewer: does nothing and answers 1.
BOOL WinHelp(HWND window, const char* file, UINT command, uintptr_t data);

namespace platform {
// The id LoadCursor was given for the cursor shown last (0 before any). For
// tests of the headless backend.
int CurrentCursorId();
// Queues dialog script steps (as in CASINO_DIALOG_SCRIPT) for the next
// dialog this process shows on the headless backend.
void QueueDialogScript(const std::string& steps);
// Asks another process (the owner of window) to queue the steps so; true
// when it did.
bool RequestDialogScript(HWND window, const std::string& steps);
}  // namespace platform
