// For tests of the restore: a small game run through the real frame step
// beside an in-process main client that relays its texts and keeps them.
// A round: "BEGINPLAY", one chip, "ROLL" (the server rolls), "ENDPLAY". The
// client carries its last bet through a restore as the pseudo press 10001.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform_test_support.h"
#include "shell/comm/channels_test_support.h"
#include "shell/ui/button_table.h"
#include "shell/comm/comm.h"
#include "shell/frame/frame.h"
#include "shell/frame/game_window.h"
#include "shell/comm/main_client_link.h"
#include "shell/frame/options.h"
#include "shell/restore/playback.h"
#include "shell/restore/playback_test_support.h"
#include "shell/record/record_file.h"
#include "shell/restore/restore.h"
#include "shell/restore/restore_window.h"
#include "shell/audio/sound_play.h"

namespace restore_test {

enum : int { kChip = 1, kRoll = 2, kButtons = 3 };
constexpr int32_t kLastBetButton = 10001;

enum ClientState : int32_t {
  // clang-format off
  kSendInit, kWaitInit, kSendBegin, kWaitBegin, kBetting, kWaitRoll, kSendEnd, kWaitEnd, kDone,
  // clang-format on
};

struct ClientRecord {
  int32_t state = kSendInit;
  int32_t step = 0;
  int32_t chips = 0;
  int32_t rollRequest = 0;
  int32_t lastBet = 0;
  int32_t dice = 0;
  int32_t rounds = 0;
  bool sending = false;
};

struct ServerRecord {
  int32_t state;
  char gameName[16];
  int32_t rolls;
  int32_t dice;
};

inline ClientRecord client;
inline ButtonEntry buttons[kButtons];
inline int forfeits = 0;

inline void Forfeit(uint8_t*, int) { ++forfeits; }

inline const ServerRecordLayout kLayout = {
    sizeof(ServerRecord), 0, 4, "RTDATA", nullptr, nullptr, Forfeit};

// Sends a message with one command (and one tag); 1 once the link took it.
inline int SendCommand(CComm* channel, const char* command, const char* tag = nullptr,
                       const char* value = nullptr) {
  if (!client.sending) {
    if (!channel->BeginMessage()) return 0;
    channel->AddCommand(command);
    if (tag) {
      channel->AddTag(tag);
      channel->SetTagValue(value);
    }
    client.sending = true;
  }
  if (!channel->Send()) return 0;
  client.sending = false;
  return 1;
}

// 1 when the "ok" answer arrived (its tag, when asked, in *value), -1 for
// another message, 0 while none is there.
inline int ReadAnswer(CComm* channel, const char* command, const char* tag = nullptr,
                      int32_t* value = nullptr) {
  if (!channel->HasMessage()) return 0;
  channel->StartReading();
  bool ok = channel->IsCommand(command) && channel->IsAnswer("ok");
  if (ok && tag) {
    ok = channel->FindTag(tag);
    if (ok) *value = std::atoi(channel->GetTagValue());
  }
  channel->DoneReading();
  return ok ? 1 : -1;
}

inline int ClientStep(void*, CComm* channel, int) {
  channel->RetryWakeUp();
  btnPlaybackClient.ReplayButtons(client.step);
  const int32_t before = client.state;
  int r = 0;
  switch (client.state) {
    case kSendInit:
      if (SendCommand(channel, "CLIENTINIT")) client.state = kWaitInit;
      break;
    case kWaitInit:
      r = ReadAnswer(channel, "CLIENTINITANSWER");
      if (r) client.state = r > 0 ? kSendBegin : kDone;
      break;
    case kSendBegin:
      client.step = 0;
      if (SendCommand(channel, "BEGINPLAY")) client.state = kWaitBegin;
      break;
    case kWaitBegin:
      r = ReadAnswer(channel, "BEGINPLAYANSWER");
      if (r < 0) client.state = kDone;
      if (r > 0) {
        if (const int32_t logged = btnPlaybackClient.TakeLoggedStep(kLastBetButton)) {
          client.lastBet = logged - 10000;
        }
        btnLogClient.Add(kLastBetButton, 10000 + client.lastBet);
        buttons[kChip].enabled = 1;
        client.state = kBetting;
      }
      break;
    case kBetting:
      if (client.rollRequest && SendCommand(channel, "ROLL")) {
        client.rollRequest = 0;
        buttons[kChip].enabled = buttons[kRoll].enabled = 0;
        client.state = kWaitRoll;
      }
      break;
    case kWaitRoll:
      r = ReadAnswer(channel, "ROLLANSWER", "DICE", &client.dice);
      if (r) client.state = r > 0 ? kSendEnd : kDone;
      break;
    case kSendEnd:
      if (SendCommand(channel, "ENDPLAY")) client.state = kWaitEnd;
      break;
    case kWaitEnd:
      r = ReadAnswer(channel, "ENDPLAYANSWER");
      if (r > 0) ++client.rounds;
      if (r) client.state = kDone;
      break;
    default: break;
  }
  if (client.state != before) ++client.step;
  return 0;
}

// Releases of a chip and the roll button, logged for the replay.
inline void InputHandler(int, int, int, int, int id) {
  if (!IsButtonEnabled(id)) return;
  btnLogClient.Add(id, client.step);
  if (id == kChip) {
    ++client.chips;
    buttons[kRoll].enabled = 1;
  } else if (id == kRoll) {
    client.rollRequest = 1;
  }
}

inline int ServerStep(uint8_t* raw, CComm* channel, int) {
  auto* s = reinterpret_cast<ServerRecord*>(raw);
  channel->RetryWakeUp();
  if (channel->sendAllocated != SEND_FREE) {
    channel->Send();
    return 0;
  }
  if (!channel->HasMessage()) return 0;
  channel->StartReading();
  channel->FindTag("command");
  const std::string command = channel->HasTag() ? channel->GetTagValue() : "";
  channel->DoneReading();
  if (command == "BEGINPLAY") ResetRecorders();
  channel->BeginMessage();
  channel->AddCommand((command + "ANSWER").c_str());
  // A server that never saw "CLIENTINIT" refuses the round's requests.
  const bool ok = command == "CLIENTINIT" || s->state == 1;
  channel->AddAnswer(ok ? "ok" : "fail");
  if (command == "CLIENTINIT") s->state = 1;
  if (ok && command == "ROLL") {
    ++s->rolls;
    s->dice = 2 + (s->rolls * 5) % 11;
    channel->AddTag("DICE");
    channel->SetTagValue(std::to_string(s->dice).c_str());
  }
  channel->Send();
  return 0;
}

// The main client in this process: relays each text to the other side of
// the game's window and keeps what was taken, in order (1 client, 2 server).
struct Relay {
  HWND game = 0;
  std::vector<std::pair<int, std::string>> taken;
};
inline Relay relay;

inline LRESULT MainClientProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == RegisterWindowMessage(kSingleMessageText))
    return wParam == SINGLE_PING ? PING_REPLY : 1;
  if (message != WM_COPYDATA) return DefWindowProc(window, message, wParam, lParam);
  const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  if (block->dwData != COPYDATA_CLIENT && block->dwData != COPYDATA_SERVER) return 1;
  const int kind = static_cast<int>(block->dwData);
  // clang-format off
  COPYDATASTRUCT out = {kind == 1 ? COPYDATA_SERVER : COPYDATA_CLIENT, block->cbData, block->lpData};
  const LRESULT answer = SendMessage(relay.game, WM_COPYDATA, window, reinterpret_cast<LPARAM>(&out));
  if (answer) relay.taken.emplace_back(kind, std::string(static_cast<const char*>(block->lpData), block->cbData - 1));
  // clang-format on
  return answer;
}

