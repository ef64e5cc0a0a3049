// The application frame every game runs in: WinMain sets up and connects both
// channels, MainLoop runs the message loop, IdleTick checks the main client
// and paces the frames, FrameStep runs one frame.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "shell/kits/game_server.h"

class CComm;

// How a game's form of the frame differs from the reference form.
struct FrameForm {
  DWORD pingInterval;           // 3000 or 5000 ms
  const char* lostBoxTitle;     // "FATAL ERROR" or "ERROR"
  UINT lostBoxFlags;            // MB_ICONHAND | MB_SETFOREGROUND, or MB_ICONHAND
  const char* musicFile;        // restarted at every check while active; null: none
  bool cutLatenessTo40;         // lateness above 40 ms: cut to 40 (else dropped)
  DWORD sleepAfterIdleTick;     // 0 or 6 ms
  bool readTickFlag;            // the idle tick looks at the frame timer's flag
  UINT connectBoxFlags;         // MB_SETFOREGROUND (Slot: 0)
};

// How a game's set-up differs from the reference form, and its own pieces.
struct SetupForm {
  const char* sheetFile;      // "res/Data.dat", spelled as the game spells it
  const char* buttonMapFile;  // "res/Btndata.dat"
  bool colourCheck;           // refuse displays of fewer than 256 colours
  bool fatalErrorAtOnce;      // FatalError shows its box ("ERROR"); else WinMain shows it
  bool namesSheetFile;        // sheet failure names the file; else "Failed to load the bitmap data!"
  bool hiddenRestore;         // started hidden: restore mode; else always shown
  const char* optionsFile;    // the game's own options file; null: none
  uint8_t* options;           // its image in memory
  const uint8_t* optionsDefaults;
  size_t optionsSize;
  int transparentX, transparentY;  // sheet pixel read as the transparent colour
  int fontKeyX, fontKeyY;          // first glyph of the status-line font: its key colour
  int (*createWorkDibs)();         // may be null
  int (*remapWorkDibs)();          // maps the work bitmaps that need it; may be null
  void (*fillWorkDibs)(int colour);
  void (*freeWorkDibs)();
};

// The entry points a game supplies to the frame.
struct GameEntryPoints {
  const char* title;      // "Craps": the box titles of start-up failures
  const char* className;  // window class of the main window
  const char* serverCode; // "CR"
  ServerRecordLayout serverLayout;
  FrameForm form;
  void* (*createClientState)();
  void (*deleteClientState)(void* state);
  int (*clientProtocol)(void* state, CComm* channel, int user);
  int (*serverProtocol)(uint8_t* state, CComm* channel, int user);
  WNDPROC windowProcedure;
  SetupForm setup;
};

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
extern const GameEntryPoints* currentGame;

// Returns the program's exit code. showCommand is SW_HIDE for "--hidden".
int WinMain(const GameEntryPoints& game, HINSTANCE instance, const char* commandLine,
            int showCommand);
// main() of every game program: turns the arguments into WinMain's.
int GameMain(const GameEntryPoints& game, int argc, char** argv);

int MainLoop();
void IdleTick();
void FrameStep();

// The shell duties of every game's window procedure, done first. Returns 1
// with *result set when the message was handled entirely; 0 when the game's
// own handling follows (also after a player-record request, which the default
// handling then answers).
int ShellWindowDuties(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                      LRESULT* result);

// The single message id the client link registered.
UINT SingleMessageId();

// WM_ACTIVATEAPP as every game handles it: the application's activity, and
// the music paused while it is inactive.
void ShellActivateApp(WPARAM active);
