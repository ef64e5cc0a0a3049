// The application frame every game runs in: WinMain sets up and connects both
// channels, MainLoop runs the message loop, IdleTick checks the main client
// and paces the frames, FrameStep runs one frame. One frame serves every
// edition; a game's choices stand in its descriptor's FrameForm.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "shell/frame/game_descriptor.h"

class CComm;

// Frame state, one copy per program.
extern int32_t running;
extern int32_t appActive;
extern DWORD lastPingTime;
extern DWORD lastFrameTime;
extern char fatalText[512];
extern HINSTANCE appInstance;
extern HWND mainWindow;
extern HDC windowDC;
extern HACCEL accelTable;  // table 103: F1 gives command 104
extern void* clientState;
extern uint8_t* serverState;
extern const GameDescriptor* currentGame;

// Returns the program's exit code. showCommand is SW_HIDE for "--hidden".
int WinMain(const GameDescriptor& game, HINSTANCE instance, const char* commandLine,
            int showCommand);
// main() of every game program: turns the arguments into WinMain's.
int GameMain(const GameDescriptor& game, int argc, char** argv);

// Makes the game the current one and fills in the shell pieces its
// descriptor names (status line, voice option, help, button table, kits);
// the first thing WinMain does.
void ApplyGameDescriptor(const GameDescriptor& game);

// WinMain's steps after ServerInit made serverState: the server channel and
// its link bound to the main client window the client link found, running
// set, the playback hooks (games with saved rounds), the client channel's
// activity hook in the edition-B order, and ServerStart.
void StartServerSide(const GameDescriptor& game, HWND mainClientWindow);

int MainLoop();
void IdleTick();
void FrameStep();
