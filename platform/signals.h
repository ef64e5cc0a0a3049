// The signals that ask a program to end (SIGTERM, SIGINT, SIGHUP): caught and
// noted, so the program's loop can end in order.
#pragma once

namespace platform {

// Installs the handlers; each signal only notes its number. Calling it again
// does no harm.
void CatchEndSignals();
// The number of the last end signal caught since CatchEndSignals, 0 when none.
int EndSignalCaught();
// Forgets a caught signal (tests).
void ClearEndSignal();

}  // namespace platform
