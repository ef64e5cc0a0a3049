// Keeps libraries quiet on the terminal while a call into them runs: audio
// back-ends print every device they probe and fail on the standard error
// stream, where a player only wants the layer's own one line.
#pragma once

namespace platform::detail {

// While it lives, what anything writes on file descriptor 2 is dropped.
// Meant for short calls on the main thread (opening a device, loading a
// decoder).
class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace platform::detail
