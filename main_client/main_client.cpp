// The main client's window procedure and loop.
#include "main_client/main_client.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "main_client/relay_queue.h"
#include "main_client/round_file.h"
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
#include "platform/file_lock.h"
#include "platform/signals.h"

namespace {

constexpr DWORD kLongestWaitMs = 20;    // the loop looks at the game this often
constexpr DWORD kProcessCheckMs = 100;  // attach mode: is the game's process alive
constexpr DWORD kReapAfterKillMs = 2000;
// A game that dies in the middle of its round is started again to restore
// it at most this often before a round is played to its end.
constexpr int kMaxRestarts = 3;
// A server text waits this long at most for its checkpoint before it is
// relayed anyway.
constexpr DWORD kCheckpointWaitMs = 2000;
// The game ends this long at most after its exit was answered or it was
// asked to close; then it is killed.
constexpr DWORD kExitBoundMs = 10000;
// After an end signal the game gets this long to close (a game may refuse
// to quit in the middle of a round); then it is killed, its round kept.
constexpr DWORD kSignalCloseMs = 3000;
// A send to the game that took this long went unanswered: the game hangs.
constexpr DWORD kHungAfterMs = kSendTimeoutMs - 250;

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
  void Crash() override { platform::KillProcess(static_cast<int>(GetCurrentProcessId())); }

 private:
  bool Setup(std::string* failure);
  // The locks on the wallet and on the root, held until the process ends.
  bool TakeLocks(std::string* failure);
  // A round in flight left by an earlier run: its db_savef written and its
  // balance booked, so the game started hidden restores it. *resumed says
  // whether there was one.
  bool ResumeRoundInFlight(bool* resumed, std::string* failure);
  // After every change of the round: the round in flight on disk, or, once
  // the round is over, its balance in the wallet and the file removed.
  void KeepRound();
  // A send to the game, noting a game that hangs.
  LRESULT SendToGame(UINT message, WPARAM wParam, LPARAM lParam);
  // Play stops: a file that keeps the money could not be written.
  void StopPlay(const std::string& reason) {
    if (stopReason.empty()) stopReason = reason;
  }
  // Tells the player, ends the game and reports why.
  int EndForStop(std::string* failure);
  // An end signal came: the game is asked to close as its close button does.
  void CloseForSignal(int number);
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
  bool StoreBalance(double balance);
  // Ends the game and reports why the run failed.
  int GiveUp(const std::string& reason, std::string* failure);
  // The game's process ended with this status.
  int Finish(int status, std::string* failure);
  // The turns of Run's loop. Each that can end the run returns true with
  // *result set when it does.
  enum class GameProcess { kRunning, kEnded, kRestarted };
  bool StoppedOrHung(std::string* failure, int* result);
  void CloseOnEndSignal();
  void DispatchWaitingMessages();
  void RelayTurn(const RelayQueues::Offer& offer);
  bool ScriptEndsRun(DWORD now, std::string* failure, int* result);
  GameProcess CheckGameProcess(DWORD now, DWORD* lastProcessCheck, std::string* failure,
                               int* result);
  bool TimedOut(DWORD now, std::string* failure, int* result);
  void WaitForWork(DWORD now);
  std::string RoundKeptNote() const {
    return roundFileHeld ? "; the round in flight is kept for the next start" : "";
  }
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
  platform::FileLock walletLock, rootLock;
  std::string roundPath;
  bool roundFileHeld = false;       // the round-in-flight file is this run's
  std::vector<uint8_t> roundBytes;  // what it holds
  std::string stopReason;           // play stopped: why
  std::string hungReason;           // the game hangs: how it showed
  DWORD heldSince = 0;              // a server text waits for its checkpoint since
  bool holding = false;
  int endSignal = 0;  // the end signal that closes the run
  bool closePosted = false;
  bool exiting = false;    // the game's exit was answered or asked for ...
  DWORD exitingSince = 0;  // ... at this time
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
      if (!rounds.KeepCheckpoint(checkpoint)) return 0;
      KeepRound();
      return 1;
    }
    case COPYDATA_PLAYER_RECORD: {
      CPlayerRecord record;
      if (!TakePlayerRecord(block->lpData, block->cbData, &record)) return 0;
      StoreBalance(record.GetBalance());
      return 1;
    }
    default: return 0;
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
    case SINGLE_PING: return PING_REPLY;
    case SINGLE_ACTIVATE: return lParam == kActivateLParam ? 1 : 0;
    default: return 0;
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
  SendToGame(WM_COPYDATA, static_cast<WPARAM>(window), reinterpret_cast<LPARAM>(&block));
}

