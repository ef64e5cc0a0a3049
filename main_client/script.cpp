// Parsing of the scripted player's steps.
#include "main_client/script.h"

#include <cctype>
#include <cstring>
#include <sstream>

namespace {

// Parses a script's text into ScriptStep values and turns steps back into text for messages.
// ParseScript cuts the text into trimmed lines, skips blank and comment lines, and hands the rest
// to ParseStep, which picks a parser by the first word. That parser checks the arguments and fills
// the step, or gives a plain reason to which ParseScript adds the line number. The caller's list
// is replaced only once the whole script has parsed.
constexpr unsigned long kMaxNumber = 100000000;  // ms or frames: a bit over a day

// The casts to unsigned char, here and below, are needed because isspace and its relatives are
// undefined for negative char values.
std::string Trim(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
  return text.substr(first, last - first);
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    // Trailing blanks leave start at the end of the text, and this test keeps them from adding an
    // empty word.
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// Digits only, at most max.
bool ParseNumber(const std::string& text, unsigned long max, unsigned long* value) {
  // The length is checked before any digit is read, so leading zeros count too: eleven characters
  // are refused even if they spell 5.
  if (text.empty() || text.size() > 10) return false;
  unsigned long parsed = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    parsed = parsed * 10 + static_cast<unsigned long>(c - '0');
  }
  if (parsed > max) return false;
  *value = parsed;
  return true;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The rest of the line after the step's name.
std::string Argument(const std::string& line, const std::string& name) {
  // The line is trimmed and name is its first word, so find returns 0. Blanks inside the argument
  // are kept, which joining the split words would lose: "shot my  file.png" gives "my  file.png".
  return Trim(line.substr(line.find(name) + name.size()));
}

// A step's words: its name first, then its arguments.
using StepWords = std::vector<std::string>;

// The count leaves out the step's name. It needs at least one word, since size() - 1 would wrap
// around on an empty list.
bool WantArgs(const StepWords& words, size_t count, const char* form, std::string* error) {
  if (words.size() - 1 == count) return true;
  *error = std::string("expected \"") + form + "\"";
  return false;
}

// A failure may leave the step partly filled; that does no harm because ParseScript drops the step
// when its parser returns false.
bool ParseWait(const StepWords& words, ScriptStep* step, std::string* error) {
  const size_t argCount = words.size() - 1;
  if (argCount < 1 || argCount > 2) {
    *error = "expected \"wait COMMAND [MS]\"";
    return false;
  }
  step->kind = StepKind::Wait;
  step->text = words[1];
  step->timeoutMs = kDefaultWaitMs;
  if (argCount == 2) {
    unsigned long ms = 0;
    // 0 parses as a number but is refused here, since a wait of no time would run out on its first
    // pass.
    if (!ParseNumber(words[2], kMaxNumber, &ms) || ms == 0) {
      *error = "the wait time must be a number of milliseconds above 0";
      return false;
    }
    step->timeoutMs = static_cast<DWORD>(ms);
  }
  return true;
}

bool ParseClick(const StepWords& words, ScriptStep* step, std::string* error) {
  const bool left = words[0] == "click";
  if (!WantArgs(words, 2, left ? "click X Y" : "rclick X Y", error)) return false;
  unsigned long x = 0, y = 0;
  // The limit of 32767 keeps both coordinates positive when they are packed as 16-bit halves of
  // one message parameter.
  if (!ParseNumber(words[1], 32767, &x) || !ParseNumber(words[2], 32767, &y)) {
    *error = "X and Y must be numbers from 0 to 32767";
    return false;
  }
  step->kind = left ? StepKind::Click : StepKind::RightClick;
  step->x = static_cast<int>(x);
  step->y = static_cast<int>(y);
  return true;
}

bool ParseKey(const StepWords& words, ScriptStep* step, std::string* error) {
  if (!WantArgs(words, 1, "key NAME", error)) return false;
  // Fills the code and the character in the step directly; the name is kept as text only so that
  // DescribeStep can show it.
  if (!KeyByName(words[1], &step->virtualKey, &step->character)) {
    *error = "unknown key \"" + words[1] + "\"";
    return false;
  }
  step->kind = StepKind::Key;
  step->text = words[1];
  return true;
}

bool ParseFrames(const StepWords& words, ScriptStep* step, std::string* error) {
  if (!WantArgs(words, 1, "frames N", error)) return false;
  unsigned long frames = 0;
  // The limit is 100000000 / 20 = 5000000 frames, so the frame count times kFrameMs still fits a
  // DWORD when the step runs. 0 is accepted and ends the step at once.
  if (!ParseNumber(words[1], kMaxNumber / kFrameMs, &frames)) {
    *error = "N must be a number of frames";
    return false;
  }
  step->kind = StepKind::Frames;
  step->frames = static_cast<int>(frames);
  return true;
}

// "shot FILE", "expect-box TEXT" and "dialog STEPS": the rest of the line.
bool ParseTextStep(const std::string& line, const std::string& name, ScriptStep* step,
                   std::string* error) {
  const std::string argument = Argument(line, name);
  if (argument.empty()) {
    *error = name == "shot"         ? "expected \"shot FILE\""
             : name == "expect-box" ? "expected \"expect-box TEXT\""
                                    : "expected \"dialog STEPS\"";
    return false;
  }
  if (name == "dialog") {
    // The steps are checked while parsing, so a bad dialog list stops the script before its first
    // step has run.
    if (!ValidDialogSteps(argument, error)) return false;
    step->kind = StepKind::Dialog;
  } else {
    step->kind = name == "shot" ? StepKind::Shot : StepKind::ExpectBox;
    step->timeoutMs = kExpectBoxMs;
  }
  step->text = argument;
  return true;
}

bool ParseEndStep(const StepWords& words, ScriptStep* step, std::string* error) {
  const std::string& name = words[0];
  if (!WantArgs(words, 0, name.c_str(), error)) return false;
  // ParseStep calls this for three names only, so whatever is neither "close" nor "kill" is
  // "crash".
  step->kind = name == "close"  ? StepKind::Close
               : name == "kill" ? StepKind::Kill
                                : StepKind::Crash;
  return true;
}

bool ParseStep(const std::string& line, ScriptStep* step, std::string* error) {
  const StepWords words = Words(line);
  // ParseScript passes no blank line, so there is a first word. Step names are compared exactly:
  // "Wait" is an unknown step.
  const std::string& name = words[0];
  if (name == "wait") return ParseWait(words, step, error);
  if (name == "click" || name == "rclick") return ParseClick(words, step, error);
  if (name == "key") return ParseKey(words, step, error);
  if (name == "frames") return ParseFrames(words, step, error);
  if (name == "shot" || name == "expect-box" || name == "dialog") {
    return ParseTextStep(line, name, step, error);
  }
  if (name == "close" || name == "kill" || name == "crash") return ParseEndStep(words, step, error);
  *error = "unknown step \"" + name + "\"";
  return false;
}

}  // namespace

// Tries a single letter or digit first, then the table, then the function keys. The order lets "F"
// alone mean the letter, while "F1" reaches the last test. The outputs are written only on
// success.
bool KeyByName(const std::string& name, UINT* virtualKey, char* character) {
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
    // Letters and digits share their virtual-key codes with the upper-case
    // character; the typed character is the one written.
    *virtualKey = static_cast<UINT>(std::toupper(static_cast<unsigned char>(name[0])));
    *character = name[0];
    return true;
  }
  struct NamedKey {
    const char* name;
    UINT code;
    char character;
  };
  static const NamedKey kKeys[] = {
      {"ESCAPE", 0x1B, 0}, {"RETURN", 0x0D, 0}, {"SPACE", 0x20, ' '},
      {"HOME", 0x24, 0},   {"END", 0x23, 0},    {"LEFT", 0x25, 0},
      {"UP", 0x26, 0},     {"RIGHT", 0x27, 0},  {"DOWN", 0x28, 0},
  };
  // Named keys match in any case, unlike single characters, whose case decides the typed
  // character: "a" gives code 0x41 with 'a', "A" the same code with 'A'.
  const std::string upper = Upper(name);
  for (const NamedKey& key : kKeys) {
    if (upper == key.name) {
      *virtualKey = key.code;
      *character = key.character;
      return true;
    }
  }
  unsigned long number = 0;
  // For "F12" the part after the F parses to 12 and gives 0x70 + 11 = 0x7B. The test of upper[1]
  // refuses a leading zero, as in "F01".
  if (upper.size() >= 2 && upper[0] == 'F' && ParseNumber(upper.substr(1), 12, &number) &&
      number >= 1 && upper[1] != '0') {
    *virtualKey = 0x70 + static_cast<UINT>(number - 1);  // F1 is 0x70
    *character = 0;
    return true;
  }
  return false;
}

