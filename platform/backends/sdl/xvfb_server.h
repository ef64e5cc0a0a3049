// For tests of real windows: a private X server (Xvfb) for the whole test
// program, and a screenshot of it taken by an X client of its own.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_test_support.h"

namespace platform::testing {

inline bool OnPath(const std::string& program) {
  const std::string path = GetEnv("PATH");
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    const std::string candidate = path.substr(start, end - start) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Started on first use; chooses the sdl backend and points DISPLAY at it.
// Get() is a 1024x768 screen, Small() a 640x480 one; a test program uses one
// of the two.
class XServer {
 public:
  static XServer& Get() {
    static XServer server("1024x768x24");
    return server;
  }
  static XServer& Small() {
    static XServer server("640x480x24");
    return server;
  }
  const std::string& Display() const { return display_; }
  const std::string& Error() const { return error_; }

 private:
  explicit XServer(const char* screen) {
    setenv("CASINO_BACKEND", "sdl", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!OnPath("Xvfb")) {
      error_ = "Xvfb is not installed: run scripts/setup, which installs xvfb";
      return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
      error_ = "no pipe";
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // Xvfb writes the display number it took once it accepts clients.
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    while (poll(&wait, 1, 15000) > 0) {
      char c;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (number.empty()) {
      error_ = "Xvfb did not start";
      return;
    }
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
    // Both servers of a program end with it.
    static std::vector<pid_t> started;
    started.push_back(pid_);
    if (started.size() == 1) {
      std::atexit([] {
        for (pid_t each : started) {
          kill(each, SIGTERM);
          waitpid(each, nullptr, 0);
        }
      });
    }
  }
  pid_t pid_ = -1;
  std::string display_;
  std::string error_;
};

// The whole X screen as a PNG.
inline bool GrabScreen(const std::string& display, const std::string& path, std::string* error) {
  if (!OnPath("import")) {
    *error = "ImageMagick's import is not installed: run scripts/setup";
    return false;
  }
  const int pid = SpawnProcess("import", {"-display", display, "-window", "root", "png:" + path},
                               ".", {}, error);
  if (pid < 0) return false;
  const int status = WaitChild(pid, 30000);
  if (status != 0) {
    *error = "import ended with status " + std::to_string(status);
    return false;
  }
  return true;
}

// Where the X server has the top-level window whose class hint is
// `program` and whose name begins with `title`, from xwininfo: false when
// there is none (or no xwininfo, with the reason in *error).
struct XWindowPlace {
  int x = 0, y = 0, width = 0, height = 0;
};
inline bool FindXWindow(const std::string& display, const std::string& program,
                        const std::string& title, XWindowPlace* place, std::string* error) {
  if (!OnPath("xwininfo")) {
    *error = "xwininfo is not installed: run scripts/setup, which installs x11-utils";
    return false;
  }
  const std::string command = "xwininfo -display " + display + " -root -tree 2>/dev/null";
  FILE* out = popen(command.c_str(), "r");
  if (!out) {
    *error = "cannot run xwininfo";
    return false;
  }
  // A line reads: 0x6000f4 "Craps  ": ("craps" "craps")  640x480+0+0  +0+0
  const std::string name = "\"" + title, hint = "(\"" + program + "\" ";
  bool found = false;
  char line[1024];
  while (!found && fgets(line, sizeof line, out)) {
    const std::string text = line;
    const size_t at = text.find(name), classAt = text.find(hint);
    if (at == std::string::npos || classAt == std::string::npos) continue;
    const size_t shape = text.find(')', classAt);
    if (shape == std::string::npos) continue;
    found = std::sscanf(text.c_str() + shape + 1, " %dx%d%d%d", &place->width, &place->height,
                        &place->x, &place->y) == 4;
  }
  pclose(out);
  if (!found) *error = "no window \"" + title + "\" of " + program + " on " + display;
  return found;
}

// Serves this process's messages for a while, as a loop of the games would.
inline void Pump(int milliseconds) {
  const DWORD start = GetTickCount();
  do {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    Sleep(5);
  } while (GetTickCount() - start < static_cast<DWORD>(milliseconds));
}

}  // namespace platform::testing