bool MainClient::StoreBalance(double balance) {
  wallet.balance = balance;
  if (SaveWallet(config.walletPath, wallet)) return true;
  StopPlay("could not write the wallet " + config.walletPath);
  return false;
}

LRESULT MainClient::SendToGame(UINT message, WPARAM wParam, LPARAM lParam) {
  const DWORD sentAt = timeGetTime();
  const LRESULT result = SendMessage(gameWindow, message, wParam, lParam);
  if (result == 0 && timeGetTime() - sentAt >= kHungAfterMs && hungReason.empty()) {
    hungReason = "the game gave no answer for " + std::to_string(kSendTimeoutMs / 1000) + " s";
  }
  return result;
}

void MainClient::KeepRound() {
  if (!stopReason.empty() || roundPath.empty()) return;
  SavedRound round;
  if (rounds.RoundToSave(&round)) {
    const RoundInFlight kept = {config.game, round};
    std::vector<uint8_t> bytes = EncodeRoundInFlight(kept);
    if (roundFileHeld && bytes == roundBytes) return;
    if (!platform::WriteFileAtomic(roundPath, bytes.data(), bytes.size())) {
      StopPlay("could not write the round in flight " + roundPath);
      return;
    }
    roundFileHeld = true;
    roundBytes = std::move(bytes);
    return;
  }
  if (!roundFileHeld || rounds.InRound() || rounds.Restoring()) return;
  // The round is over: its balance, the checkpoint's after its last answer,
  // goes into the wallet before the file that could restore it goes.
  double balance = 0;
  if (!rounds.CurrentBalance(&balance)) return;
  if (!StoreBalance(balance)) return;
  if (!RemoveRoundFile(roundPath)) {
    StopPlay("could not remove the round in flight " + roundPath);
    return;
  }
  roundFileHeld = false;
  roundBytes.clear();
}

bool MainClient::Offer(Direction direction, const std::vector<uint8_t>& text) {
  // Nothing more goes through once play stopped or the game hangs.
  if (!stopReason.empty() || !hungReason.empty()) return false;
  if (direction == Direction::ServerToClient && rounds.AwaitsCheckpoint()) {
    // The answer reaches the player only once the round it leaves is on
    // disk; a checkpoint that does not come is not waited for without end.
    const DWORD now = timeGetTime();
    if (!holding) {
      holding = true;
      heldSince = now;
    }
    if (now - heldSince < kCheckpointWaitMs) return false;
  }
  holding = false;

  // A text from the client side goes to the server side, and back.
  const uint64_t kind = direction == Direction::ClientToServer ? COPYDATA_SERVER : COPYDATA_CLIENT;
  COPYDATASTRUCT block = {kind, static_cast<uint32_t>(text.size()), text.data()};
  const bool taken =
      SendToGame(WM_COPYDATA, static_cast<WPARAM>(window), reinterpret_cast<LPARAM>(&block)) != 0;
  traffic.Write(Elapsed(), direction, taken, text.data(), text.size());
  if (!taken) return false;

  if (direction == Direction::ClientToServer) {
    rounds.ClientTextTaken(TextOf(text.data(), text.size()));
  } else {
    rounds.ServerTextTaken(TextOf(text.data(), text.size()));
  }
  KeepRound();
  const std::string command = CommandOf(text);
  if (direction == Direction::ServerToClient && !rounds.KeepsCheckpoints() && !rounds.Restoring() &&
      stopReason.empty()) {
    // A game without restore: the balance this answer booked goes into the
    // wallet before anything else is relayed (the game answers with its
    // record, kind 3, while this send waits).
    SendToGame(singleMessageId, SINGLE_SEND_PLAYER_RECORD, 0);
  }
  if (runner) runner->NoteTaken(command);
  if (direction == Direction::ServerToClient &&
      (command == "ENDPLAYANSWER" || command == "CLIENTEXITANSWER")) {
    wantPlayerRecord = true;  // the round's balance, asked for from the loop
  }
  if (direction == Direction::ServerToClient && command == "CLIENTEXITANSWER" && !exiting) {
    exiting = true;  // the game ends now
    exitingSince = timeGetTime();
  }
  return true;
}

std::string MainClient::ReadRecord() {
  std::string contents;
  if (config.recordPath.empty() || !platform::ReadWholeFile(config.recordPath, &contents))
    return "";
  return contents.size() >= config.recordStart ? contents.substr(config.recordStart) : contents;
}

