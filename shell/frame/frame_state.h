// The frame's state: one object, held by the game's program (GameMain) and
// handed to the frame's steps. The window procedure, the boxes and the dialogs
// reach it as the program's frame, which WinMain binds for as long as it runs;
// game code reads only the little that shell/frame/frame_view.h gives.
#pragma once

#include <cstdint>

#include "platform/platform.h"

struct GameDescriptor;

struct FrameState {
  // 1 while the game is connected to the main client; while it is 0 the
  // protocol steps and the window procedure's shell duties do not run and
  // the loop ends.
  int32_t running = 0;
  int32_t appActive = 0;  // from WM_ACTIVATEAPP; idle ticks run only while set
  // timeGetTime of the last ping and of the last frame's deadline; 0 at start,
  // so the first idle tick pings and runs a frame at once.
  DWORD lastPingTime = 0;
  DWORD lastFrameTime = 0;
  char fatalText[512] = {};  // a fatal start-up error still to be shown
  HINSTANCE appInstance = nullptr;
  HWND mainWindow = 0;
  HDC windowDC = nullptr;                // the main window's display context, kept for the run
  HACCEL accelTable = nullptr;           // table 103: F1 gives command 104
  void* clientState = nullptr;           // the game's client record
  uint8_t* serverState = nullptr;        // the game's server record
  const GameDescriptor* game = nullptr;  // the game the frame runs
};

// The program's frame: the one WinMain bound, or, while none is bound, a
// frame of the program's own (nothing running, no window) that tests fill in.
FrameState& ProgramFrame();

// Binds `frame` as the program's frame (null: the program's own again);
// returns the frame bound before.
FrameState* BindProgramFrame(FrameState* frame);

// Binds a frame for the life of a scope and puts the one before it back.
class ProgramFrameBinding {
 public:
  explicit ProgramFrameBinding(FrameState& frame) : before(BindProgramFrame(&frame)) {}
  ~ProgramFrameBinding() { BindProgramFrame(before); }
  ProgramFrameBinding(const ProgramFrameBinding&) = delete;
  ProgramFrameBinding& operator=(const ProgramFrameBinding&) = delete;

 private:
  FrameState* before;
};
