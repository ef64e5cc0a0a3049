// Modal dialogs described in code. The dialog and each control are windows
// of their own (so GetDlgItem and BM_GETCHECK work as expected); the states
// live in the open dialog's record, and the backend draws and drives it.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/dialog_state.h"
#include "platform/record.h"

namespace platform::detail {
namespace {

// Runs modal dialogs from a template: DialogBox creates the windows, puts a record on the list of
// open dialogs and lets the backend drive it, or a text script when RunDialog returns false.
// Clicks, accept and cancel work on that record and reach the dialog procedure as WM_COMMAND,
// while the window procedures find the same record by window handle. EndDialog just marks the
// record; DialogBox then tears the windows down and returns the result. Script steps left over by
// one dialog stay available to the next.
constexpr const char* kDialogClass = "casino dialog";
constexpr const char* kControlClass = "casino dialog control";
constexpr size_t kLongestScript = 4096;

// Innermost last: a dialog procedure may open another dialog.
std::vector<OpenDialog*>& Open() {
  static std::vector<OpenDialog*> open;
  return open;
}

// Steps another process queued, used before CASINO_DIALOG_SCRIPT's.
std::deque<std::string>& Queued() {
  static std::deque<std::string> steps;
  return steps;
}

// Progress through the environment script: text is the value last seen and next the index of the
// step to hand out. The index means something for that text alone.
struct EnvScript {
  std::string text;
  size_t next = 0;
} envScript;

std::vector<std::string> SplitSteps(const std::string& text) {
  std::vector<std::string> steps;
  size_t start = 0;
  // The bound is inclusive so that the last piece, even an empty one after a trailing ';', ends
  // the loop by moving start past the size. Blank pieces are dropped: " check 5 ;; press 1" gives
  // "check 5" and "press 1". No step is ever empty, which lets NextStep use "" for the end.
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    std::string step = text.substr(start, end - start);
    const size_t first = step.find_first_not_of(" \t");
    const size_t last = step.find_last_not_of(" \t");
    if (first != std::string::npos) steps.push_back(step.substr(first, last - first + 1));
    start = end + 1;
  }
  return steps;
}

// The next step: a queued one, else the next of CASINO_DIALOG_SCRIPT; "" when
// both are used up.
std::string NextStep() {
  if (!Queued().empty()) {
    std::string step = Queued().front();
    Queued().pop_front();
    return step;
  }
  const std::string text = GetEnv("CASINO_DIALOG_SCRIPT");
  // A changed value starts again at its first step; an unchanged one continues where the previous
  // dialog stopped.
  if (text != envScript.text) envScript = {text, 0};
  const std::vector<std::string> steps = SplitSteps(text);
  if (envScript.next >= steps.size()) return "";
  return steps[envScript.next++];
}

size_t IndexOf(const OpenDialog& dialog, int id) {
  for (size_t i = 0; i < dialog.controls.size(); ++i) {
    if (dialog.controls[i].spec.id == id) return i;
  }
  return dialog.controls.size();
}

// At most six characters keep the value well inside an int. Text without digits fails too, because
// strtol then leaves end at the first character.
bool ParseId(const std::string& text, int* id) {
  if (text.empty() || text.size() > 6) return false;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0') return false;
  *id = static_cast<int>(value);
  return true;
}

// Carries out one "verb id" step: "check 105" splits at the first space into the verb "check" and
// the id 105. A step that can't be used is reported and skipped, so the rest of the script still
// runs.
void RunStep(OpenDialog& dialog, const std::string& step) {
  const size_t space = step.find(' ');
  const std::string verb = step.substr(0, space);
  int id = 0;
  const bool hasId = space != std::string::npos && ParseId(step.substr(space + 1), &id);
  const size_t index = hasId ? IndexOf(dialog, id) : dialog.controls.size();
  if ((verb != "check" && verb != "uncheck" && verb != "press") || !hasId) {
    std::fprintf(stderr, "platform: dialog step \"%s\" is not understood; skipped\n", step.c_str());
    return;
  }
  if (index == dialog.controls.size()) {
    std::fprintf(stderr, "platform: dialog \"%s\" has no control %d; step skipped\n",
                 dialog.title.c_str(), id);
    return;
  }
  const DialogControlState& control = dialog.controls[index];
  if (verb == "press") {
    ClickDialogControl(dialog, index);
    return;
  }
  // check and uncheck name a wanted state, so a control already in it gets no click and the
  // procedure no WM_COMMAND. press, in contrast, toggles a check box each time.
  const bool wanted = verb == "check";
  const DialogControlKind kind = control.spec.kind;
  if (kind != DialogControlKind::CheckBox && kind != DialogControlKind::RadioButton) {
    std::fprintf(stderr, "platform: dialog control %d has no check; step skipped\n", id);
    return;
  }
  // A user unchecks a radio button only by checking another one.
  if (control.checked != wanted && (wanted || kind == DialogControlKind::CheckBox)) {
    ClickDialogControl(dialog, index);
  }
}

// Calls the procedure directly, so by the time this returns it may have ended the dialog or run a
// nested one. Callers that go on have to look at ended again.
INT_PTR CallProcedure(OpenDialog& dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return dialog.procedure ? dialog.procedure(dialog.window, message, wParam, lParam) : 0;
}

LRESULT DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  OpenDialog* dialog = FindDialog(window);
  // These messages go to the procedure alone and its result is the answer; DefWindowProc doesn't
  // see them.
  if (dialog && (message == WM_COMMAND || message >= WM_USER)) {
    return CallProcedure(*dialog, message, wParam, lParam);
  }
  // Closing is turned into a cancel command, so the default handling can't destroy the window
  // while DialogBox still uses it. The procedure decides whether the dialog ends.
  if (dialog && message == WM_CLOSE) {
    CancelDialog(*dialog);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// The pointer refers into the dialog's controls vector. It stays valid because DialogBox fills
// that vector before it lists the dialog as open.
DialogControlState* ControlOfWindow(HWND window) {
  for (OpenDialog* dialog : Open()) {
    for (DialogControlState& control : dialog->controls) {
      if (control.window == window) return &control;
    }
  }
  return nullptr;
}

bool Checkable(const DialogControl& control) {
  return control.kind == DialogControlKind::CheckBox ||
         control.kind == DialogControlKind::RadioButton;
}

LRESULT ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogControlState* control = ControlOfWindow(window);
  if (control && message == BM_GETCHECK) {
    return control->checked ? BST_CHECKED : BST_UNCHECKED;
  }
  if (control && message == BM_SETCHECK) {
    // Changes this one control: unlike a click, it clears no other radio button of the group and
    // sends no WM_COMMAND. Values other than BST_CHECKED clear the check.
    if (Checkable(control->spec)) control->checked = wParam == BST_CHECKED;
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

void RegisterClasses() {
  // Already registered answers 0, which is fine.
  WNDCLASS dialogClass{0, DialogWindowProc, nullptr, kDialogClass};
  RegisterClass(&dialogClass);
  WNDCLASS controlClass{0, ControlWindowProc, nullptr, kControlClass};
  RegisterClass(&controlClass);
}

// Where the dialog first appears: at the owner's top-left corner (the
// procedure usually centres it), else at the screen's.
POINT FirstPlace(HWND owner) {
  RECT rect{};
  if (owner && GetWindowRect(owner, &rect)) return {rect.left, rect.top};
  return {0, 0};
}

// Sender and receiver both get the number by registering the same string, so changing the string
// on one side alone breaks the match.
uint64_t ScriptRequestKind() {
  static const UINT kind = RegisterWindowMessage("-=! casino platform dialog script !=-");
  return kind;
}

}  // namespace

OpenDialog* FindDialog(HWND dialog) {
  for (OpenDialog* open : Open()) {
    if (open->window == dialog) return open;
  }
  return nullptr;
}

bool TakesFocus(const DialogControl& control) {
  return control.kind == DialogControlKind::CheckBox ||
         control.kind == DialogControlKind::RadioButton ||
         control.kind == DialogControlKind::PushButton;
}

// Strips the '&' marks and reports where the first marked letter lands in the stripped text, or
// npos without one. "&&" stands for a plain '&' and marks nothing, and a lone '&' at the end is
// kept. "Save && &Quit" becomes "Save & Quit" with marked at 7, the Q.
std::string CaptionText(const std::string& caption, size_t* marked) {
  std::string text;
  if (marked) *marked = std::string::npos;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;
      if (caption[i] != '&' && marked && *marked == std::string::npos) *marked = text.size();
    }
    text += caption[i];
  }
  return text;
}

