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

void ShowFatalText(const FrameState& frame) {
  if (frame.fatalText[0]) {
    MessageBox(0, frame.fatalText, frame.game->title, frame.game->frame.fatalBoxFlags);
  }
}

void DeleteClientState(FrameState& frame) {
  frame.game->deleteClientState(frame.clientState);
  frame.clientState = nullptr;
}

}  // namespace

void ApplyGameDescriptor(FrameState& frame, const GameDescriptor& game) {
  frame.game = &game;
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

void StartServerSide(FrameState& frame, HWND mainClientWindow) {
  const GameDescriptor& game = *frame.game;
  serverComm.Init("serverout.log", "serverin.log");
  auto* serverLink = new CMainClientLink();
  serverLink->Reset();
  serverLink->RegisterMessages(2);
  serverComm.AttachLink(serverLink);
  serverLink->Attach(mainClientWindow, frame.mainWindow);

  frame.running = 1;
  // A game without saved rounds carries no playback.
  if (game.serverLayout.recordKey) InstallPlaybackHooks(&serverComm, &clientComm);
  if (game.frame.clientActivityHook) clientComm.SetActivityHook(game.frame.clientActivityHook);
  ServerStart(frame.serverState, game.serverLayout, &serverComm, kUser);
}

int WinMain(FrameState& frame, const GameDescriptor& game, HINSTANCE instance,
            const char* commandLine, int showCommand) {
  const ProgramFrameBinding bound(frame);
  // The accelerator table is the frame's own: every way out of the run frees
  // it, the early ends that skip AppShutdown too.
  struct AcceleratorRelease {
    FrameState& frame;
    ~AcceleratorRelease() {
      if (frame.accelTable) DestroyAcceleratorTable(frame.accelTable);
      frame.accelTable = nullptr;
    }
  } const releaseAccelerators{frame};
  ApplyGameDescriptor(frame, game);
  frame.fatalText[0] = '\0';
  frame.appInstance = instance;
  SetCursor(LoadCursor(nullptr, IDC_WAIT));
  CatchTerminationRequests();

  if (!AppSetup(frame, commandLine, showCommand)) {
    ShowFatalText(frame);
    AppShutdown(frame);
    return 0;
  }
  SetCursor(LoadCursor(nullptr, IDC_ARROW));

  frame.clientState = game.createClientState();
  if (!frame.clientState) return 0;

  clientComm.Init("clientout.log", "clientin.log");
  auto* clientLink = new CMainClientLink();
  clientLink->Reset();
  clientLink->RegisterMessages(1);  // a failure has shown its own box; Connect then fails
  clientComm.AttachLink(clientLink);

  frame.running = 1;
  if (const char* error = clientLink->Connect(frame.mainWindow)) {
    MessageBox(frame.mainWindow, error, "FATAL ERROR", game.frame.connectBoxFlags);
    DeleteClientState(frame);
    return 0;
  }
  EndWithMainClient(frame, clientLink->mainClientWindow);

  frame.serverState = ServerInit(game.serverLayout, game.serverCode);
  if (!frame.serverState) {
    DeleteClientState(frame);
    return 0;
  }

  StartServerSide(frame, clientLink->mainClientWindow);

  const int result = MainLoop(frame);

  ServerDelete(frame.serverState);
  frame.serverState = nullptr;
  DeleteClientState(frame);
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
  FrameState frame;
  return WinMain(frame, game, nullptr, commandLine.c_str(), hidden ? SW_HIDE : SW_SHOWNORMAL);
}

void IdleTickCallback() { IdleTick(ProgramFrame()); }

namespace {

// Between frames the loop would only spin: wait instead until a message comes
// or the next frame is due, so an idle table does not hold a processor. Each
// wake-up costs about as much as presenting a frame, so the loop sleeps once
// per frame. The frame timer's tick ends no wait: while it runs the wait is
// a few milliseconds at the most, so its tick is still seen early.
constexpr DWORD kLongestWaitWithTimer = 4;

void WaitForNextFrame(const FrameState& frame) {
  const DWORD since = timeGetTime() - frame.lastFrameTime;
  if (since >= kFramePeriod) return;
  const DWORD untilDue = kFramePeriod - since;
  WaitMessageTimeout(frameTimer.Running() ? std::min(untilDue, kLongestWaitWithTimer) : untilDue);
}

}  // namespace

int MainLoop(FrameState& frame) {
  MSG message = {};
  if (frame.game->frame.loopStart) frame.game->frame.loopStart();
  for (;;) {
    EndOnTerminationRequest(frame);
    if (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) break;
      if (!TranslateAccelerator(frame.mainWindow, frame.accelTable, &message)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
      }
    } else if (frame.appActive) {
      IdleTick(frame);
      if (frame.game->frame.sleepAfterIdleTick) Sleep(frame.game->frame.sleepAfterIdleTick);
      WaitForNextFrame(frame);
    } else {
      WaitMessage();
    }
    // The main client was lost: end at once, without the shut-down.
    if (frame.running == 0) return 0;
  }
  ShowFatalText(frame);
  AppShutdown(frame);
  return static_cast<int>(message.wParam);
}

