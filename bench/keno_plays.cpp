// Keno plays per second through the server protocol: each play is
// "BEGINPLAY", "SHOOT" with a bet list and "ENDPLAY", handed to the server
// channel as texts and answered by stepping the server frame by frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "games/keno/keno_server.h"
#include "platform/platform.h"
#include "shell/account/account.h"

namespace {

// range(0): rounds per play (1, 5 or 10), on ten numbers at $1.
void BM_KenoPlays(benchmark::State& state) {
  const std::string rounds = std::to_string(state.range(0));
  const std::string betList = "10,1," + rounds + ",3,11,19,27,35,43,51,59,67,75";
  const std::string shoot =
      bench::MessageText({{"command", "SHOOT"}, {"BETLIST", betList.c_str()}});
  CrtSrand(1);
  accountBalance = 1e6;
  keno::KenoServerState server;
  bench::ServerTable table([&server](CComm* c) { return keno::KenoServerProtocol(&server, c, 1); });
  if (!bench::Open(state, table)) return;
  bench::PlayRounds(state, table, {bench::kBeginPlay, shoot, bench::kEndPlay}, "play");
}
BENCHMARK(BM_KenoPlays)->Arg(1)->Arg(5)->Arg(10);

}  // namespace

BENCHMARK_MAIN();