bool MainClient::TakeLocks(std::string* failure) {
  std::string error;
  const std::string walletLockPath = config.walletPath + ".lock";
  switch (platform::TryLockFile(walletLockPath, &walletLock, &error)) {
    case platform::LockResult::Locked: break;
    case platform::LockResult::Busy:
      *failure = "another casino is playing on the wallet " + config.walletPath + " (it holds " +
                 walletLockPath + ")";
      return false;
    case platform::LockResult::Failed:
      *failure = error + " (is the wallet's folder writable?)";
      return false;
  }
  if (config.rootDir.empty()) return true;
  const std::string rootLockPath = config.rootDir + "/casino.lock";
  switch (platform::TryLockFile(rootLockPath, &rootLock, &error)) {
    case platform::LockResult::Locked: return true;
    case platform::LockResult::Busy:
      *failure =
          "another casino is running on " + config.rootDir + " (it holds " + rootLockPath + ")";
      return false;
    case platform::LockResult::Failed: *failure = error; return false;
  }
  return false;
}

bool MainClient::ResumeRoundInFlight(bool* resumed, std::string* failure) {
  *resumed = false;
  RoundInFlight kept;
  std::string error;
  switch (ReadRoundFile(roundPath, &kept, &error)) {
    case RoundFileRead::None: return true;
    case RoundFileRead::Bad:
      *failure = error + "; the round it kept cannot be restored (remove the file to play on)";
      return false;
    case RoundFileRead::Read: break;
  }
  if (kept.game != config.game) {
    *failure = "a round of " + kept.game + " is still in flight (" + roundPath +
               "): start casino with " + kept.game + " to finish it";
    return false;
  }
  if (config.attachPid > 0) {
    *failure =
        "a round is still in flight (" + roundPath + "): start the game with casino to finish it";
    return false;
  }
  const std::string dbPath = config.workDir + "/" + kDbFileName;
  if (!WriteDbFile(dbPath, SavedRoundImage(kept.round))) {
    *failure = "cannot write " + dbPath + " to restore the round in flight";
    return false;
  }
  wallet.balance = kept.round.checkpoint.balance;
  if (!SaveWallet(config.walletPath, wallet)) {
    *failure = "cannot write the wallet " + config.walletPath;
    return false;
  }
  rounds.Resume(kept.round);
  roundFileHeld = true;
  roundBytes = EncodeRoundInFlight(kept);
  *resumed = true;
  std::fprintf(stderr, "casino: restoring the %s round in flight from %s\n", kept.game.c_str(),
               roundPath.c_str());
  return true;
}

bool MainClient::Setup(std::string* failure) {
  std::string reason;
  if (!TakeLocks(failure)) return false;
  if (!LoadWallet(config.walletPath, &wallet, &reason)) {
    *failure = reason;
    return false;
  }
  // A wallet that cannot be written is found now, before any play.
  if (!SaveWallet(config.walletPath, wallet)) {
    *failure = "cannot write the wallet " + config.walletPath + " (is its folder writable?)";
    return false;
  }
  roundPath = RoundFilePathFor(config.walletPath);
  bool resumed = false;
  if (!ResumeRoundInFlight(&resumed, failure)) return false;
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
  return Spawn(resumed ? std::vector<std::string>{"--hidden"} : config.args, failure);
}

