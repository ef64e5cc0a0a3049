// Opening a document or address with the desktop's handler.
#pragma once

#include <string>

namespace platform::detail {

// The opener program found on the colon-separated search path, "" if none.
std::string FindOpener(const std::string& searchPath);

// Starts the opener on file with an argument vector (no shell). Above 32
// when it started, 2 when there is no opener or it cannot start.
int LaunchOpener(const std::string& file, const std::string& directory,
                 const std::string& searchPath);

}  // namespace platform::detail
