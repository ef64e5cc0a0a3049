// Slot machine plays per second through the server protocol: each play is
// "BEGINPLAY", "SPIN" with 3 coins at $1 and "ENDPLAY", handed to the server
// channel as texts and answered by stepping the server frame by frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "games/slot/slot_server.h"
#include "platform/platform.h"
#include "shell/account/account.h"

namespace {

void BM_SlotPlays(benchmark::State& state) {
  const std::string spin = bench::MessageText({{"command", "SPIN"}, {"BET", "3.000000,1.000000"}});
  CrtSrand(1);
  accountBalance = 1e6;
  slot::SlotServerState server;
  bench::ServerTable machine(
      [&server](CComm* c) { return slot::SlotServerProtocol(&server, c, 1); });
  if (!bench::Open(state, machine)) return;
  bench::PlayRounds(state, machine, {bench::kBeginPlay, spin, bench::kEndPlay}, "play");
}
BENCHMARK(BM_SlotPlays);

}  // namespace

BENCHMARK_MAIN();
