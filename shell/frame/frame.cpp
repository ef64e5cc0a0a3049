// WinMain, the message loop, the idle tick with its frame pacing and one
// frame, in the forms the game's descriptor chooses.
#include "shell/frame/frame.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "shell/frame/app_setup.h"
#include "shell/restore/checkpoint.h"
#include "shell/comm/comm.h"
#include "shell/comm/main_client_link.h"
#include "shell/audio/midi_player.h"
#include "shell/audio/sound_play.h"
#include "shell/frame/game_window.h"
#include "shell/frame/online_help.h"
#include "shell/frame/outside_end.h"
#include "shell/restore/playback.h"
#include "shell/restore/restore.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/ui/status_line.h"

namespace {

constexpr DWORD kFramePeriod = 20;
constexpr int32_t kMaxCarriedLateness = 40;
constexpr int kUser = 1;

CMainClientLink* ClientLink() { return static_cast<CMainClientLink*>(clientComm.GetLink()); }

void ShowFatalText() {
  if (fatalText[0]) MessageBox(0, fatalText, currentGame->title, MB_ICONHAND | MB_SETFOREGROUND);
}

}  // namespace

void ApplyGameDescriptor(const GameDescriptor& game) {
  currentGame = &game;
  statusForm = game.statusLine;
  statusForm.font = nullptr;
  if (game.statusFont) {
    std::copy(game.statusFont, game.statusFont + kFontTableSize, statusFontTable);
    statusForm.font = statusFontTable;
  }
  voiceOption = game.voice;
  helpForm = game.help;
  if (game.installButtons) game.installButtons();
  if (game.installKits) game.installKits();
}

void StartServerSide(const GameDescriptor& game, HWND mainClientWindow) {
  serverComm.Init("serverout.log", "serverin.log");
  auto* serverLink = new CMainClientLink();
  serverLink->Reset();
  serverLink->RegisterMessages(2);
  serverComm.AttachLink(serverLink);
  serverLink->Attach(mainClientWindow, mainWindow);

  running = 1;
  // A game without saved rounds carries no playback.
  if (game.serverLayout.recordKey) InstallPlaybackHooks(&serverComm, &clientComm);
  if (game.frame.startOrder == StartOrder::kEditionB) {
    clientComm.SetActivityHook(game.frame.clientActivityHook);
  }
  ServerStart(serverState, game.serverLayout, &serverComm, kUser);
}

int WinMain(const GameDescriptor& game, HINSTANCE instance, const char* commandLine,
            int showCommand) {
  ApplyGameDescriptor(game);
  fatalText[0] = '\0';
  appInstance = instance;
  SetCursor(LoadCursor(nullptr, IDC_WAIT));
  CatchTerminationRequests();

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
    MessageBox(mainWindow, error, "FATAL ERROR", game.frame.connectBoxFlags);
    game.deleteClientState(clientState);
    clientState = nullptr;
    return 0;
  }
  EndWithMainClient(clientLink->mainClientWindow);

  serverState = ServerInit(game.serverLayout, game.serverCode);
  if (!serverState) {
    game.deleteClientState(clientState);
    clientState = nullptr;
    return 0;
  }

  StartServerSide(game, clientLink->mainClientWindow);

  const int result = MainLoop();

  ServerDelete(serverState);
  serverState = nullptr;
  game.deleteClientState(clientState);
  clientState = nullptr;
  return result;
}

int GameMain(const GameDescriptor& game, int argc, char** argv) {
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
// or the next frame is due, so an idle table does not hold a processor. Each
// wake-up costs about as much as presenting a frame, so the loop sleeps once
// per frame. The frame timer's tick ends no wait: while it runs the wait is
// a few milliseconds at the most, so its tick is still seen early.
constexpr DWORD kLongestWaitWithTimer = 4;

void WaitForNextFrame() {
  const DWORD since = timeGetTime() - lastFrameTime;
  if (since >= kFramePeriod) return;
  const DWORD untilDue = kFramePeriod - since;
  WaitMessageTimeout(frameTimer.Running() ? std::min(untilDue, kLongestWaitWithTimer) : untilDue);
}

}  // namespace

int MainLoop() {
  MSG message = {};
  if (currentGame->frame.loopStart) currentGame->frame.loopStart();
  for (;;) {
    EndOnTerminationRequest();
    if (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) break;
      if (!TranslateAccelerator(mainWindow, accelTable, &message)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
      }
    } else if (appActive) {
      IdleTick();
      if (currentGame->frame.sleepAfterIdleTick) Sleep(currentGame->frame.sleepAfterIdleTick);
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
  const FrameForm& form = currentGame->frame;
  const DWORD now = timeGetTime();

  if (now - lastPingTime >= form.checkInterval) {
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
  // count catches up; more means the program was held up: the reference form
  // starts a fresh period, the edition-B form carries 40 ms of it.
  int32_t lateness = static_cast<int32_t>(now - lastFrameTime - kFramePeriod);
  if (lateness < 0) {
    lateness = 0;
  } else if (lateness > kMaxCarriedLateness) {
    lateness = form.lateFrames == LateFrames::kCutTo40 ? kMaxCarriedLateness : 0;
  }
  lastFrameTime = tick ? now + 4 : now - static_cast<DWORD>(lateness);

  FrameStep();
  CMMTimer::ClearTick();
}

void FrameStep() {
  if (running == 1) {
    const int result = currentGame->clientProtocol(clientState, &clientComm, kUser);
    const FrameForm& form = currentGame->frame;
    const bool replaying = packetPlaybackServer.IsActive();
    int serverResult = 0;
    if (replaying) {
      ServerPlaybackStep(&serverComm, serverState, currentGame->serverLayout, kUser);
    } else {
      serverResult = currentGame->serverProtocol(serverState, &serverComm, kUser);
    }
    SendCheckpointAfterServerStep(&serverComm, serverState, currentGame->serverLayout,
                                  currentGame->serverCode, replaying);
    if (btnPlaybackClient.IsRestoreDone()) EndRestoreMode();
    if (serverResult == -2 && form.serverFailureText) {
      MessageBox(mainWindow, form.serverFailureText, form.serverFailureTitle, MB_OK);
    }
    if (result < 0) DestroyWindow(mainWindow);
  }
  StatusHoverTimeout();
  if (currentGame->frame.everyFrame) currentGame->frame.everyFrame();
  screenBuffer.Flush(windowDC, drawOriginX, drawOriginY, 0);
}

