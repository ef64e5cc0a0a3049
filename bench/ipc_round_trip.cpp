// A WM_COPYDATA text of 200 bytes sent to a window of another process and
// answered there. Each round trip is timed on its own, so the median and the
// 99th percentile come out as counters (in microseconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_test_support.h"

namespace {

// Forks a child that owns a window and answers WM_COPYDATA, then times each blocking SendMessage
// to it from this process. The peer is started by the first benchmark call, found by its window
// class and kept for later calls, since the library may run the benchmark function several times
// while it settles the iteration count. The peer's pid and window are shared through one global,
// which main clears by stopping the peer after the run.
const char kPeerClass[] = "RoundTripPeer";

LRESULT PeerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // SendMessage hands this 1 back to the sender, which treats every other value as no answer.
  if (message == WM_COPYDATA) return 1;
  // The WM_CLOSE from StopPeer destroys the window through DefWindowProc; the quit message posted
  // here then ends the loop in ServePeer.
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProc(window, message, wParam, lParam);
}

int ServePeer() {
  WNDCLASS peerClass = {0, PeerProc, nullptr, kPeerClass};
  RegisterClass(&peerClass);
  if (!CreateWindow(kPeerClass, "peer", 0, 0, 0, 1, 1, 0, nullptr, nullptr)) return 1;
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
  return 0;
}

struct Peer {
  int pid = -1;
  HWND window = 0;
} peer;

bool StartPeer() {
  if (peer.window) return true;
  platform::UseFreshRuntimeDir();
  peer.pid = platform::ForkChild(ServePeer);
  // The child needs time to create its window, so the search is repeated up to 1000 times, 5 ms
  // apart, about five seconds in all.
  for (int i = 0; i < 1000 && !peer.window; ++i) {
    peer.window = FindWindow(kPeerClass, nullptr);
    if (!peer.window) Sleep(5);
  }
  return peer.window != 0;
}

void StopPeer() {
  if (peer.pid <= 0) return;
  PostMessage(peer.window, WM_CLOSE, 0, 0);
  platform::WaitChild(peer.pid, 5000);
  peer = Peer();
}

double Percentile(std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return 0;
  // Expects sorted input and rounds the rank down: 1000 samples at 0.99 give 989.01, so index 989.
  const size_t index = static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1));
  return sorted[index];
}

void BM_CopyDataRoundTrip(benchmark::State& state) {
  if (!StartPeer()) {
    state.SkipWithError("the peer process did not show its window");
    return;
  }
  std::string text(199, 'x');
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
  // The size counts the closing NUL: 199 letters plus 1 make the 200 bytes.
  const COPYDATASTRUCT block{1, static_cast<uint32_t>(text.size() + 1), text.c_str()};
  std::vector<double> micros;
  micros.reserve(1 << 20);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const LRESULT answer =
        SendMessage(peer.window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block));
    const auto end = std::chrono::steady_clock::now();
    if (answer != 1) {
      state.SkipWithError("the peer did not answer");
      break;
    }
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = Percentile(micros, 0.50);
  state.counters["p99_us"] = Percentile(micros, 0.99);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * block.cbData);
}
BENCHMARK(BM_CopyDataRoundTrip)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  StopPeer();
  return 0;
}
