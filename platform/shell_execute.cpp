#include "platform/shell_execute.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/platform.h"
#include "platform/record.h"

namespace platform {

std::string FileAddress(const std::string& path) {
  std::error_code error;
  // Normalising works on the text alone: "/a/./b/../c" becomes "/a/c" without resolving links, and
  // the path need not exist.
  std::string absolute = std::filesystem::absolute(path, error).lexically_normal().string();
  if (error) absolute = path;
  while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
  static const char kHex[] = "0123456789ABCDEF";
  std::string address = "file://";
  for (const char c : absolute) {
    // Where char is signed, a byte such as 0xC3 would be negative and its shifted value no valid
    // index into kHex. As unsigned it gives C and 3, so "%C3".
    const unsigned char byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' ||
                       c == '~' || c == '/';
    if (plain) {
      address += c;
    } else {
      address += '%';
      address += kHex[byte >> 4];
      address += kHex[byte & 0xF];
    }
  }
  return address;
}

}  // namespace platform

namespace platform::detail {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Callers compare the result with 32, as with the Windows function: anything above it means
// success.
constexpr int kStarted = 42;
constexpr int kNotFound = 2;

// Openers that ended are collected on the next call, so none stays a zombie.
std::vector<int>& Running() {
  static std::vector<int> pids;
  return pids;
}

void CollectEnded() {
  std::vector<int>& pids = Running();
  // The index moves on only when nothing was erased, because erasing shifts the next pid into slot
  // i.
  for (size_t i = 0; i < pids.size();) {
    int status = 0;
    if (PollProcess(pids[i], &status) != 0) pids.erase(pids.begin() + static_cast<long>(i));
    else ++i;
  }
}

}  // namespace

std::string FileAddressPath(const std::string& address) {
  std::string rest;
  for (const char* prefix : {"file:///", "file://localhost/"}) {
    const std::string start(prefix);
    if (address.compare(0, start.size(), start) == 0) {
      rest = address.substr(start.size() - 1);
      break;
    }
  }
  if (rest.empty()) return "";
  std::string path;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '?' || rest[i] == '#') break;  // a query or fragment names no file
    if (rest[i] != '%') {
      path += rest[i];
      continue;
    }
    // Both digits must exist: in "/a/b%2" the % is at 4 and the size is 6, so 4 + 2 < 6 fails.
    const int high = i + 2 < rest.size() ? HexDigit(rest[i + 1]) : -1;
    const int low = high >= 0 ? HexDigit(rest[i + 2]) : -1;
    // A decoded zero byte would end the path early once it is used as a C string.
    if (low < 0 || (high == 0 && low == 0)) return "";
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return path;
}

std::string FindOpener(const std::string& searchPath) {
  size_t start = 0;
  while (start <= searchPath.size()) {
    size_t end = searchPath.find(':', start);
    if (end == std::string::npos) end = searchPath.size();
    const std::string folder = searchPath.substr(start, end - start);
    // Empty entries are skipped, not taken as the working folder.
    if (!folder.empty()) {
      const std::string candidate = folder + "/xdg-open";
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return "";
}

int LaunchOpener(const std::string& file, const std::string& directory,
                 const std::string& searchPath) {
  CollectEnded();
  const std::string opener = FindOpener(searchPath);
  if (opener.empty() || file.empty()) return kNotFound;
  std::string error;
  const int pid = SpawnProcess(opener, {file}, directory, {}, &error);
  if (pid < 0) {
    std::fprintf(stderr, "platform: cannot open %s: %s\n", file.c_str(), error.c_str());
    return kNotFound;
  }
  Running().push_back(pid);
  return kStarted;
}

}  // namespace platform::detail

intptr_t ShellExecute(HWND, const char*, const char* file, const char*, const char* directory,
                      int) {
  const std::string target = file ? file : "";
  if (target.empty()) return 2;
  // A local page that is not there is "not found", as for a missing file,
  // rather than a browser started on nothing.
  const bool localFile = target.compare(0, 7, "file://") == 0;
  const bool missing =
      localFile && !platform::FileExists(platform::detail::FileAddressPath(target));
  if (platform::Backend() == platform::BackendKind::Headless) {
    // Recorded before the result is decided, so a request that returns 2 leaves its line as well.
    platform::detail::AppendRecordLine("open", {target});
    return platform::GetEnv("CASINO_NO_BROWSER").empty() && !missing ? 42 : 2;
  }
  if (missing) return 2;
  return platform::detail::LaunchOpener(target, directory ? directory : "",
                                        platform::GetEnv("PATH"));
}

BOOL WinHelp(HWND, const char*, UINT, uintptr_t) { return TRUE; }
