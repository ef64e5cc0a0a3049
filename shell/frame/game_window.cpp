// The shell duties of every game's window procedure and the default game
// window procedure.
#include "shell/frame/game_window.h"

#include "shell/ui/button_press.h"
#include "shell/ui/button_table.h"

#include "shell/account/account.h"
#include "shell/account/money.h"
#include "shell/account/player_record.h"
#include "shell/audio/midi_player.h"
#include "shell/comm/comm.h"
#include "shell/comm/main_client_link.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/frame_state.h"
#include "shell/frame/game_descriptor.h"
#include "shell/frame/online_help.h"
#include "shell/graphics/screen_buffer.h"

namespace {

// The cast is unchecked: each channel's link must be a CMainClientLink or null, and callers test
// for null.
CMainClientLink* ClientLink() { return static_cast<CMainClientLink*>(clientComm.GetLink()); }
CMainClientLink* ServerLink() { return static_cast<CMainClientLink*>(serverComm.GetLink()); }

// Messages that only the main client may send: they must come from the process
// whose window the client link connected to.
bool FromMainClient() {
  CMainClientLink* link = ClientLink();
  if (!link || !link->mainClientWindow) return false;
  return GetMessageSenderProcessId() == GetWindowProcessId(link->mainClientWindow);
}

}  // namespace

// 0 means there is no link. Callers must rule it out before comparing, since 0 is also a valid
// message number (WM_NULL).
UINT SingleMessageId() {
  CMainClientLink* link = ClientLink();
  return link ? link->singleMessageId : 0;
}

// Returns 1 when the message is finished and *result holds its answer. On 0 the caller goes on
// with the message, and *result is left as it was.
int ShellWindowDuties(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (!ProgramFrame().running) return 0;

  if (message == WM_COPYDATA) {
    // The sender first: nothing another process hands in is read.
    if (!FromMainClient()) {
      *result = 0;
      return 1;
    }
    const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!block) return 0;
    if (block->dwData != COPYDATA_CLIENT && block->dwData != COPYDATA_SERVER &&
        block->dwData != COPYDATA_PLAYER_RECORD) {
      return 0;
    }
    *result = 0;
    // A null data pointer becomes empty text of size 0, whatever cbData says, so the receivers get
    // a readable pointer and a matching length.
    const char* text = block->lpData ? static_cast<const char*>(block->lpData) : "";
    const size_t size = block->lpData ? block->cbData : 0;
    if (block->dwData == COPYDATA_CLIENT) {
      *result = clientComm.ReceiveText(text, size);
    } else if (block->dwData == COPYDATA_SERVER) {
      *result = serverComm.ReceiveText(text, size);
    } else if (TakePlayerRecord(text, size, &playerRecord)) {
      // A block shorter than a record, or one whose balance is not whole
      // cents from 0 up, is ignored and answered 0.
      accountBalance = playerRecord.GetBalance();
      *result = 1;
    }
    return 1;
  }

  const UINT single = SingleMessageId();
  if (single != 0 && message == single) {
    if (wParam == SINGLE_PING) {
      *result = PING_REPLY;
      return 1;
    }
    // The current balance goes into the record before it is sent over the server link. The message
    // then still returns 0, so the caller's own handling supplies the answer.
    if (wParam == SINGLE_SEND_PLAYER_RECORD && FromMainClient()) {
      playerRecord.SetBalance(BalanceOnItsCent(accountBalance));
      if (CMainClientLink* link = ServerLink()) link->SendPlayerRecord(playerRecord);
    }
  }
  return 0;
}

// The pause flag is the reverse of the active flag: activation passes 0, deactivation 1.
void ShellActivateApp(WPARAM active) {
  FrameState& frame = ProgramFrame();
  frame.appActive = active ? 1 : 0;
  midiPlayer.Pause(frame.mainWindow, active ? 0 : 1);
}

int HandleButtonTableWindow(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_SETCURSOR:
      // The answer 1 tells Windows the cursor is set; otherwise default handling could replace it
      // with the class cursor.
      UpdateCursor();
      *result = 1;
      return 1;
    case WM_GETMINMAXINFO:
      if (auto* info = reinterpret_cast<MINMAXINFO*>(lParam)) {
        info->ptMinTrackSize.x = 650;
        info->ptMinTrackSize.y = 510;
      }
      *result = 0;
      return 1;
    default: break;
  }
  // Whatever the router does not take returns 0 and stays with the caller.
  if (!RouteMouseMessage(message, wParam, lParam)) return 0;
  *result = 0;
  return 1;
}

LRESULT DefaultGameWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // The shell duties come first, so a message they finish never reaches the switch below.
  if (ShellWindowDuties(window, message, wParam, lParam, &result)) return result;
  switch (message) {
    case WM_CREATE: {
      // WM_CREATE arrives while CreateWindow is still running, so the frame's game must be set
      // before the window is made, and the music gets the window from the parameter.
      const GameDescriptor* game = ProgramFrame().game;
      if (game && game->frame.musicFile) StartMusicIfOn(window, game->frame.musicFile);
      return 0;
    }
    case WM_DESTROY:
      // The context is released while the window handle is still valid, then nulled so that
      // WindowDC() no longer hands it out. The quit message, posted last, ends the message loop
      // with code 0.
      ReleaseDC(window, ProgramFrame().windowDC);
      ProgramFrame().windowDC = nullptr;
      CloseMusicIfOn();
      if (helpForm.helpFile) WinHelp(window, helpForm.helpFile, HELP_QUIT, 0);
      PostQuitMessage(0);
      return 0;
    case WM_MOVE:
    // Painting uses the origin stored here, so both moving and resizing must refresh it.
    case WM_SIZE: UpdateDrawOrigin(window, kScreenWidth, kScreenHeight); return 0;
    case WM_PAINT:
      screenBuffer.Flush(ProgramFrame().windowDC, drawOriginX, drawOriginY, 1);
      return 0;
    case MM_MCINOTIFY: midiPlayer.OnNotify(window, static_cast<MCIDEVICEID>(lParam)); return 0;
    case WM_ACTIVATEAPP: ShellActivateApp(wParam); return 0;
    case WM_COMMAND:
      if (wParam == kHelpCommand) ShowOnlineHelp();
      return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}