// The first focusable control with the letter wins, ignoring ASCII case. As elsewhere here, an
// index equal to controls.size() means none.
size_t ControlForMnemonic(const OpenDialog& dialog, char letter) {
  const auto lower = [](char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  };
  for (size_t i = 0; i < dialog.controls.size(); ++i) {
    if (!TakesFocus(dialog.controls[i].spec)) continue;
    size_t marked = 0;
    const std::string text = CaptionText(dialog.controls[i].spec.caption, &marked);
    if (marked != std::string::npos && lower(text[marked]) == lower(letter)) return i;
  }
  return dialog.controls.size();
}

// The one path for user and script clicks. The check state and focus are updated before WM_COMMAND
// goes out, so the procedure already reads the new state through IsDlgButtonChecked.
void ClickDialogControl(OpenDialog& dialog, size_t index) {
  if (index >= dialog.controls.size() || dialog.ended) return;
  DialogControlState& control = dialog.controls[index];
  switch (control.spec.kind) {
    case DialogControlKind::CheckBox: control.checked = !control.checked; break;
    case DialogControlKind::RadioButton:
      for (DialogControlState& other : dialog.controls) {
        if (other.spec.kind == DialogControlKind::RadioButton &&
            other.spec.group == control.spec.group) {
          other.checked = false;
        }
      }
      control.checked = true;
      break;
    case DialogControlKind::PushButton: break;
    // Other kinds can't be clicked: the focus stays and no command is sent.
    default: return;
  }
  dialog.focus = index;
  const int id = control.spec.id;
  CallProcedure(dialog, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED),
                static_cast<LPARAM>(control.window));
}

