/*
 * Builds one tab-separated line per event and appends it to the file CASINO_RECORD names,
 * reporting a failure on stderr without telling the caller.
 */
#include "platform/record.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"

namespace platform::detail {

// Backslash is escaped as well, so a real tab (\t) stays distinct from a typed backslash and t
// (\\t).
std::string EscapeRecordField(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out;
}

void AppendRecordLine(std::string_view kind, const std::vector<std::string>& fields) {
  const std::string path = GetEnv("CASINO_RECORD");
  if (path.empty()) return;
  // The kind goes in unescaped, so it must hold no tab or newline.
  std::string line(kind);
  for (const std::string& field : fields) {
    line += '\t';
    line += EscapeRecordField(field);
  }
  line += '\n';
  // One write on an O_APPEND descriptor, so lines of several processes do not
  // interleave.
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  if (ok) {
    // A short write counts as a failure and is not continued, as a second write could land after
    // another process's line.
    ok = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    close(fd);
  }
  if (!ok) {
    std::fprintf(stderr, "platform: cannot append to the record file %s: %s\n", path.c_str(),
                 std::strerror(errno));
  }
}

}  // namespace platform::detail
