// The boxes a headless game recorded in its CASINO_RECORD file, one line each:
//   box<TAB>title<TAB>text<TAB>flags<TAB>answer
// with tab, newline and backslash in the texts written as \t, \n and \\.
#pragma once

#include <string>
#include <vector>

struct BoxLine {
  std::string title;
  std::string text;
};

// The box lines of a record's contents. Other lines, malformed lines and an
// unfinished last line (no newline yet) are skipped.
std::vector<BoxLine> ParseBoxLines(const std::string& contents);

// True when some box's text contains the given text.
bool AnyBoxContains(const std::vector<BoxLine>& boxes, const std::string& text);
