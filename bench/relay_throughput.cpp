// Texts per second through the main client's relay, across two processes:
// a child runs the main client's real loop (waiting for an announcement
// instead of starting a game) and this process plays the game window: it
// announces itself, sends client texts (kind 1) and counts the texts the main
// client hands back for the server side (kind 2).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "main_client/main_client.h"
#include "platform/platform.h"
#include "platform/platform_test_support.h"
#include "shell/comm/main_client_link.h"

namespace {

constexpr const char* kChildFlag = "--relay-child";
constexpr const char* kGameClass = "RelayBenchGame";

struct GameSide {
  HWND window = 0;
  HWND mainClient = 0;
  UINT singleId = 0;
  UINT wakeUpId = 0;
  int child = 0;
  uint64_t relayed = 0;  // kind-2 texts the main client handed back
  bool ready = false;
} game;

LRESULT GameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (block->dwData == COPYDATA_SERVER) ++game.relayed;
    return 1;  // the record (kind 3) is taken too
  }
  return DefWindowProc(window, message, wParam, lParam);
}

void Pump() {
  MSG message;
  while (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

// Starts the main client in a child and announces this process's window.
bool StartMainClient(std::string* error) {
  platform::UseFreshRuntimeDir();
  const std::string runtime = platform::RuntimeDir(error);
  if (runtime.empty()) return false;
  game.child = platform::SpawnProcess(
      platform::ExecutableDir() + "/relay_throughput",
      {kChildFlag, std::to_string(GetCurrentProcessId()), runtime + "/bench_wallet"}, "",
      {{"CASINO_BACKEND", "headless"}}, error);
  if (game.child <= 0) return false;

  game.singleId = RegisterWindowMessage(kSingleMessageText);
  game.wakeUpId = RegisterWindowMessage(kWakeUpMessageText);
  WNDCLASS windowClass = {0, GameProc, nullptr, kGameClass};
  RegisterClass(&windowClass);
  game.window = CreateWindow(kGameClass, "bench", 0, 0, 0, 640, 480, 0, nullptr, nullptr);
  const DWORD start = timeGetTime();
  while (!(game.mainClient = FindWindow(mainClientClassName(), nullptr))) {
    if (timeGetTime() - start > 5000) {
      *error = "the main client did not come up";
      return false;
    }
    Sleep(2);
  }
  if (SendMessage(game.mainClient, game.singleId, SINGLE_ANNOUNCE,
                  static_cast<LPARAM>(game.window)) == 0) {
    *error = "the announcement was refused";
    return false;
  }
  return true;
}

void StopMainClient() {
  if (game.child <= 0) return;
  platform::KillProcess(game.child);
  int status = 0;
  while (platform::PollProcess(game.child, &status) == 0) Sleep(1);
  game.child = 0;
}

// Sends a batch of client texts as the game's link does (WM_COPYDATA kind 1,
// then the wake-up post) and serves the main client until every one came
// back for the server side.
void BM_RelayThroughput(benchmark::State& state) {
  if (!game.ready) {
    state.SkipWithError("no main client");
    return;
  }
  const int64_t batch = state.range(0);
  char text[64];
  for (auto _ : state) {
    const uint64_t target = game.relayed + static_cast<uint64_t>(batch);
    for (int64_t i = 0; i < batch; ++i) {
      const int length =
          std::snprintf(text, sizeof text, "command=BENCH&n=%lld", static_cast<long long>(i));
      COPYDATASTRUCT block = {COPYDATA_CLIENT, static_cast<uint32_t>(length + 1), text};
      while (SendMessage(game.mainClient, WM_COPYDATA, static_cast<WPARAM>(game.window),
                         reinterpret_cast<LPARAM>(&block)) == 0) {
        Pump();  // the main client's queue is full: let it deliver
      }
      PostMessage(game.mainClient, game.wakeUpId, 0, 0);
    }
    const DWORD start = timeGetTime();
    // The texts come back as sends, which no wait returns for: keep taking
    // them as they arrive.
    while (game.relayed < target) {
      Pump();
      if (timeGetTime() - start > 10000) {
        state.SkipWithError("texts were lost");
        return;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * batch);
  state.counters["texts_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * batch), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RelayThroughput)->Arg(1)->Arg(16)->Arg(256)->UseRealTime();

// The child: the main client's loop serving the parent's window.
int RunChild(int parent, const char* walletPath) {
  MainClientConfig config;
  config.attachPid = parent;
  config.walletPath = walletPath;
  std::string failure;
  const int result = RunMainClient(config, &failure);
  if (result != 0) std::fprintf(stderr, "relay child: %s\n", failure.c_str());
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], kChildFlag) == 0)
    return RunChild(std::atoi(argv[2]), argv[3]);

  if (platform::GetEnv("CASINO_BACKEND").empty())
    platform::SetEnv("CASINO_BACKEND", "headless");  // no window is ever shown here
  benchmark::Initialize(&argc, argv);
  std::string error;
  game.ready = StartMainClient(&error);
  if (!game.ready) std::fprintf(stderr, "relay_throughput: %s\n", error.c_str());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  StopMainClient();
  return game.ready ? 0 : 1;
}