void CancelDialog(OpenDialog& dialog) {
  if (dialog.ended) return;
  const size_t index = IndexOf(dialog, IDCANCEL);
  // The command is sent even if the dialog has no IDCANCEL control; lParam is then 0.
  const LPARAM from =
      index < dialog.controls.size() ? static_cast<LPARAM>(dialog.controls[index].window) : 0;
  CallProcedure(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), from);
}

// A focused push button comes first, then the default button, and a plain IDOK command if there is
// neither.
void AcceptDialog(OpenDialog& dialog) {
  if (dialog.ended) return;
  if (dialog.focus < dialog.controls.size() &&
      dialog.controls[dialog.focus].spec.kind == DialogControlKind::PushButton) {
    ClickDialogControl(dialog, dialog.focus);
    return;
  }
  for (size_t i = 0; i < dialog.controls.size(); ++i) {
    const DialogControl& spec = dialog.controls[i].spec;
    if (spec.kind == DialogControlKind::PushButton && spec.isDefault) {
      ClickDialogControl(dialog, i);
      return;
    }
  }
  CallProcedure(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

void RunDialogScript(OpenDialog& dialog) {
  // ended is tested before a step is taken, so steps after the one that closes the dialog remain
  // for the next. A press that opens a nested scripted dialog lets that dialog draw from the same
  // steps.
  while (!dialog.ended) {
    const std::string step = NextStep();
    if (step.empty()) break;
    RunStep(dialog, step);
  }
  if (dialog.ended) return;
  // With the steps used up, the default button is tried first and then cancel.
  for (size_t i = 0; i < dialog.controls.size(); ++i) {
    const DialogControl& spec = dialog.controls[i].spec;
    if (spec.kind == DialogControlKind::PushButton && spec.isDefault) {
      ClickDialogControl(dialog, i);
      break;
    }
  }
  if (!dialog.ended) CancelDialog(dialog);
  // A procedure that ignores both still has to let the program go on.
  if (!dialog.ended) {
    dialog.ended = true;
    dialog.result = IDCANCEL;
  }
}

// The return value says whether the request was of this kind, and answer is written just in that
// case: 1 for queued, 0 for refused.
bool HandleDialogScriptRequest(uint64_t dwData, const void* bytes, uint32_t size, LRESULT* answer) {
  if (dwData != ScriptRequestKind()) return false;
  *answer = 0;
  std::string text = bytes ? std::string(static_cast<const char*>(bytes), size) : "";
  // The sender counts the terminating null in the size. It is removed first, so that a null still
  // found below lies inside the text and the request is refused.
  if (!text.empty() && text.back() == '\0') text.pop_back();
  if (text.size() > kLongestScript || text.find('\0') != std::string::npos) {
    std::fprintf(stderr, "platform: refused an unusable dialog script request\n");
    return true;
  }
  platform::QueueDialogScript(text);
  *answer = 1;
  return true;
}

// Forgetting the last seen text makes an unchanged CASINO_DIALOG_SCRIPT start over at its first
// step.
void ResetDialogScript() {
  Queued().clear();
  envScript = {};
}

}  // namespace platform::detail

namespace platform {

void QueueDialogScript(const std::string& steps) {
  for (std::string& step : detail::SplitSteps(steps)) detail::Queued().push_back(step);
}

bool RequestDialogScript(HWND window, const std::string& steps) {
  if (steps.empty()) return false;
  // The block borrows the text of steps, which has to outlive the SendMessage call.
  const COPYDATASTRUCT block{detail::ScriptRequestKind(), static_cast<uint32_t>(steps.size() + 1),
                             steps.c_str()};
  return SendMessage(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block)) == 1;
}

}  // namespace platform

