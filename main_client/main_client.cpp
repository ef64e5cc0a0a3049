// The main client's window procedure and loop.
#include "main_client/main_client.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "main_client/relay_queue.h"
#include "main_client/round_tracker.h"
#include "main_client/saved_round.h"
#include "main_client/script_runner.h"
#include "main_client/traffic_log.h"
#include "main_client/wallet.h"
#include "shell/restore/checkpoint.h"
#include "shell/comm/main_client_link.h"
#include "shell/account/player_record.h"
#include "shell/record/record_file.h"
#include "shell/comm/tag_list.h"

namespace {

constexpr DWORD kLongestWaitMs = 20;    // the loop looks at the game this often
constexpr DWORD kProcessCheckMs = 100;  // attach mode: is the game's process alive
constexpr DWORD kReapAfterKillMs = 2000;
// A game that dies in the middle of its round is started again to restore
// it at most this often before a round is played to its end.
constexpr int kMaxRestarts = 3;

class MainClient final : public ScriptHost {
 public:
  explicit MainClient(const MainClientConfig& settings) : config(settings) {}
  int Run(std::string* failure);
  void Close();

  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  // ScriptHost
  HWND GameWindow() override { return gameWindow; }
  bool PostToGame(UINT message, WPARAM wParam, LPARAM lParam) override {
    return gameWindow && PostMessage(gameWindow, message, wParam, lParam) == 1;
  }
  std::string ReadRecord() override;
  bool KillGame() override {
    if (!spawned || gamePid <= 0) return false;
    platform::KillProcess(gamePid);
    return true;
  }

 private:
  bool Setup(std::string* failure);
  bool Spawn(const std::vector<std::string>& args, std::string* failure);
  // After the game died (exit status not 0): 1 when its round was saved and
  // the game started again to restore it; 0 when there was no round to
  // restore; -1 when restoring failed (*failure says why).
  int RestoreAfterDeath(int status, std::string* failure);
  bool FromGame() const {
    return gamePid > 0 && GetMessageSenderProcessId() == static_cast<uint32_t>(gamePid);
  }
  LRESULT OnCopyData(const COPYDATASTRUCT* block);
  LRESULT OnSingleMessage(WPARAM wParam, LPARAM lParam);
  void SendPlayerRecord();
  bool Offer(Direction direction, const std::vector<uint8_t>& text);
  void StoreBalance(double balance);
  // Ends the game and reports why the run failed.
  int GiveUp(const std::string& reason, std::string* failure);
  // The game's process ended with this status.
  int Finish(int status, std::string* failure);
  DWORD Elapsed() const { return timeGetTime() - startTime; }

