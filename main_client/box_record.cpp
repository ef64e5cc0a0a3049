// Reading box lines from a record file.
#include "main_client/box_record.h"

namespace {

// Empty fields are kept, so n tabs give n + 1 fields: "a", tab, tab, "b" gives "a", "" and "b".
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    fields.push_back(
        line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// Undoes the record's escapes; false on a stray backslash.
bool Unescape(const std::string& field, std::string* out) {
  out->clear();
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      *out += field[i];
      continue;
    }
    // Steps onto the escaped character, so an escaped backslash followed by n gives a backslash
    // and an n, not a newline.
    if (++i >= field.size()) return false;
    switch (field[i]) {
      case 't': *out += '\t'; break;
      case 'n': *out += '\n'; break;
      case '\\': *out += '\\'; break;
      default: return false;
    }
  }
  return true;
}

}  // namespace

std::vector<BoxLine> ParseBoxLines(const std::string& contents) {
  std::vector<BoxLine> boxes;
  size_t start = 0;
  for (;;) {
    const size_t end = contents.find('\n', start);
    if (end == std::string::npos) break;  // unfinished: the writer is not done
    const std::string line = contents.substr(start, end - start);
    // Moved on before the checks below, since their continue would otherwise read the same line
    // forever.
    start = end + 1;
    // Split before unescaping, so a tab inside a title is no separator.
    const std::vector<std::string> fields = SplitTabs(line);
    // The flags and answer must be present, though their values are not kept.
    if (fields.size() != 5 || fields[0] != "box") continue;
    BoxLine box;
    if (!Unescape(fields[1], &box.title) || !Unescape(fields[2], &box.text)) continue;
    boxes.push_back(box);
  }
  return boxes;
}

// Titles are not searched. An empty text matches as soon as there is one box.
bool AnyBoxContains(const std::vector<BoxLine>& boxes, const std::string& text) {
  for (const BoxLine& box : boxes) {
    if (box.text.find(text) != std::string::npos) return true;
  }
  return false;
}
