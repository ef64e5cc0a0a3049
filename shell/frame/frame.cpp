// WinMain, the message loop, the idle tick with its frame pacing, one frame,
// and the shell duties of every game's window procedure.
#include "shell/frame/frame.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "shell/account/account.h"
#include "shell/frame/app_setup.h"
#include "shell/restore/checkpoint.h"
#include "shell/comm/comm.h"
#include "shell/comm/main_client_link.h"
#include "shell/audio/midi_player.h"
#include "shell/account/player_record.h"
#include "shell/restore/playback.h"
#include "shell/restore/restore.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/ui/status_line.h"

namespace {

constexpr DWORD kFramePeriod = 20;
constexpr int32_t kMaxCarriedLateness = 40;
constexpr int kUser = 1;

CMainClientLink* ClientLink() { return static_cast<CMainClientLink*>(clientComm.GetLink()); }
CMainClientLink* ServerLink() { return static_cast<CMainClientLink*>(serverComm.GetLink()); }

// Messages that only the main client may send: they must come from the process
// whose window the client link connected to.
bool FromMainClient() {
  CMainClientLink* link = ClientLink();
  if (!link || !link->mainClientWindow) return false;
  return GetMessageSenderProcessId() == GetWindowProcessId(link->mainClientWindow);
}

void ShowFatalText() {
  if (fatalText[0]) MessageBox(0, fatalText, currentGame->title, MB_ICONHAND | MB_SETFOREGROUND);
}

}  // namespace

UINT SingleMessageId() {
  CMainClientLink* link = ClientLink();
  return link ? link->singleMessageId : 0;
}

int WinMain(const GameEntryPoints& game, HINSTANCE instance, const char* commandLine,
            int showCommand) {
  currentGame = &game;
  fatalText[0] = '\0';
  appInstance = instance;
  SetCursor(LoadCursor(nullptr, IDC_WAIT));

  if (!AppSetup(commandLine, showCommand)) {
    ShowFatalText();
    AppShutdown();
    return 0;
  }
  SetCursor(LoadCursor(nullptr, IDC_ARROW));

  clientState = game.createClientState();
  if (!clientState) return 0;

  clientComm.Init("clientout.log", "clientin.log");
  auto* clientLink = new CMainClientLink();
  clientLink->Reset();
  clientLink->RegisterMessages(1);  // a failure has shown its own box; Connect then fails
  clientComm.AttachLink(clientLink);

  running = 1;
  if (const char* error = clientLink->Connect(mainWindow)) {
    MessageBox(mainWindow, error, "FATAL ERROR", game.form.connectBoxFlags);
    game.deleteClientState(clientState);
    clientState = nullptr;
    return 0;
  }

  serverState = ServerInit(game.serverLayout, game.serverCode);
  if (!serverState) {
    game.deleteClientState(clientState);
    clientState = nullptr;
    return 0;
  }

  serverComm.Init("serverout.log", "serverin.log");
  auto* serverLink = new CMainClientLink();
  serverLink->Reset();
  serverLink->RegisterMessages(2);
  serverComm.AttachLink(serverLink);
  serverLink->Attach(clientLink->mainClientWindow, mainWindow);

  running = 1;
  // A game without saved rounds carries no playback.
  if (game.serverLayout.recordKey) InstallPlaybackHooks(&serverComm, &clientComm);
  ServerStart(serverState, game.serverLayout, &serverComm, kUser);

  const int result = MainLoop();

  ServerDelete(serverState);
  serverState = nullptr;
  game.deleteClientState(clientState);
  clientState = nullptr;
  return result;
}

int GameMain(const GameEntryPoints& game, int argc, char** argv) {
  // The desktop's hidden show command: a game started with "--hidden" alone.
  const bool hidden = argc == 2 && std::strcmp(argv[1], "--hidden") == 0;
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  return WinMain(game, nullptr, commandLine.c_str(), hidden ? SW_HIDE : SW_SHOWNORMAL);
}

namespace {

// Between frames the loop would only spin: wait instead until a message comes
// or, at the most, a few milliseconds, so an idle table does not hold a whole
// processor. Frames still run at their times (the wait is short against the
// 20 ms period) and a message ends the wait at once.
constexpr DWORD kLongestIdleWait = 4;

void WaitForNextFrame() {
  const DWORD since = timeGetTime() - lastFrameTime;
  if (since >= kFramePeriod) return;
  WaitMessageTimeout(std::min(kFramePeriod - since, kLongestIdleWait));
}

}  // namespace