inline LRESULT GameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ShellWindowDuties(window, message, wParam, lParam, &result)) return result;
  return DefWindowProc(window, message, wParam, lParam);
}

inline int voiceSamples = 1;

// The game's frame in a fresh runtime folder, working in <root>/games/rt so
// that "..\..\Casino.cfg" lands in the tree.
class RestoreGameTest : public ::testing::Test {
 protected:
  RestoreGameTest() : folder("games/rt") {}

  void SetUp() override {
    platform::UseFreshRuntimeDir();
    platform::ClearRecordedBoxes();
    game = {.title = "Restore Test",
            .className = "RestoreTestGame",
            .serverCode = "RT",
            .serverLayout = kLayout,
            .frame = {.lostBoxFlags = 0, .connectBoxFlags = 0},
            .clientProtocol = ClientStep,
            .serverProtocol = ServerStep,
            .windowProcedure = GameProc};
    game.setup.optionsFile = "RT.cfg";
    game.setup.options = options;
    game.setup.optionsSize = sizeof options;
    ProgramFrame().game = &game;
    voiceOption = VoiceOption{[] { return voiceSamples; },
                              [](int on) {
                                voiceSamples = on;
                                options[0] = static_cast<uint8_t>(on);
                              }};
    casinoCfg = CasinoCfg{};
    heldPlayerOptions = HeldPlayerOptions{};
    restoreMode = 0;
    forfeits = 0;

    WNDCLASS mainClass = {0, MainClientProc, nullptr, mainClientClassName()};
    RegisterClass(&mainClass);
    mainClient = CreateWindow(mainClientClassName(), "main", 0, 0, 0, 1, 1, 0, nullptr, nullptr);
    WNDCLASS gameClass = {0, GameProc, nullptr, game.className};
    RegisterClass(&gameClass);
    ProgramFrame().mainWindow =
        CreateWindow(game.className, game.title, 0, 0, 0, 640, 480, 0, nullptr, nullptr);
    relay = Relay{};
    relay.game = ProgramFrame().mainWindow;
    StartProcess(false);
  }

