// Whole Baccarat rounds per second through the server protocol: each round
// is "BEGINPLAY", "DEAL" with three stakes and "ENDPLAY", handed to the
// server channel as texts and answered by stepping the server frame by frame.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "games/baccarat/baccarat_server.h"
#include "platform/platform.h"
#include "shell/account/account.h"

namespace {

void BM_BaccaratRounds(benchmark::State& state) {
  const std::string deal =
      bench::MessageText({{"command", "DEAL"}, {"BETS", "10.000000,20.000000,5.000000"}});
  CrtSrand(1);
  accountBalance = 1e6;
  baccarat::BaccaratServerState server;
  bench::ServerTable table(
      [&server](CComm* c) { return baccarat::BaccaratServerProtocol(&server, c, 1); });
  if (!bench::Open(state, table)) return;
  bench::PlayRounds(state, table, {bench::kBeginPlay, deal, bench::kEndPlay}, "round");
}
BENCHMARK(BM_BaccaratRounds);

}  // namespace

BENCHMARK_MAIN();