int MainLoop() {
  MSG message = {};
  for (;;) {
    if (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) break;
      if (!TranslateAccelerator(mainWindow, accelTable, &message)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
      }
    } else if (appActive) {
      IdleTick();
      if (currentGame->form.sleepAfterIdleTick) Sleep(currentGame->form.sleepAfterIdleTick);
      WaitForNextFrame();
    } else {
      WaitMessage();
    }
    // The main client was lost: end at once, without the shut-down.
    if (running == 0) return 0;
  }
  ShowFatalText();
  AppShutdown();
  return static_cast<int>(message.wParam);
}

void IdleTick() {
  const FrameForm& form = currentGame->form;
  const DWORD now = timeGetTime();

  if (now - lastPingTime >= form.pingInterval) {
    lastPingTime = now;
    if (appActive && form.musicFile) midiPlayer.KeepPlaying(mainWindow, form.musicFile);
    CMainClientLink* link = ClientLink();
    const LRESULT answer =
        link ? SendMessage(link->mainClientWindow, link->singleMessageId, SINGLE_PING, 0) : 0;
    if (answer != PING_REPLY) {
      MessageBox(mainWindow, "Connection with mainclient is lost", form.lostBoxTitle,
                 form.lostBoxFlags);
      running = 0;
    }
  }

  const bool tick = form.readTickFlag && CMMTimer::GetTick();
  if (now - lastFrameTime < kFramePeriod && !tick) {
    CMMTimer::ClearTick();
    return;
  }

  // Up to 40 ms of lateness is carried into the next deadline so the frame
  // count catches up; more means the program was held up.
  int32_t lateness = static_cast<int32_t>(now - lastFrameTime - kFramePeriod);
  if (lateness < 0) {
    lateness = 0;
  } else if (lateness > kMaxCarriedLateness) {
    lateness = form.cutLatenessTo40 ? kMaxCarriedLateness : 0;
  }
  lastFrameTime = tick ? now + 4 : now - static_cast<DWORD>(lateness);

  FrameStep();
  CMMTimer::ClearTick();
}

void FrameStep() {
  if (running == 1) {
    const int result = currentGame->clientProtocol(clientState, &clientComm, kUser);
    const bool replaying = packetPlaybackServer.IsActive();
    if (replaying) {
      ServerPlaybackStep(&serverComm, serverState, currentGame->serverLayout, kUser);
    } else {
      currentGame->serverProtocol(serverState, &serverComm, kUser);
    }
    SendCheckpointAfterServerStep(&serverComm, serverState, currentGame->serverLayout,
                                  currentGame->serverCode, replaying);
    if (btnPlaybackClient.IsRestoreDone()) EndRestoreMode();
    if (result < 0) DestroyWindow(mainWindow);
  }
  StatusHoverTimeout();
  screenBuffer.Flush(windowDC, drawOriginX, drawOriginY, 0);
}

int ShellWindowDuties(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (!running) return 0;

  if (message == WM_COPYDATA) {
    const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!block) return 0;
    if (block->dwData != COPYDATA_CLIENT && block->dwData != COPYDATA_SERVER &&
        block->dwData != COPYDATA_PLAYER_RECORD) {
      return 0;
    }
    *result = 0;
    if (!FromMainClient()) return 1;
    const char* text = block->lpData ? static_cast<const char*>(block->lpData) : "";
    const size_t size = block->lpData ? block->cbData : 0;
    if (block->dwData == COPYDATA_CLIENT) {
      *result = clientComm.ReceiveText(text, size);
    } else if (block->dwData == COPYDATA_SERVER) {
      *result = serverComm.ReceiveText(text, size);
    } else if (playerRecord.FromBytes(text, size)) {
      // A block shorter than a record is ignored and answered 0.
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
    if (wParam == SINGLE_SEND_PLAYER_RECORD && FromMainClient()) {
      playerRecord.SetBalance(accountBalance);
      if (CMainClientLink* link = ServerLink()) link->SendPlayerRecord(playerRecord);
    }
  }
  return 0;
}

void ShellActivateApp(WPARAM active) {
  appActive = active ? 1 : 0;
  midiPlayer.Pause(mainWindow, active ? 0 : 1);
}
