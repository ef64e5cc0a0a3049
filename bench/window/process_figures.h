// What the window benchmark reads about a running process from /proc: its
// processor time over all its threads, its resident memory and its threads.
#pragma once

#include <dirent.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace bench {

// Processor time of every thread the process has had, live or ended, in
// seconds; negative when the process is gone.
inline double CpuSeconds(pid_t pid) {
  clockid_t clock;
  timespec t{};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) return -1;
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// A number field of /proc/PID/status ("VmHWM", "VmRSS", "Threads"), -1 when absent.
inline long StatusField(pid_t pid, const std::string& name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, name.size() + 1, name + ":") == 0) {
      return std::strtol(line.c_str() + name.size() + 1, nullptr, 10);
    }
  }
  return -1;
}

// When the process started, in seconds on CLOCK_BOOTTIME (to 1/100 s); negative when unknown.
inline double StartedAt(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  // Field 22 of the line, the 20th after the name.
  for (int i = 0; i < 20 && (rest >> field); ++i) {
  }
  if (!rest) return -1;
  return std::strtod(field.c_str(), nullptr) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

inline double BootClockSeconds() {
  timespec t{};
  clock_gettime(CLOCK_BOOTTIME, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// A live child of `parent` running the program `name`, or -1.
inline pid_t FindChild(pid_t parent, const std::string& name) {
  DIR* proc = opendir("/proc");
  if (!proc) return -1;
  pid_t found = -1;
  while (dirent* entry = readdir(proc)) {
    const pid_t pid = static_cast<pid_t>(std::strtol(entry->d_name, nullptr, 10));
    if (pid <= 0) continue;
    std::ifstream in(std::string("/proc/") + entry->d_name + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // pid (comm) state ppid ...; the name may hold blanks and brackets.
    const size_t open = text.find('('), close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) continue;
    std::istringstream rest(text.substr(close + 1));
    std::string state;
    long ppid = 0;
    if (!(rest >> state >> ppid)) continue;
    if (ppid == parent && state != "Z" && text.substr(open + 1, close - open - 1) == name) {
      found = pid;
      break;
    }
  }
  closedir(proc);
  return found;
}

}  // namespace bench
