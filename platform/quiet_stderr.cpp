/*
 * Points descriptor 2 at /dev/null and later back again, flushing stderr before each switch so
 * buffered text goes where it was meant to.
 */
#include "platform/quiet_stderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace platform::detail {

QuietStderr::QuietStderr() {
  std::fflush(stderr);
  const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (sink < 0) return;
  // The copy is numbered 3 or higher, clear of the standard streams.
  saved_ = fcntl(2, F_DUPFD_CLOEXEC, 3);
  if (saved_ >= 0 && dup2(sink, 2) < 0) {
    close(saved_);
    saved_ = -1;
  }
  close(sink);
}

QuietStderr::~QuietStderr() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  dup2(saved_, 2);
  close(saved_);
}

}  // namespace platform::detail
