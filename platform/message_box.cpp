/*
 * Shows message boxes through the active backend and keeps what was shown and answered. MessageBox
 * prints the box to stderr, asks the backend for the answer, then stores both in memory and in the
 * record file. The detail functions work out an answer from the flags alone or from the
 * comma-separated script in CASINO_BOX_ANSWERS; MessageBox does not call them itself. The script
 * position is shared state, so the order in which boxes ask for an entry decides who gets which.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/record.h"

namespace platform {
namespace {

std::vector<RecordedBox>& Boxes() {
  static std::vector<RecordedBox> boxes;
  return boxes;
}

// Where the script stands: the text it was read from and the next entry.
struct BoxScript {
  std::string text;
  size_t next = 0;
} script;

// Returns the next entry in lower case without spaces, or an empty string once the script is used
// up. The variable is read afresh on each call, and a changed text starts again from its first
// entry; setting the same text again does not.
std::string NextScriptEntry() {
  const std::string text = GetEnv("CASINO_BOX_ANSWERS");
  if (text != script.text) script = {text, 0};
  if (script.next >= text.size()) return "";
  size_t end = text.find(',', script.next);
  if (end == std::string::npos) end = text.size();
  std::string entry;
  for (size_t i = script.next; i < end; ++i) {
    const char c = text[i];
    if (c != ' ') entry += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  // Steps past the comma. With "ok," the position becomes 3, the length of the text, so a trailing
  // comma adds no further entry.
  script.next = end + 1;
  // An empty entry ("ok,,yes") still uses up a box and gives its default.
  return entry.empty() ? "default" : entry;
}

// An unknown word gives 0, which is no button's id, so AnswerForEntry finds no match and falls
// back to the default.
int ButtonNamed(const std::string& name) {
  if (name == "ok") return IDOK;
  if (name == "cancel") return IDCANCEL;
  if (name == "yes") return IDYES;
  if (name == "no") return IDNO;
  return 0;
}

std::string ShownOnOneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else out += c;
  }
  return out;
}

}  // namespace

namespace detail {

// The low four bits choose the button set. The order matters: DefaultBoxAnswer picks by position
// and EscapeBoxAnswer falls back to the last.
std::vector<int> BoxButtons(UINT flags) {
  switch (flags & 0xF) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case 0x3: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    default: return {IDOK};
  }
}

int EscapeBoxAnswer(UINT flags) {
  const std::vector<int> buttons = BoxButtons(flags);
  // Cancel is sought through the whole list before No, so a Yes/No/Cancel box gives Cancel
  // although No stands earlier.
  for (int wanted : {IDCANCEL, IDNO}) {
    for (int button : buttons) {
      if (button == wanted) return button;
    }
  }
  return buttons.back();
}

int DefaultBoxAnswer(UINT flags) {
  const std::vector<int> buttons = BoxButtons(flags);
  // Flags 0x124 hold MB_YESNO and MB_DEFBUTTON2: index 1 of {IDYES, IDNO}, so IDNO. An index past
  // the list falls back to the first button.
  const size_t index = (flags & 0x200) ? 2 : (flags & MB_DEFBUTTON2) ? 1 : 0;
  return index < buttons.size() ? buttons[index] : buttons[0];
}

namespace {

int AnswerForEntry(const std::string& entry, UINT flags) {
  if (entry == "default") return DefaultBoxAnswer(flags);
  const int answer = ButtonNamed(entry);
  for (int button : BoxButtons(flags)) {
    if (button == answer) return answer;
  }
  std::fprintf(stderr,
               "platform: box answer \"%s\" from CASINO_BOX_ANSWERS is not a button of this box; "
               "using the default\n",
               entry.c_str());
  return DefaultBoxAnswer(flags);
}

}  // namespace

int ScriptedBoxAnswer(UINT flags) {
  const std::string entry = NextScriptEntry();
  return entry.empty() ? DefaultBoxAnswer(flags) : AnswerForEntry(entry, flags);
}

// On false, `*answer` is left untouched and no entry is used up.
bool TakeScriptedBoxAnswer(UINT flags, int* answer) {
  const std::string entry = NextScriptEntry();
  if (entry.empty()) return false;
  *answer = AnswerForEntry(entry, flags);
  return true;
}

void ResetBoxScript() { script = {}; }

}  // namespace detail

const std::vector<RecordedBox>& RecordedBoxes() { return Boxes(); }
void ClearRecordedBoxes() { Boxes().clear(); }

}  // namespace platform

int MessageBox(HWND owner, const char* text, const char* title, UINT flags) {
  const std::string boxText = text ? text : "";
  const std::string boxTitle = title ? title : "";
  // Printed before the backend is asked, so the text is already out while a box waits for its
  // answer.
  std::fprintf(stderr, "box: %s: %s\n", platform::ShownOnOneLine(boxTitle).c_str(),
               platform::ShownOnOneLine(boxText).c_str());
  const int answer =
      platform::detail::ActiveBackend().ShowMessageBox(owner, boxText, boxTitle, flags);
  platform::Boxes().push_back({boxTitle, boxText, flags, answer});
  platform::detail::AppendRecordLine(
      "box", {boxTitle, boxText, std::to_string(flags), std::to_string(answer)});
  return answer;
}
