// Entry points of the test game and its window procedure.
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/frame.h"
#include "shell/audio/midi_player.h"
#include "shell/frame/online_help.h"
#include "shell/graphics/screen_buffer.h"
#include "tests/test_game/test_game.h"
#include "tests/test_game/test_game_layout.h"

namespace layout = test_game_layout;

namespace {

TestClientState* testClient = nullptr;
constexpr WPARAM kHelpCommand = 104;  // F1 and the accelerator table

// The game's own options: play voice samples, enable New Game button.
constexpr size_t kOptionsSize = 4;
const uint8_t kOptionDefaults[kOptionsSize] = {1, 0, 1, 0};
uint8_t options[kOptionsSize] = {};

int EnvInt(const char* name, int fallback) {
  const std::string value = platform::GetEnv(name);
  return value.empty() ? fallback : std::atoi(value.c_str());
}

void* CreateClient() {
  testClient = new TestClientState();
  testClient->options = ReadTestGameOptions();
  return testClient;
}

void DeleteClient(void* state) {
  delete static_cast<TestClientState*>(state);
  testClient = nullptr;
}

const GameEntryPoints kTestGame = {
    "Test Game",
    "CasinoTestGame",
    "TG",
    {sizeof(TestServerState), offsetof(TestServerState, state),
     offsetof(TestServerState, gameName), "TGDATA"},
    {3000, "FATAL ERROR", MB_ICONHAND | MB_SETFOREGROUND, layout::kMusic, false, 0, true,
     MB_SETFOREGROUND},
    CreateClient,
    DeleteClient,
    TestClientProtocol,
    TestServerProtocol,
    TestGameWndProc,
    {layout::kSheetFile, layout::kButtonMapFile, true, true, true, true, "TestGame.cfg", options,
     kOptionDefaults, kOptionsSize, layout::kTransparentPoint.x, layout::kTransparentPoint.y,
     layout::kFontKeyPoint.x, layout::kFontKeyPoint.y, nullptr, nullptr, nullptr, nullptr},
};

}  // namespace

TestGameOptions ReadTestGameOptions() {
  TestGameOptions options;
  options.rounds = EnvInt("TEST_GAME_ROUNDS", 1);
  options.winPerRound = EnvInt("TEST_GAME_WIN", 0);
  options.burst = EnvInt("TEST_GAME_BURST", 0) != 0;
  options.holdFrames = EnvInt("TEST_GAME_HOLD_FRAMES", 0);
  return options;
}

LRESULT TestGameWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ShellWindowDuties(window, message, wParam, lParam, &result)) return result;
  switch (message) {
    case WM_CREATE:
      StartMusicIfOn(window, layout::kMusic);
      return 0;
    case MM_MCINOTIFY:
      midiPlayer.OnNotify(window, static_cast<MCIDEVICEID>(lParam));
      return 0;
    case WM_COMMAND:
      if (wParam == kHelpCommand) ShowOnlineHelp();
      return 0;
    case WM_KEYDOWN:
      if (wParam == 'O') ShowConfigDialog();
      return 0;
    case WM_ACTIVATEAPP:
      ShellActivateApp(wParam);
      return 0;
    case WM_PAINT:
      screenBuffer.Flush(windowDC, drawOriginX, drawOriginY, 1);
      return 0;
    case WM_SIZE:
    case WM_MOVE:
      UpdateDrawOrigin(window, kScreenWidth, kScreenHeight);
      return 0;
    case WM_CLOSE:
      // Finish the round, then leave in order.
      if (testClient && testClient->options.rounds == 0) {
        testClient->quitRequested = 1;
        return 0;
      }
      break;
    case WM_DESTROY:
      CloseMusicIfOn();
      WinHelp(window, "..\\..\\TestGame.hlp", HELP_QUIT, 0);
      ReleaseDC(window, windowDC);
      windowDC = nullptr;
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

int main(int argc, char** argv) {
  helpForm.page = "help/tg.htm";
  return GameMain(kTestGame, argc, argv);
}
