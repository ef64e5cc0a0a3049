#include "platform/backend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/process_epoch.h"

namespace platform {

BackendKind Backend() {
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
      std::fprintf(stderr, "platform: the sdl window backend is not built yet; using headless\n");
    }
    backend = MakeHeadlessBackend();
    epoch = ProcessEpoch();
  } else if (epoch != ProcessEpoch()) {
    backend->Reset();
    epoch = ProcessEpoch();
  }
  return *backend;
}

}  // namespace detail
}  // namespace platform