  void TearDown() override {
    ServerDelete(ProgramFrame().serverState);
    ProgramFrame().serverState = nullptr;
    buttonForm = ButtonTableForm{};
    voiceOption = VoiceOption{};
    heldPlayerOptions = HeldPlayerOptions{};
    DestroyRestoreWindow();
    restoreMode = 0;
    ProgramFrame().running = 0;
    ProgramFrame().game = nullptr;
    playback_test::ResetPlaybackObjects();
  }

  // What a start of the program sets up: both channels with their links and
  // hooks, fresh records and playback objects, restore mode when hidden,
  // and the server's start (which looks for a saved round). ServerStart's
  // result.
  int StartProcess(bool hidden) {
    playback_test::ResetPlaybackObjects();
    client = ClientRecord{};
    for (ButtonEntry& b : buttons) b = ButtonEntry{kButtonHotSpot, 0, 0, {}, 10, 10, 0, 0, 0};
    buttonForm = ButtonTableForm{};
    buttonForm.table = buttons;
    buttonForm.size = kButtons;
    buttonForm.inputHandler = InputHandler;
    buttonForm.inputBlocked = [] { return btnPlaybackClient.IsInputBlocked(); };

    ConnectChannelsForTest(mainClient, ProgramFrame().mainWindow);

    ServerDelete(ProgramFrame().serverState);
    ProgramFrame().serverState = ServerInit(kLayout, "RT");
    ProgramFrame().running = 1;
    if (hidden) {
      ShowWindow(ProgramFrame().mainWindow, SW_HIDE);
      BeginRestoreMode();
    } else {
      ShowWindow(ProgramFrame().mainWindow, SW_SHOWNORMAL);
    }
    InstallPlaybackHooks(&serverComm, &clientComm);
    return ServerStart(ProgramFrame().serverState, kLayout, &serverComm, 1);
  }

  // Runs frames until the client is in the state (true) or frames run out.
  bool RunUntil(int32_t state, int frames = 400) {
    for (int i = 0; i < frames; ++i) {
      if (client.state == state) return true;
      FrameStep(ProgramFrame());
    }
    return client.state == state;
  }

  const ServerRecord& Server() const {
    return *reinterpret_cast<const ServerRecord*>(ProgramFrame().serverState);
  }

  platform::ScopedWorkingFolder folder;
  GameDescriptor game{};
  HWND mainClient = 0;
  static inline uint8_t options[4] = {1, 0, 1, 0};
};

}  // namespace restore_test
