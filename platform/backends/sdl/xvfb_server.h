// For tests of real windows: a private X server (Xvfb) for the whole test
// program, and a screenshot of it taken by an X client of its own.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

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
class XServer {
 public:
  static XServer& Get() {
    static XServer server;
    return server;
  }
  const std::string& Display() const { return display_; }
  const std::string& Error() const { return error_; }

 private:
  XServer() {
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
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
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
    std::atexit([] { Get().Stop(); });
  }
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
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
