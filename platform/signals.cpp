// End signals: a flag each handler sets, read by the program's loop.
#include "platform/signals.h"

#include <csignal>
#include <initializer_list>

#include <signal.h>

namespace platform {
namespace {

volatile std::sig_atomic_t caught = 0;

void NoteSignal(int number) { caught = number; }

}  // namespace

void CatchEndSignals() {
  struct sigaction action = {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted system calls go on: the loop looks at the flag within its
  // longest wait anyway.
  action.sa_flags = SA_RESTART;
  for (int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &action, nullptr);
}

int EndSignalCaught() { return caught; }

void ClearEndSignal() { caught = 0; }

}  // namespace platform
