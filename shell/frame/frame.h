// The application frame every game runs in: WinMain sets up and connects both
// channels, MainLoop runs the message loop, IdleTick checks the main client
// and paces the frames, FrameStep runs one frame. One frame serves every
// game; a game's choices stand in its descriptor's FrameForm. Each step
// works on the frame state it is given.
#pragma once

#include "platform/platform.h"
#include "shell/frame/frame_state.h"
#include "shell/frame/game_descriptor.h"
#include "shell/frame/game_main.h"

class CComm;

// Returns the program's exit code. showCommand is SW_HIDE for "--hidden".
// Binds `frame` as the program's frame while it runs.
int WinMain(FrameState& frame, const GameDescriptor& game, HINSTANCE instance,
            const char* commandLine, int showCommand);

// Makes the game the frame's and fills in the shell pieces its descriptor
// names (status line, voice option, help, button table, kits); the first
// thing WinMain does.
void ApplyGameDescriptor(FrameState& frame, const GameDescriptor& game);

// WinMain's steps after ServerInit made the server record: the server channel
// and its link bound to the main client window the client link found, running
// set, the playback hooks (games with saved rounds), the client channel's
// activity hook (when the form has one), and ServerStart.
void StartServerSide(FrameState& frame, HWND mainClientWindow);

int MainLoop(FrameState& frame);
void IdleTick(FrameState& frame);
void FrameStep(FrameState& frame);