bool ParseScript(const std::string& text, std::vector<ScriptStep>* steps, std::string* error) {
  // Steps are gathered here and moved out at the end, so a script that fails leaves the caller's
  // list as it was. An empty script succeeds with no steps.
  std::vector<ScriptStep> parsed;
  size_t start = 0;
  int lineNumber = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The last line may lack its newline; it then runs to the end of the text, and start moves
    // past the end and stops the loop.
    if (end == std::string::npos) end = text.size();
    const std::string line = Trim(text.substr(start, end - start));
    start = end + 1;
    // Counted before blank and comment lines are skipped, so messages give the line as an editor
    // shows it.
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    // A NUL inside a step would cut its text short wherever it is later used as a C string, as the
    // wait command is.
    if (std::memchr(line.data(), '\0', line.size())) {
      *error = "line " + std::to_string(lineNumber) + ": a NUL byte";
      return false;
    }
    ScriptStep step;
    step.line = lineNumber;
    std::string reason;
    if (!ParseStep(line, &step, &reason)) {
      *error = "line " + std::to_string(lineNumber) + ": " + reason;
      return false;
    }
    parsed.push_back(step);
  }
  *steps = std::move(parsed);
  return true;
}

bool ValidDialogSteps(const std::string& text, std::string* error) {
  std::istringstream steps(text);
  std::string step;
  bool any = false;
  while (std::getline(steps, step, ';')) {
    std::istringstream words(step);
    std::string verb, id, extra;
    words >> verb >> id >> extra;
    // Empty pieces are skipped, so doubled or trailing semicolons are allowed: "check 3;;press 1;"
    // holds two steps.
    if (verb.empty() && id.empty()) continue;
    // An ID is one to six digits. A missing one leaves id empty and fails here too.
    const bool numeric =
        !id.empty() && id.size() <= 6 && id.find_first_not_of("0123456789") == std::string::npos;
    if ((verb != "check" && verb != "uncheck" && verb != "press") || !numeric || !extra.empty()) {
      *error = "dialog step \"" + step + "\" is not \"check ID\", \"uncheck ID\" or \"press ID\"";
      return false;
    }
    any = true;
  }
  // Text made only of semicolons and blanks has no bad step but no step either, and is refused.
  if (!any) *error = "expected \"dialog STEPS\"";
  return any;
}

// Gives the step in nearly the form it was written, without the time limit of a wait.
std::string DescribeStep(const ScriptStep& step) {
  std::string what;
  switch (step.kind) {
    case StepKind::Wait: what = "wait " + step.text; break;
    case StepKind::Click:
      what = "click " + std::to_string(step.x) + " " + std::to_string(step.y);
      break;
    case StepKind::RightClick:
      what = "rclick " + std::to_string(step.x) + " " + std::to_string(step.y);
      break;
    case StepKind::Key: what = "key " + step.text; break;
    case StepKind::Frames: what = "frames " + std::to_string(step.frames); break;
    case StepKind::Shot: what = "shot " + step.text; break;
    case StepKind::ExpectBox: what = "expect-box " + step.text; break;
    case StepKind::Dialog: what = "dialog " + step.text; break;
    case StepKind::Close: what = "close"; break;
    case StepKind::Kill: what = "kill"; break;
    case StepKind::Crash: what = "crash"; break;
  }
  return "line " + std::to_string(step.line) + ": " + what;
}
