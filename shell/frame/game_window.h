// The shell's side of every game's window procedure: the duties towards the
// main client, done first, and the default procedure a game's own procedure
// falls back to.
#pragma once

#include "platform/platform.h"

// The shell duties of every game's window procedure, done first. Returns 1
// with *result set when the message was handled entirely; 0 when the game's
// own handling follows (also after a player-record request, which the default
// handling then answers). WM_COPYDATA from anyone but the main client is
// answered 0 before its block is looked at.
int ShellWindowDuties(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

// The single message id the client link registered.
UINT SingleMessageId();

// WM_ACTIVATEAPP as every game handles it: the application's activity, and
// the music paused while it is inactive.
void ShellActivateApp(WPARAM active);

// The command F1 gives through the accelerator table: the online help.
inline constexpr WPARAM kHelpCommand = 104;

// The messages a game with a button table handles alike before its own:
// WM_SETCURSOR (the hand over an enabled button), WM_GETMINMAXINFO (a window
// of at least 650 x 510) and the mouse messages, which go to the table's
// input handler at their client point unless a replay blocks the player's
// input. Returns 1 with *result set when the message was one of them.
int HandleButtonTableWindow(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

// The default game window procedure. A game's procedure handles its keys,
// its mouse and its close (and may look at any message first) and passes
// every other message here. It does the shell duties, then:
//   WM_CREATE      the current game's music, when the music option is on
//   WM_DESTROY     releases the window's display context, closes the music,
//                  closes the help file, posts the quit message
//   WM_MOVE/SIZE   centres the 640x480 scene in the client area
//   WM_PAINT       flushes the whole screen buffer
//   MM_MCINOTIFY   the music loop
//   WM_ACTIVATEAPP ShellActivateApp
//   WM_COMMAND     104 opens the online help; every command is answered 0
// and hands anything else to DefWindowProc.
LRESULT DefaultGameWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