bool MainClient::Spawn(const std::vector<std::string>& args, std::string* failure) {
  std::string spawnError;
  const int pid =
      platform::SpawnProcess(config.program, args, config.workDir, config.env, &spawnError);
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
  if (!StoreBalance(round.checkpoint.balance)) {
    *failure = stopReason + " (the round stays saved in " + path + ")";
    return -1;
  }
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
  exiting = false;
  holding = false;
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

int MainClient::EndForStop(std::string* failure) {
  const std::string text = "Play stops: " + stopReason +
                           ".\nThe round in flight is kept and is restored at the next start.";
  MessageBox(0, text.c_str(), "Casino", MB_OK | MB_ICONHAND);
  return GiveUp(stopReason + "; play stopped, the round in flight is kept for the next start",
                failure);
}

void MainClient::CloseForSignal(int number) {
  endSignal = number;
  std::fprintf(stderr, "casino: signal %d: closing the game\n", number);
  if (!exiting) {
    exiting = true;
    exitingSince = timeGetTime();
  }
}

int MainClient::Finish(int status, std::string* failure) {
  if (!stopReason.empty()) {
    *failure = stopReason;
    return kMainClientFailed;
  }
  if (endSignal != 0) {
    *failure = "ended on signal " + std::to_string(endSignal) + RoundKeptNote();
    return 128 + endSignal;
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

bool MainClient::StoppedOrHung(std::string* failure, int* result) {
  if (!stopReason.empty()) {
    *result = EndForStop(failure);
    return true;
  }
  if (hungReason.empty()) return false;
  *result = GiveUp(hungReason + ": ended it" + RoundKeptNote(), failure);
  return true;
}

void MainClient::CloseOnEndSignal() {
  const int caught = platform::TerminationSignal();
  if (caught != 0 && endSignal == 0) CloseForSignal(caught);
  if (endSignal != 0 && gameWindow && !closePosted) {
    // As the game's close button: the game ends its round its own way.
    closePosted = PostMessage(gameWindow, WM_CLOSE, 0, 0) == 1;
  }
}

void MainClient::DispatchWaitingMessages() {
  MSG message;
  while (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) continue;  // nothing of ours quits: the game decides
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
}

void MainClient::RelayTurn(const RelayQueues::Offer& offer) {
  if (gameWindow) relay.Deliver(timeGetTime(), offer);
  if (wantPlayerRecord && gameWindow) {
    wantPlayerRecord = false;
    // The game answers with its record (kind 3) while this send waits.
    SendToGame(singleMessageId, SINGLE_SEND_PLAYER_RECORD, 0);
  }
}

bool MainClient::ScriptEndsRun(DWORD now, std::string* failure, int* result) {
  if (!stopReason.empty()) {
    *result = EndForStop(failure);
    return true;
  }
  if (endSignal == 0 && runner && runner->Advance(now) == ScriptRunner::Status::Failed) {
    *result = GiveUp("script " + runner->Failure(), failure);
    return true;
  }
  return false;
}

MainClient::GameProcess MainClient::CheckGameProcess(DWORD now, DWORD* lastProcessCheck,
                                                     std::string* failure, int* result) {
  if (spawned) {
    int status = 0;
    if (!platform::PollProcess(gamePid, &status)) return GameProcess::kRunning;
    const int restored = status != 0 && endSignal == 0 ? RestoreAfterDeath(status, failure) : 0;
    if (restored > 0) return GameProcess::kRestarted;
    *result = restored < 0 ? kMainClientFailed : Finish(status, failure);
    return GameProcess::kEnded;
  }
  if (now - *lastProcessCheck < kProcessCheckMs) return GameProcess::kRunning;
  *lastProcessCheck = now;
  if (platform::ProcessExists(gamePid)) return GameProcess::kRunning;
  *result = Finish(0, failure);
  return GameProcess::kEnded;
}

bool MainClient::TimedOut(DWORD now, std::string* failure, int* result) {
  const DWORD exitBound = endSignal != 0 ? kSignalCloseMs : kExitBoundMs;
  if (exiting && now - exitingSince >= exitBound) {
    const int given = GiveUp(
        "the game did not end within " + std::to_string(exitBound / 1000) + " s of " +
            (endSignal != 0 ? "signal " + std::to_string(endSignal) : std::string("its exit")) +
            ": ended it" + RoundKeptNote(),
        failure);
    *result = endSignal != 0 ? 128 + endSignal : given;
    return true;
  }
  if (!gameWindow && now - spawnTime >= config.announceTimeoutMs) {
    *result = GiveUp("the game did not announce itself within " +
                         std::to_string(config.announceTimeoutMs / 1000) + " s",
                     failure);
    return true;
  }
  return false;
}

void MainClient::WaitForWork(DWORD now) {
  DWORD wait = kLongestWaitMs;
  if (gameWindow) wait = std::min(wait, relay.WaitHint(now));
  if (runner) wait = std::min(wait, runner->WaitHint(now));
  if (wait > 0) WaitMessageTimeout(wait);
}

int MainClient::Run(std::string* failure) {
  if (!Setup(failure)) return kMainClientFailed;
  const RelayQueues::Offer offer = [this](Direction direction, const std::vector<uint8_t>& text) {
    return Offer(direction, text);
  };
  DWORD lastProcessCheck = startTime;
  int result = 0;
  for (;;) {
    if (StoppedOrHung(failure, &result)) return result;
    CloseOnEndSignal();
    DispatchWaitingMessages();
    RelayTurn(offer);
    const DWORD now = timeGetTime();
    if (ScriptEndsRun(now, failure, &result)) return result;
    const GameProcess process = CheckGameProcess(now, &lastProcessCheck, failure, &result);
    if (process == GameProcess::kEnded) return result;
    if (process == GameProcess::kRestarted) continue;
    if (TimedOut(now, failure, &result)) return result;
    WaitForWork(now);
  }
}

void MainClient::Close() {
  if (window) DestroyWindow(window);
  window = 0;
}

int RunMainClient(const MainClientConfig& config, std::string* failure) {
  platform::CatchTerminationSignals(0);
  MainClient client(config);
  activeClient = &client;
  const int result = client.Run(failure);
  client.Close();
  activeClient = nullptr;
  return result;
}
