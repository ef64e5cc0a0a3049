// A small game that runs the command skeleton through the real frame, so the
// main client, the channels and the frame can be tested end to end.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"
#include "shell/frame/game_descriptor.h"
#include "shell/kits/client_kit.h"
#include "shell/kits/game_server.h"

class CComm;

// Knobs from the environment, read once at start.
struct TestGameOptions {
  int rounds = 1;          // TEST_GAME_ROUNDS; 0: play until the window is closed
  double winPerRound = 0;  // TEST_GAME_WIN: dollars the server adds per round
  bool burst = false;      // TEST_GAME_BURST: send "NOTE" right behind "CLIENTINIT"
  int holdFrames = 0;      // TEST_GAME_HOLD_FRAMES: frames the server holds a message
};
TestGameOptions ReadTestGameOptions();

struct TestClientState {
  // Protocol states.
  enum StateId : int32_t {
    // clang-format off
    kSendInit, kSendNote, kWaitInit, kSendBegin, kWaitBegin, kSendEnd, kWaitEnd, kSendExit,
    kWaitExit, kExitWrite, kExitActivate, kFailWrite, kFailBox, kFailActivate,
    // clang-format on
  };
  static constexpr client_kit::EndStates kEnds = {kExitWrite, kExitActivate, kFailWrite, kFailBox,
                                                  kFailActivate};

  int32_t state = kSendInit;
  const char* errorText = "No error";
  char text[160] = {};  // the server's errormsg of a failure
  int32_t roundsPlayed = 0;
  int32_t quitRequested = 0;
  int32_t noteSent = 0;
  TestGameOptions options;
};

struct TestServerState {
  int32_t state;
  char gameName[16];
  int32_t heldFrames;
  int32_t holdFrames;
  double winPerRound;
};

// The game's own options file image of the reference program.
inline constexpr size_t kTestOptionsSize = 4;
inline constexpr uint8_t kTestOptionDefaults[kTestOptionsSize] = {1, 0, 1, 0};
extern uint8_t testGameOptions[kTestOptionsSize];

// What tells the test game's programs apart: the reference frame (test_game)
// and the idle-sleep frame (test_game_idle_sleep) run the same game.
struct TestGameProgram {
  const char* title;
  const char* className;
  const char* serverCode;
  const char* recordKey;  // of the saved server record
  const char* helpPage;
  FrameForm frame;
  // The game's own options file and its image (play voice samples, enable
  // New Game button: two little-endian words); the voice option reads it.
  const char* optionsFile;
  uint8_t* options = testGameOptions;
  const uint8_t* optionsDefaults = kTestOptionDefaults;
  VoiceOption voice = {};
  void (*installKits)() = nullptr;
  bool scrambledSheet = false;  // read the sheet with the scrambled-only reader
};
// The program's descriptor: its names and form with the game's pieces.
GameDescriptor TestGameDescriptor(const TestGameProgram& program);

// The client record the frame makes and frees.
void* CreateTestClient();
void DeleteTestClient(void* state);

int TestClientProtocol(void* state, CComm* channel, int user);
int TestServerProtocol(uint8_t* state, CComm* channel, int user);
// The test game's keys and close; the rest goes to the shell's default.
LRESULT TestGameWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The configuration dialog (the O key); each program of the test game links
// its own.
void ShowConfigDialog();
// Shows the round's dice and card and the balance.
void DrawRound(int round, const char* balance);
