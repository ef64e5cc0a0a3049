// For tests of the frame: a clock the test controls, an in-process window
// standing in for the main client (it counts pings and answers them as told,
// and keeps the last block it took),
// a game window, both channels connected, and protocol steps that count.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/platform_test_support.h"
#include "shell/comm/channels_test_support.h"
#include "shell/comm/comm.h"
#include "shell/comm/main_client_link.h"
#include "shell/frame/frame.h"
#include "shell/frame/game_window.h"

namespace frame_test {

inline DWORD fakeNow = 0;
inline DWORD FakeClock() { return fakeNow; }

inline int pings = 0;
inline LRESULT pingAnswer = PING_REPLY;
inline int clientSteps = 0;
inline int serverSteps = 0;
// The last block the main client took.
inline uint64_t lastCopyKind = 0;
inline std::string lastCopyBytes;

inline LRESULT FakeMainClientProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == RegisterWindowMessage(kSingleMessageText)) {
    if (wParam == SINGLE_PING) {
      ++pings;
      return pingAnswer;
    }
    return 1;
  }
  if (message == WM_COPYDATA) {
    const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    lastCopyKind = block->dwData;
    lastCopyBytes.assign(static_cast<const char*>(block->lpData), block->cbData);
    return 1;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

inline int ClientStep(void*, CComm*, int) {
  ++clientSteps;
  return 0;
}
inline int ServerStep(uint8_t*, CComm*, int) {
  ++serverSteps;
  return 0;
}

// The game of the fixture: the reference form of the frame, the default
// window procedure, counting steps, no saved rounds.
inline GameDescriptor FixtureGame() {
  return {.title = "Frame Test",
          .className = "FrameTestGame",
          .serverCode = "FT",
          .serverLayout = {64, 0, 4, nullptr},
          .clientProtocol = ClientStep,
          .serverProtocol = ServerStep,
          .windowProcedure = DefaultGameWndProc};
}

class FrameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseFreshRuntimeDir();
    platform::SetClockForTest(FakeClock);
    platform::ClearRecordedBoxes();
    fakeNow = 100000;
    pings = clientSteps = serverSteps = 0;
    lastCopyKind = 0;
    lastCopyBytes.clear();
    pingAnswer = PING_REPLY;

    ProgramFrame().game = &game;
    WNDCLASS mainClass = {0, FakeMainClientProc, nullptr, mainClientClassName()};
    RegisterClass(&mainClass);
    mainClient = CreateWindow(mainClientClassName(), "main", 0, 0, 0, 1, 1, 0, nullptr, nullptr);
    WNDCLASS gameClass = {0, game.windowProcedure, nullptr, game.className};
    RegisterClass(&gameClass);
    ProgramFrame().mainWindow =
        CreateWindow(game.className, game.title, 0, 0, 0, 640, 480, 0, nullptr, nullptr);

    ConnectChannelsForTest(mainClient, ProgramFrame().mainWindow);

    ProgramFrame().running = 1;
    ProgramFrame().appActive = 1;
    ProgramFrame().lastPingTime = 0;
    ProgramFrame().lastFrameTime = 0;
  }
  void TearDown() override {
    platform::SetClockForTest(nullptr);
    ProgramFrame().running = 0;
    ProgramFrame().game = nullptr;
  }

  // Sets the time since the last frame, runs one idle tick and tells how far
  // the next deadline's period start lies behind now (now - lastFrameTime).
  DWORD TickAfter(DWORD sinceLastFrame) {
    ProgramFrame().lastFrameTime = fakeNow - sinceLastFrame;
    IdleTick(ProgramFrame());
    return fakeNow - ProgramFrame().lastFrameTime;
  }

  GameDescriptor game = FixtureGame();
  HWND mainClient = 0;
};

}  // namespace frame_test
