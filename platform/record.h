// The headless record file named by CASINO_RECORD: one line per event,
// fields separated by tabs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::detail {

// Tab, newline and backslash written as \t, \n and \\.
std::string EscapeRecordField(std::string_view text);

// Appends `kind` and the escaped fields as one line when CASINO_RECORD is
// set. The file is opened, appended to and closed each time, so another
// process can read it while this one runs.
void AppendRecordLine(std::string_view kind, const std::vector<std::string>& fields);

}  // namespace platform::detail
