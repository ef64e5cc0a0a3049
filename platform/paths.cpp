// The games name their files with backslashes and in whatever case they were
// first written; here both are turned into the path that exists on disk.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files.h"

namespace platform {
namespace {

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return i == a.size() && b[i] == '\0';
}

// The entry of `folder` that equals `name` but for case, first in sorted
// order; empty when there is none.
std::string MatchEntry(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return "";
  std::vector<std::string> matches;
  while (const dirent* entry = readdir(dir)) {
    if (SameIgnoringCase(name, entry->d_name)) matches.emplace_back(entry->d_name);
  }
  closedir(dir);
  if (matches.empty()) return "";
  return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

std::string TranslatePath(const char* path) {
  if (path == nullptr) return "";
  std::string slashed(path);
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  if (slashed.empty() || Exists(slashed)) return slashed;

  // Folder by folder: keep a component that exists as written, else take the
  // entry that matches it without regard to case. Once one has no match, the
  // rest cannot exist either and is kept as given.
  std::string result = slashed[0] == '/' ? "/" : "";
  bool matching = true;
  size_t start = 0;
  while (start <= slashed.size()) {
    size_t end = slashed.find('/', start);
    if (end == std::string::npos) end = slashed.size();
    std::string part = slashed.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    if (matching && part != "." && part != "..") {
      const std::string candidate = result + part;
      if (!Exists(candidate)) {
        const std::string match = MatchEntry(result, part);
        if (match.empty()) {
          matching = false;
        } else {
          part = match;
        }
      }
    }
    result += part;
    if (end < slashed.size()) result += '/';
  }
  return result;
}

FILE* OpenFile(const char* path, const char* mode) {
  if (path == nullptr || mode == nullptr) return nullptr;
  // The text-mode letter means nothing here; close the file in spawned programs.
  std::string hostMode;
  for (const char* c = mode; *c != '\0'; ++c) {
    if (*c != 't') hostMode += *c;
  }
  const char first = hostMode.empty() ? '\0' : hostMode[0];
  const bool update = hostMode.find('+') != std::string::npos;
  if (first == 'r' && !update) return OpenStreamForReading(path, FileKind::Any);
  int flags = O_NOCTTY | O_CLOEXEC | O_NONBLOCK | (update ? O_RDWR : O_WRONLY);
  if (first == 'w') flags |= O_CREAT | O_TRUNC;
  else if (first == 'a') flags |= O_CREAT | O_APPEND;
  else return nullptr;
  // A regular file is checked before O_TRUNC could touch anything else: it is
  // opened without truncation first.
  const std::string host = TranslatePath(path);
  const int fd = open(host.c_str(), flags & ~O_TRUNC, 0644);
  if (fd < 0) return nullptr;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      ((flags & O_TRUNC) && ftruncate(fd, 0) != 0)) {
    close(fd);
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  FILE* file = fdopen(fd, hostMode.c_str());
  if (file == nullptr) close(fd);
  return file;
}

}  // namespace platform
