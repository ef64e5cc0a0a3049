// A small game that runs the command skeleton through the real frame, so the
// main client, the channels and the frame can be tested end to end.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"
#include "shell/kits/client_kit.h"

class CComm;

// Knobs from the environment, read once at start.
struct TestGameOptions {
  int rounds = 1;         // TEST_GAME_ROUNDS; 0: play until the window is closed
  double winPerRound = 0; // TEST_GAME_WIN: dollars the server adds per round
  bool burst = false;     // TEST_GAME_BURST: send "NOTE" right behind "CLIENTINIT"
  int holdFrames = 0;     // TEST_GAME_HOLD_FRAMES: frames the server holds a message
};
TestGameOptions ReadTestGameOptions();

struct TestClientState {
  // Protocol states.
  enum StateId : int32_t {
    kSendInit, kSendNote, kWaitInit, kSendBegin, kWaitBegin, kSendEnd, kWaitEnd, kSendExit,
    kWaitExit, kExitWrite, kExitActivate, kFailWrite, kFailBox, kFailActivate,
  };
  static constexpr client_kit::EndStates kEnds = {kExitWrite, kExitActivate, kFailWrite,
                                                  kFailBox, kFailActivate};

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

int TestClientProtocol(void* state, CComm* channel, int user);
int TestServerProtocol(uint8_t* state, CComm* channel, int user);
LRESULT TestGameWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The configuration dialog of the shared options (the O key).
void ShowConfigDialog();
// Shows the round's dice and card and the balance.
void DrawRound(int round, const char* balance);

