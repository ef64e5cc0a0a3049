// Ending a program from outside: the termination signals (SIGTERM, SIGINT,
// SIGHUP) and the end of the process a program depends on.
//
// A signal handler may do next to nothing, so each of these signals only
// notes itself and wakes the layer through a pipe that every wait of the
// layer watches (the message loop's, a box's, a send's). The next time the
// layer takes in messages (PeekMessage, any wait) the request becomes a
// posted message: WM_CLOSE to the window named for it, which the program
// handles as its close button; or, with no window named, a WM_NULL for the
// thread, which only makes the program's loop go round so that it can look
// at TerminationSignal() and end in its own way.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace platform {

// Installs the handlers (once per process; a later call only changes the
// window). window: where the first signal's WM_CLOSE goes; 0 for the WM_NULL
// wake-up instead. Later signals post nothing more: the first one's end is
// under way. SIGINT and SIGHUP stay ignored when the program was started with
// them ignored (nohup, a background job). false when the handlers could not
// be installed.
bool CatchTerminationSignals(HWND window);
// The first termination signal taken in (SIGTERM, SIGINT or SIGHUP), 0
// while none came.
int TerminationSignal();

// Watches process pid (the main client of a game): once it has ended, the
// layer's waits wake, TerminationSignal() stays as it was, and if this
// process still runs graceMs later it is ended then, with exitCode and a
// line on the standard error stream, wherever it is (a box's loop, a send, a
// busy step). One process is watched at a time; a later call replaces it.
// false when pid is no live process.
bool EndWhenProcessEnds(int pid, uint32_t graceMs, int exitCode);
// Whether the watched process has ended.
bool WatchedProcessEnded();

namespace detail {
// The read end of the wake-up pipe, -1 before any handler or watch is set.
int SignalWakeFd();
// Empties the pipe and posts the close a signal asked for; called by the
// layer wherever it takes in messages. true when it posted something, which
// the wait must see before it waits again.
bool TakeSignals();
}  // namespace detail

}  // namespace platform
