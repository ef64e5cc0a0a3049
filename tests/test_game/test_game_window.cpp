// The test game's client record, its knobs and its window procedure.
#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "shell/frame/game_window.h"
#include "tests/test_game/test_game.h"

namespace {

// Null before CreateTestClient and again after DeleteTestClient, so the window procedure tests it
// before reading the options.
TestClientState* testClient = nullptr;

// An empty value gives the fallback, but text that is not a number goes through atoi and gives 0:
// "abc" for the rounds yields 0, not 1.
int EnvInt(const char* name, int fallback) {
  const std::string value = platform::GetEnv(name);
  return value.empty() ? fallback : std::atoi(value.c_str());
}

}  // namespace

uint8_t testGameOptions[kTestOptionsSize] = {};

void* CreateTestClient() {
  testClient = new TestClientState();
  testClient->options = ReadTestGameOptions();
  return testClient;
}

void DeleteTestClient(void* state) {
  delete static_cast<TestClientState*>(state);
  testClient = nullptr;
}

// Reads the environment again on each call; the client record and the server state each keep their
// own copy.
TestGameOptions ReadTestGameOptions() {
  TestGameOptions options;
  options.rounds = EnvInt("TEST_GAME_ROUNDS", 1);
  options.winPerRound = EnvInt("TEST_GAME_WIN", 0);
  options.burst = EnvInt("TEST_GAME_BURST", 0) != 0;
  options.holdFrames = EnvInt("TEST_GAME_HOLD_FRAMES", 0);
  return options;
}

LRESULT TestGameWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == 'O') ShowConfigDialog();
      return 0;
    case WM_CLOSE:
      // Finish the round, then leave in order.
      if (testClient && testClient->options.rounds == 0) {
        // Returning here keeps the close from the default procedure, so the window stays open with
        // the request noted. With a nonzero round count, or no client, the close goes on to
        // DefaultGameWndProc.
        testClient->quitRequested = 1;
        return 0;
      }
      break;
    default: break;
  }
  return DefaultGameWndProc(window, message, wParam, lParam);
}
