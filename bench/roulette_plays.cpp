// Roulette plays per second through the server protocol: each play is
// "BEGINPLAY", "SPIN" with eight bets inside and outside and "ENDPLAY",
// handed to the server channel as texts and answered by stepping the server
// frame by frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "games/roulette/roulette_server.h"
#include "platform/platform.h"
#include "shell/account/account.h"

namespace {

void BM_RoulettePlays(benchmark::State& state) {
  const std::string spin = bench::MessageText(
      {{"command", "SPIN"}, {"BETLIST", "32,5,45,10,94,5,156,20,173,25,178,50,181,10,185,5,0,0"}});
  CrtSrand(1);
  accountBalance = 1e6;
  roulette::RouletteServerState server;
  bench::ServerTable table(
      [&server](CComm* c) { return roulette::RouletteServerProtocol(&server, c, 1); });
  if (!bench::Open(state, table)) return;
  bench::PlayRounds(state, table, {bench::kBeginPlay, spin, bench::kEndPlay}, "play");
}
BENCHMARK(BM_RoulettePlays);

}  // namespace

BENCHMARK_MAIN();
