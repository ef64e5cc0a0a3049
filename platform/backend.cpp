/*
 * Picks the window backend from the environment and keeps one instance per process. ActiveBackend
 * makes it on first use, falls back to headless when SDL cannot start, and changes to a fresh
 * headless one when the process epoch shows a fork.
 */
#include "platform/backend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/process_epoch.h"

namespace platform {

BackendKind Backend() {
  // Read once, so later changes to the variable have no effect.
  static const BackendKind kind = [] {
    const char* value = std::getenv("CASINO_BACKEND");
    if (value == nullptr || *value == '\0' || std::strcmp(value, "sdl") == 0) {
      return BackendKind::Sdl;
    }
    if (std::strcmp(value, "headless") == 0) return BackendKind::Headless;
    std::fprintf(stderr, "platform: unknown CASINO_BACKEND \"%s\", using sdl\n", value);
    return BackendKind::Sdl;
  }();
  return kind;
}

namespace detail {

WindowBackend& ActiveBackend() {
  static std::unique_ptr<WindowBackend> backend;
  static uint64_t epoch = 0;
  if (!backend) {
    if (Backend() == BackendKind::Sdl) {
      std::string error;
      backend = MakeSdlBackend(&error);
      if (!backend) std::fprintf(stderr, "platform: %s; using headless\n", error.c_str());
    }
    // Reached both when headless was chosen and when SDL failed.
    if (!backend) backend = MakeHeadlessBackend();
    epoch = ProcessEpoch();
  } else if (epoch != ProcessEpoch()) {
    // A forked child must not touch the parent's display connection, so it
    // carries on without a display; the parent's backend is left untouched.
    [[maybe_unused]] static WindowBackend* inherited = nullptr;
    // Released, not reset: the destructor would close the windows on the connection shared with
    // the parent.
    inherited = backend.release();
    backend = MakeHeadlessBackend();
    epoch = ProcessEpoch();
  }
  return *backend;
}

#ifndef CASINO_HAVE_SDL_VIDEO
std::unique_ptr<WindowBackend> MakeSdlBackend(std::string* error) {
  *error = "this build has no sdl window backend";
  return nullptr;
}
#endif

}  // namespace detail
}  // namespace platform
