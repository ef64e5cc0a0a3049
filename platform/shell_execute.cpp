#include "platform/shell_execute.h"

#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/platform.h"
#include "platform/record.h"

namespace platform::detail {
namespace {

constexpr int kStarted = 42;
constexpr int kNotFound = 2;

// Openers that ended are collected on the next call, so none stays a zombie.
std::vector<int>& Running() {
  static std::vector<int> pids;
  return pids;
}

void CollectEnded() {
  std::vector<int>& pids = Running();
  for (size_t i = 0; i < pids.size();) {
    int status = 0;
    if (PollProcess(pids[i], &status) != 0) pids.erase(pids.begin() + static_cast<long>(i));
    else ++i;
  }
}

}  // namespace

std::string FindOpener(const std::string& searchPath) {
  size_t start = 0;
  while (start <= searchPath.size()) {
    size_t end = searchPath.find(':', start);
    if (end == std::string::npos) end = searchPath.size();
    const std::string folder = searchPath.substr(start, end - start);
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
  if (platform::Backend() == platform::BackendKind::Headless) {
    platform::detail::AppendRecordLine("open", {target});
    return platform::GetEnv("CASINO_NO_BROWSER").empty() ? 42 : 2;
  }
  return platform::detail::LaunchOpener(target, directory ? directory : "",
                                        platform::GetEnv("PATH"));
}

BOOL WinHelp(HWND, const char*, UINT, uintptr_t) { return TRUE; }
