/*
 * Builds, once per process, a main client window and a game window joined by the channels, and
 * puts shared state back between inputs. The windows and the globals behind them outlive a single
 * input, so ResetGameState has to undo what earlier messages left, or one input's result would
 * depend on another's.
 */
#include "fuzz/game_windows.h"

#include "platform/dialog_state.h"
#include "shell/account/account.h"
#include "shell/account/money.h"
#include "shell/account/player_record.h"
#include "shell/comm/channels_test_support.h"
#include "shell/comm/comm.h"
#include "shell/comm/main_client_link.h"
#include "shell/frame/frame_state.h"
#include "shell/frame/game_window.h"

namespace fuzz {

namespace {

// Takes every text and record, and answers the single message.
LRESULT MainClientProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) return 1;
  // The number of a registered message is known only at run time, so it cannot be a case label.
  if (message == RegisterWindowMessage(kSingleMessageText)) return 1;
  return DefWindowProc(window, message, wParam, lParam);
}

GameWindows Open() {
  GameWindows windows;
  WNDCLASS mainClass = {0, MainClientProc, nullptr, mainClientClassName()};
  RegisterClass(&mainClass);
  windows.mainClient =
      CreateWindow(mainClientClassName(), "main", 0, 0, 0, 1, 1, 0, nullptr, nullptr);
  WNDCLASS gameClass = {0, DefaultGameWndProc, nullptr, "FuzzGame"};
  RegisterClass(&gameClass);
  windows.game = CreateWindow("FuzzGame", "Fuzz Game", 0, 0, 0, 640, 480, 0, nullptr, nullptr);
  ProgramFrame().mainWindow = windows.game;
  // Needs both handles, so it comes after both windows are created.
  ConnectChannelsForTest(windows.mainClient, windows.game);
  ProgramFrame().running = 1;
  return windows;
}

}  // namespace

const GameWindows& OpenGameWindows() {
  static const GameWindows windows = Open();
  return windows;
}

bool BadPlayerRecord(const Bytes& block) {
  // A block too short to be a record is not counted as a bad one.
  if (block.size() < kPlayerRecordSize) return false;
  CPlayerRecord record;
  record.FromBytes(block.data(), block.size());
  // The game takes a record's balance only as the exact double of a whole cent.
  Cents cents = 0;
  return !ReadExactBalance(record.GetBalance(), &cents);
}

void ResetGameState() {
  clientComm.DoneReading();
  serverComm.DoneReading();
  accountBalance = 3000.0;
  playerRecord.SetName("Player");
  platform::detail::ResetDialogScript();
}

}  // namespace fuzz
