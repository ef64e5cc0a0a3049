// What a game hands the frame: its names, its records and protocol steps, its
// window procedure, and its choices of the frame's and the set-up's forms, as
// one descriptor written with named fields. A game's main is one GameMain call.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"
#include "shell/audio/sound_play.h"
#include "shell/comm/comm.h"
#include "shell/frame/online_help.h"
#include "shell/kits/game_server.h"
#include "shell/ui/status_line.h"

// What the idle tick does with a frame that comes more than 40 ms late.
enum class LateFrames {
  kDropped,  // a fresh 20 ms period starts (the next deadline is now + 20)
  kCutTo40,  // 40 ms of it are carried (the next deadline is now - 40 + 20)
};

// How a game's form of the frame differs; the defaults are the reference
// form (Craps).
struct FrameForm {
  DWORD checkInterval = 3000;  // the main client is pinged this often (ms)
  const char* lostBoxTitle = "FATAL ERROR";
  UINT lostBoxFlags = MB_ICONHAND | MB_SETFOREGROUND;
  // Played at window creation and started again at each check while active;
  // null: no music.
  const char* musicFile = nullptr;
  LateFrames lateFrames = LateFrames::kDropped;
  DWORD sleepAfterIdleTick = 0;  // ms the loop sleeps after each idle tick (the idle-sleep form: 6)
  bool readTickFlag = true;      // the idle tick looks at the frame timer's flag
  UINT connectBoxFlags = MB_SETFOREGROUND;  // the box of a failed connect (Slot: 0)
  // The box WinMain and the loop's end show a stored fatal text in, titled
  // with the game's title (Slot: the hand icon only).
  UINT fatalBoxFlags = MB_ICONHAND | MB_SETFOREGROUND;
  // Hung on the client channel before ServerStart (the waiting indicator's
  // OnClientActivity); null: none.
  CommActivityHook clientActivityHook = nullptr;
  // Run once by MainLoop before its first message (a machine's first
  // display, its multimedia timer); null: nothing.
  void (*loopStart)() = nullptr;
  // The game's own steps of every frame (a machine's lights and small
  // animations), after the status-line timeout and before the flush; null:
  // none.
  void (*everyFrame)() = nullptr;
  // A server step that reports a fatal error (-2) shows this box, in every
  // frame in which it does, until the client's own fatal path ends the game;
  // null: no box.
  const char* serverFailureText = nullptr;
  const char* serverFailureTitle = nullptr;
};

// How a game's set-up differs from the reference form, and its own pieces.
struct SetupForm {
  const char* sheetFile = nullptr;      // "res/Data.dat", spelled as the game spells it
  const char* buttonMapFile = nullptr;  // "res/Btndata.dat"
  bool colourCheck = true;              // refuse displays of fewer than 256 colours
  bool fatalErrorAtOnce = true;         // FatalError shows its box ("ERROR"); else WinMain shows it
  bool namesSheetFile =
      true;  // sheet failure names the file; else "Failed to load the bitmap data!"
  bool hiddenRestore = true;  // started hidden: restore mode; else always shown
  bool scrambledSheet =
      false;  // the sheet is read only in its scrambled form (a plain one is refused)
  bool clearsFifthOptionsWord =
      true;  // the shared options' fifth word := 0 at start; else kept as read
  // A start that fails after reading the options leaves both files alone (the
  // reference form writes them back at the shut-down that follows).
  bool failedStartWritesNothing = false;
  const char* optionsFile = nullptr;  // the game's own options file; null: none
  uint8_t* options = nullptr;         // its image in memory
  const uint8_t* optionsDefaults = nullptr;
  size_t optionsSize = 0;
  int transparentX = 0, transparentY = 0;  // sheet pixel read as the transparent colour
  int fontKeyX = 0, fontKeyY = 0;          // first glyph of the status-line font: its key colour
  int (*createWorkDibs)() = nullptr;
  int (*remapWorkDibs)() = nullptr;  // maps the work bitmaps that need it
  void (*fillWorkDibs)(int colour) = nullptr;
  void (*freeWorkDibs)() = nullptr;
};

struct GameDescriptor {
  const char* title = nullptr;       // "Craps": the window title and the start-up boxes
  const char* className = nullptr;   // window class of the main window
  const char* serverCode = nullptr;  // "CR"
  ServerRecordLayout serverLayout = {};
  FrameForm frame = {};
  SetupForm setup = {};

  // The client record, made after set-up and freed at the end.
  void* (*createClientState)() = nullptr;
  void (*deleteClientState)(void* state) = nullptr;
  // The protocol steps: 0 while they run, -1 at an orderly end, -2 after a
  // fatal error.
  int (*clientProtocol)(void* state, CComm* channel, int user) = nullptr;
  int (*serverProtocol)(uint8_t* state, CComm* channel, int user) = nullptr;
  // The game's keys, mouse and close; everything else to DefaultGameWndProc.
  WNDPROC windowProcedure = nullptr;

  // Shell pieces the frame fills in before the set-up.
  // Hands the game's button table, its ranges and its input handler to the
  // shell; null: no button table.
  void (*installButtons)() = nullptr;
  // Binds the game to the shared kits it uses (the card-table kit's
  // UseCardTable); null: none.
  void (*installKits)() = nullptr;
  // The status-line FontTable of the game's layout (kFontTableSize entries);
  // the shell uses a copy into which the set-up writes the key colour. Null:
  // no status line.
  const int16_t* statusFont = nullptr;
  StatusLineForm statusLine = {};  // its font is the shell's copy above
  VoiceOption voice = {};          // the game's voice-sample option; none by default
  HelpForm help = {};              // the online help page and the help file closed at the end
};