namespace {

// The base units of the layer's dialog face at 8 points, in pixels.
constexpr int kBaseUnitWidth = 6;
constexpr int kBaseUnitHeight = 13;
constexpr int kBasePoints = 8;

// A size of zero or less counts as 8 points.
int PointsOf(const DialogFont& font) { return font.pointSize > 0 ? font.pointSize : kBasePoints; }

// units * base / divisor, the base scaled to the font's size; rounded.
int Scaled(int units, int base, int points, int divisor) {
  const long long whole = static_cast<long long>(units) * base * points;
  const long long by = static_cast<long long>(divisor) * kBasePoints;
  // Adding half the divisor rounds to the nearest pixel. 7 horizontal units at 8 points give 7 * 6
  // * 8 = 336 over 4 * 8 = 32, which is 10.5; (336 + 16) / 32 makes it 11.
  return static_cast<int>((whole + by / 2) / by);
}

}  // namespace

int DialogUnitsToPixelsX(const DialogFont& font, int units) {
  return Scaled(units, kBaseUnitWidth, PointsOf(font), 4);
}

int DialogUnitsToPixelsY(const DialogFont& font, int units) {
  return Scaled(units, kBaseUnitHeight, PointsOf(font), 8);
}

// Returns -1, without a record line, for an unusable template, a null procedure or a dialog window
// that can't be created; otherwise the result stored in the record.
INT_PTR DialogBox(HINSTANCE, const DialogTemplate* dialog, HWND owner, DLGPROC procedure) {
  using namespace platform::detail;
  if (!dialog || !procedure || dialog->width <= 0 || dialog->height <= 0) return -1;
  RegisterClasses();
  // An owner that is gone or belongs to another process is dropped, and the dialog becomes a popup
  // of its own.
  const HWND parent =
      owner && IsWindow(owner) && GetWindowProcessId(owner) == GetCurrentProcessId() ? owner : 0;
  const POINT place = FirstPlace(parent);
  OpenDialog open;
  open.owner = parent;
  open.title = dialog->title;
  open.font = dialog->font;
  open.width = dialog->width;
  open.height = dialog->height;
  open.procedure = procedure;
  open.window = CreateWindow(kDialogClass, dialog->title.c_str(), parent ? WS_CHILD : WS_POPUP,
                             place.x, place.y, dialog->width, dialog->height + kDialogTitleHeight,
                             parent, nullptr, nullptr);
  if (!open.window) return -1;
  for (const DialogControl& spec : dialog->controls) {
    DialogControlState control;
    control.spec = spec;
    control.window = CreateWindow(kControlClass, spec.caption.c_str(), WS_CHILD, spec.x, spec.y,
                                  spec.width, spec.height, open.window, nullptr, nullptr);
    open.controls.push_back(control);
  }
  // Starts as "no focus", which stays if no control can take it.
  open.focus = open.controls.size();
  for (size_t i = 0; i < open.controls.size(); ++i) {
    if (TakesFocus(open.controls[i].spec)) {
      open.focus = i;
      break;
    }
  }
  // Listed after the controls exist and before WM_INITDIALOG, because the procedure may call
  // GetDlgItem, CheckDlgButton or EndDialog right there. The list holds a pointer to this local,
  // so it has to be popped before returning.
  Open().push_back(&open);
  const HWND focusWindow = open.focus < open.controls.size() ? open.controls[open.focus].window : 0;
  open.procedure(open.window, WM_INITDIALOG, focusWindow, 0);
  // A procedure that ends the dialog during WM_INITDIALOG skips both the backend and the script.
  if (!open.ended && !ActiveBackend().RunDialog(open)) RunDialogScript(open);
  // Nested dialogs finish before their opener does, so the last entry is this one. From here on
  // FindDialog no longer finds the window, and the procedure gets nothing from its destruction.
  Open().pop_back();
  DestroyWindow(open.window);
  AppendRecordLine("dialog", {open.title, std::to_string(open.result)});
  return open.result;
}

// The first result stands: a second call returns FALSE and changes nothing. The window itself
// lives on until DialogBox destroys it.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  platform::detail::OpenDialog* open = platform::detail::FindDialog(dialog);
  if (!open || open->ended) return FALSE;
  open->ended = true;
  open->result = result;
  return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
  platform::detail::OpenDialog* open = platform::detail::FindDialog(dialog);
  if (!open) return 0;
  // With duplicate ids the first control in template order is found.
  for (const platform::detail::DialogControlState& control : open->controls) {
    if (control.spec.id == id) return control.window;
  }
  return 0;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND item = GetDlgItem(dialog, id);
  return item ? SendMessage(item, message, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  const HWND item = GetDlgItem(dialog, id);
  if (!item) return FALSE;
  SendMessage(item, BM_SETCHECK, check, 0);
  return TRUE;
}

// A missing control also gives 0, the same as BST_UNCHECKED.
UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}
