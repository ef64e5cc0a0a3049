// Opening a document or address with the desktop's handler.
#pragma once

#include <string>

namespace platform {

// The file:// address of a local path: made absolute against the working
// folder and normalised, every byte but letters, digits, "-._~" and the
// slashes percent-encoded.
std::string FileAddress(const std::string& path);

}  // namespace platform

namespace platform::detail {

// The local path a file:// address names (percent-decoding undone), "" when
// the address is not a local file address or is malformed.
std::string FileAddressPath(const std::string& address);

// The opener program found on the colon-separated search path, "" if none.
std::string FindOpener(const std::string& searchPath);

// Starts the opener on file with an argument vector (no shell). Above 32
// when it started, 2 when there is no opener or it cannot start.
int LaunchOpener(const std::string& file, const std::string& directory,
                 const std::string& searchPath);

}  // namespace platform::detail
