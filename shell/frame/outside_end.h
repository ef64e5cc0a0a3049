// How a game is ended from outside: a termination signal (SIGTERM, SIGINT,
// SIGHUP) and the end of its main client.
#pragma once

#include "platform/platform.h"
#include "shell/frame/frame_state.h"

// How long a game outlives its main client beyond one ping interval: time
// for the frame's own ping to find it gone and say so.
inline constexpr DWORD kMainClientLostGraceMs = 2000;

// Catches the termination signals; each wakes the message loop. Called
// before anything that could wait.
void CatchTerminationRequests();

// Once a termination signal has come, ends the game as its window's close
// does: the main window is destroyed, the loop ends and the shut-down
// writes the options. The game's own close request (which asks the server
// and is refused in the middle of a round) is not made: the round in flight
// stays as the main client keeps it, for the restore. Called by the message
// loop on every turn; does something once.
void EndOnTerminationRequest(const FrameState& frame);

// Ends the game at most its ping interval plus kMainClientLostGraceMs after
// the main client's process has ended, wherever the game waits then (hidden,
// in a box, in a send).
void EndWithMainClient(const FrameState& frame, HWND mainClientWindow);