void IdleTick(FrameState& frame) {
  const FrameForm& form = frame.game->frame;
  const DWORD now = timeGetTime();

  if (now - frame.lastPingTime >= form.checkInterval) {
    frame.lastPingTime = now;
    if (frame.appActive && form.musicFile) midiPlayer.KeepPlaying(frame.mainWindow, form.musicFile);
    CMainClientLink* link = ClientLink();
    const LRESULT answer =
        link ? SendMessage(link->mainClientWindow, link->singleMessageId, SINGLE_PING, 0) : 0;
    if (answer != PING_REPLY) {
      MessageBox(frame.mainWindow, "Connection with mainclient is lost", form.lostBoxTitle,
                 form.lostBoxFlags);
      frame.running = 0;
    }
  }

  const bool tick = form.readTickFlag && CMMTimer::GetTick();
  if (now - frame.lastFrameTime < kFramePeriod && !tick) {
    CMMTimer::ClearTick();
    return;
  }

  // Up to 40 ms of lateness is carried into the next deadline so the frame
  // count catches up; more means the program was held up: the reference form
  // starts a fresh period, the idle-sleep form carries 40 ms of it.
  int32_t lateness = static_cast<int32_t>(now - frame.lastFrameTime - kFramePeriod);
  if (lateness < 0) {
    lateness = 0;
  } else if (lateness > kMaxCarriedLateness) {
    lateness = form.lateFrames == LateFrames::kCutTo40 ? kMaxCarriedLateness : 0;
  }
  frame.lastFrameTime = tick ? now + 4 : now - static_cast<DWORD>(lateness);

  FrameStep(frame);
  CMMTimer::ClearTick();
}

void FrameStep(FrameState& frame) {
  if (frame.running == 1) {
    const int result = frame.game->clientProtocol(frame.clientState, &clientComm, kUser);
    const FrameForm& form = frame.game->frame;
    const bool replaying = packetPlaybackServer.IsActive();
    int serverResult = 0;
    if (replaying) {
      ServerPlaybackStep(&serverComm, frame.serverState, frame.game->serverLayout, kUser);
    } else {
      serverResult = frame.game->serverProtocol(frame.serverState, &serverComm, kUser);
    }
    SendCheckpointAfterServerStep(&serverComm, frame.serverState, frame.game->serverLayout,
                                  frame.game->serverCode, replaying);
    if (btnPlaybackClient.IsRestoreDone()) EndRestoreMode();
    if (serverResult == -2 && form.serverFailureText) {
      MessageBox(frame.mainWindow, form.serverFailureText, form.serverFailureTitle, MB_OK);
    }
    if (result < 0) DestroyWindow(frame.mainWindow);
  }
  StatusHoverTimeout();
  if (frame.game->frame.everyFrame) frame.game->frame.everyFrame();
  screenBuffer.Flush(frame.windowDC, drawOriginX, drawOriginY, 0);
}