  const MainClientConfig& config;
  HWND window = 0;
  HWND gameWindow = 0;
  int gamePid = 0;
  bool spawned = false;
  UINT singleMessageId = 0;
  UINT wakeUpMessageId = 0;
  DWORD startTime = 0;
  DWORD spawnTime = 0;  // the game's current process was started
  Wallet wallet;
  bool walletWriteFailed = false;
  bool wantPlayerRecord = false;
  RelayQueues relay;
  RoundTracker rounds;
  TrafficLog traffic;
  std::unique_ptr<ScriptRunner> runner;
};

MainClient* activeClient = nullptr;

LRESULT MainClientWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (activeClient) return activeClient->WindowProc(hwnd, message, wParam, lParam);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// A relayed block's text, up to its NUL.
std::string TextOf(const void* data, size_t size) {
  const char* chars = static_cast<const char*>(data);
  return chars ? std::string(chars, strnlen(chars, size)) : std::string();
}

// The "command" of a relayed text, upper-cased; "" when it has none.
std::string CommandOf(const std::vector<uint8_t>& text) {
  CTagList tags;
  tags.ParseBounded(reinterpret_cast<const char*>(text.data()), text.size());
  const char* command = tags.GetValue("command");
  std::string upper = command ? command : "";
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace

LRESULT MainClient::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    return FromGame() ? OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam)) : 0;
  }
  if (message == singleMessageId && singleMessageId != 0) {
    return FromGame() ? OnSingleMessage(wParam, lParam) : 0;
  }
  if (message == wakeUpMessageId && wakeUpMessageId != 0) {
    relay.WakeUp();  // only a prompt to look at the queues again
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT MainClient::OnCopyData(const COPYDATASTRUCT* block) {
  if (!block || (block->cbData > 0 && !block->lpData)) return 0;
  switch (block->dwData) {
    case COPYDATA_CLIENT:
      return relay.Push(Direction::ClientToServer, block->lpData, block->cbData) ? 1 : 0;
    case COPYDATA_SERVER:
      if (!relay.Push(Direction::ServerToClient, block->lpData, block->cbData)) return 0;
      rounds.ServerTextSent(TextOf(block->lpData, block->cbData));
      return 1;
    case COPYDATA_CHECKPOINT: {
      Checkpoint checkpoint;
      std::string error;
      if (!DecodeCheckpoint(block->lpData, block->cbData, &checkpoint, &error)) return 0;
      return rounds.KeepCheckpoint(checkpoint) ? 1 : 0;
    }
    case COPYDATA_PLAYER_RECORD: {
      CPlayerRecord record;
      if (!TakePlayerRecord(block->lpData, block->cbData, &record)) return 0;
      StoreBalance(record.GetBalance());
      return 1;
    }
    default:
      return 0;
  }
}

LRESULT MainClient::OnSingleMessage(WPARAM wParam, LPARAM lParam) {
  switch (wParam) {
    case SINGLE_ANNOUNCE: {
      const HWND announced = static_cast<HWND>(lParam);
      if (GetWindowProcessId(announced) != static_cast<uint32_t>(gamePid)) return 0;
      gameWindow = announced;
      // The game takes the record while it waits for this answer, so its
      // balance is the wallet's before its server side starts.
      SendPlayerRecord();
      return 1;
    }
    case SINGLE_PING:
      return PING_REPLY;
    case SINGLE_ACTIVATE:
      return lParam == kActivateLParam ? 1 : 0;
    default:
      return 0;
  }
}

void MainClient::SendPlayerRecord() {
  CPlayerRecord record;
  record.SetName(wallet.name.c_str());
  record.SetStatus(wallet.status.c_str());
  record.SetBalance(wallet.balance);
  uint8_t bytes[kPlayerRecordSize];
  record.ToBytes(bytes);
  COPYDATASTRUCT block = {COPYDATA_PLAYER_RECORD, static_cast<uint32_t>(kPlayerRecordSize), bytes};
  SendMessage(gameWindow, WM_COPYDATA, static_cast<WPARAM>(window),
              reinterpret_cast<LPARAM>(&block));
}

void MainClient::StoreBalance(double balance) {
  wallet.balance = balance;
  if (!SaveWallet(config.walletPath, wallet)) walletWriteFailed = true;
}

bool MainClient::Offer(Direction direction, const std::vector<uint8_t>& text) {
  // A text from the client side goes to the server side, and back.
  const uint64_t kind = direction == Direction::ClientToServer ? COPYDATA_SERVER : COPYDATA_CLIENT;
  COPYDATASTRUCT block = {kind, static_cast<uint32_t>(text.size()), text.data()};
  const bool taken = SendMessage(gameWindow, WM_COPYDATA, static_cast<WPARAM>(window),
                                 reinterpret_cast<LPARAM>(&block)) != 0;
  traffic.Write(Elapsed(), direction, taken, text.data(), text.size());
  if (!taken) return false;

  if (direction == Direction::ClientToServer) {
    rounds.ClientTextTaken(TextOf(text.data(), text.size()));
  } else {
    rounds.ServerTextTaken(TextOf(text.data(), text.size()));
  }
  const std::string command = CommandOf(text);
  if (runner) runner->NoteTaken(command);
  if (direction == Direction::ServerToClient &&
      (command == "ENDPLAYANSWER" || command == "CLIENTEXITANSWER")) {
    wantPlayerRecord = true;  // the round's balance, asked for from the loop
  }
  return true;
}

std::string MainClient::ReadRecord() {
  std::string contents;
  if (config.recordPath.empty() || !platform::ReadWholeFile(config.recordPath, &contents))
    return "";
  return contents.size() >= config.recordStart ? contents.substr(config.recordStart) : contents;
}

bool MainClient::Setup(std::string* failure) {
  std::string reason;
  if (!LoadWallet(config.walletPath, &wallet, &reason)) {
    *failure = reason;
    return false;
  }
  if (!config.trafficPath.empty() && !traffic.Open(config.trafficPath)) {
    *failure = "cannot write the traffic file " + config.trafficPath;
    return false;
  }
  std::string runtimeError;
  if (platform::RuntimeDir(&runtimeError).empty()) {
    *failure = "no runtime directory: " + runtimeError;
    return false;
  }
  if (FindWindow(mainClientClassName(), nullptr)) {
    *failure = "another main client is running";
    return false;
  }

  singleMessageId = RegisterWindowMessage(kSingleMessageText);
  RegisterWindowMessage(kCommunicationMessageText);
  wakeUpMessageId = RegisterWindowMessage(kWakeUpMessageText);
  if (!singleMessageId || !wakeUpMessageId) {
    *failure = "cannot register the window messages";
    return false;
  }
  WNDCLASS windowClass = {};
  windowClass.lpfnWndProc = MainClientWndProc;
  windowClass.lpszClassName = mainClientClassName();
  RegisterClass(&windowClass);  // 0 when an earlier run in this process registered it
  window = CreateWindow(mainClientClassName(), "Casino", 0, 0, 0, 0, 0, 0, nullptr, nullptr);
  if (!window) {
    *failure = "cannot create the main client window";
    return false;
  }

  startTime = timeGetTime();
  if (config.hasScript) runner = std::make_unique<ScriptRunner>(config.script, this, startTime);

  spawnTime = startTime;
  if (config.attachPid > 0) {
    gamePid = config.attachPid;
    return true;
  }
  return Spawn(config.args, failure);
}

bool MainClient::Spawn(const std::vector<std::string>& args, std::string* failure) {
  std::string spawnError;
  const int pid = platform::SpawnProcess(config.program, args, config.workDir, config.env,
                                         &spawnError);
  if (pid <= 0) {
    *failure = "cannot start " + config.program + ": " + spawnError;
    return false;
  }
  gamePid = pid;
  spawned = true;
  spawnTime = timeGetTime();
  return true;
}

int MainClient::RestoreAfterDeath(int status, std::string* failure) {
  SavedRound round;
  if (!spawned || !rounds.RoundToSave(&round)) return 0;
  const std::string path = config.workDir + "/db_savef";
  if (!WriteDbFile(path, SavedRoundImage(round))) {
    *failure = "the game died in the middle of a round and " + path + " could not be written";
    return -1;
  }
  StoreBalance(round.checkpoint.balance);
  if (rounds.Restarts() >= kMaxRestarts) {
    *failure = "the game died in the middle of its round again after " +
               std::to_string(kMaxRestarts) +
               " restarts; gave up restoring it (the round stays saved in " + path + ")";
    return -1;
  }
  std::fprintf(stderr,
               "casino: the game ended in the middle of a round (status %d); "
               "restarting it to restore the round\n",
               status);
  relay.Clear();
  gameWindow = 0;
  wantPlayerRecord = false;
  if (!Spawn({"--hidden"}, failure)) return -1;
  rounds.Restarted();
  return 1;
}

int MainClient::GiveUp(const std::string& reason, std::string* failure) {
  if (spawned) {
    platform::KillProcess(gamePid);
    int status = 0;
    const DWORD killedAt = timeGetTime();
    while (!platform::PollProcess(gamePid, &status) &&
           timeGetTime() - killedAt < kReapAfterKillMs) {
      Sleep(5);
    }
  }
  *failure = reason;
  return kMainClientFailed;
}

int MainClient::Finish(int status, std::string* failure) {
  if (walletWriteFailed) {
    *failure = "could not write the wallet " + config.walletPath;
    return kMainClientFailed;
  }
  if (!gameWindow) {
    *failure = "the game ended (status " + std::to_string(status) + ") without announcing itself";
    return kMainClientFailed;
  }
  if (status != 0) {
    *failure = "the game exited with status " + std::to_string(status);
    return kMainClientFailed;
  }
  if (runner && runner->Advance(timeGetTime()) != ScriptRunner::Status::Done) {
    *failure =
        runner->CurrentStatus() == ScriptRunner::Status::Failed
            ? "script " + runner->Failure()
            : "the game ended before the script completed (at " + runner->CurrentStepText() + ")";
    return kMainClientFailed;
  }
  return 0;
}

int MainClient::Run(std::string* failure) {
  if (!Setup(failure)) return kMainClientFailed;
  const RelayQueues::Offer offer = [this](Direction direction, const std::vector<uint8_t>& text) {
    return Offer(direction, text);
  };
  DWORD lastProcessCheck = startTime;
  for (;;) {
    MSG message;
    while (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) continue;  // nothing of ours quits: the game decides
      TranslateMessage(&message);
      DispatchMessage(&message);
    }

    DWORD now = timeGetTime();
    if (gameWindow) relay.Deliver(now, offer);
    if (wantPlayerRecord && gameWindow) {
      wantPlayerRecord = false;
      // The game answers with its record (kind 3) while this send waits.
      SendMessage(gameWindow, singleMessageId, SINGLE_SEND_PLAYER_RECORD, 0);
    }
    now = timeGetTime();
    if (runner && runner->Advance(now) == ScriptRunner::Status::Failed) {
      return GiveUp("script " + runner->Failure(), failure);
    }

    if (spawned) {
      int status = 0;
      if (platform::PollProcess(gamePid, &status)) {
        const int restored = status != 0 ? RestoreAfterDeath(status, failure) : 0;
        if (restored < 0) return kMainClientFailed;
        if (restored == 0) return Finish(status, failure);
        continue;
      }
    } else if (now - lastProcessCheck >= kProcessCheckMs) {
      lastProcessCheck = now;
      if (!platform::ProcessExists(gamePid)) return Finish(0, failure);
    }
    if (!gameWindow && now - spawnTime >= config.announceTimeoutMs) {
      return GiveUp("the game did not announce itself within " +
                        std::to_string(config.announceTimeoutMs / 1000) + " s",
                    failure);
    }

    DWORD wait = kLongestWaitMs;
    if (gameWindow) wait = std::min(wait, relay.WaitHint(now));
    if (runner) wait = std::min(wait, runner->WaitHint(now));
    if (wait > 0) WaitMessageTimeout(wait);
  }
}

void MainClient::Close() {
  if (window) DestroyWindow(window);
  window = 0;
}

int RunMainClient(const MainClientConfig& config, std::string* failure) {
  MainClient client(config);
  activeClient = &client;
  const int result = client.Run(failure);
  client.Close();
  activeClient = nullptr;
  return result;
}
