// Whole Black Jack rounds through the server protocol, in rounds per second:
// a scripted client hands each request to the server channel, as the main
// client would, and the server is stepped frame by frame until it answers.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "games/black_jack/black_jack_server.h"
#include "platform/platform.h"
#include "shell/account/account.h"

namespace {

using bench::MessageText;

const std::string kDeal = MessageText({{"command", "FIRSTDEAL"}, {"BET", "10.000000"}});
const std::string kInsure =
    MessageText({{"command", "INSURANCE"}, {"INSURANCE1", ""}, {"INSURANCEFLAG", "no"}});
const std::string kStand = MessageText({{"command", "PLAYERSTAND"}});
const std::string kWantDealer = MessageText({{"command", "WANTDEALERCARDS"}});

// One round: deal, no insurance, stand (unless the insurance ended it), the
// dealer's cards and the end of play; every answer "ok".
template <class Table>
bool PlayRound(Table& table) {
  auto ok = [&table](const std::string& text) { return table.Exchange(text) && table.LastIsOk(); };
  accountBalance = 100000.0;
  if (!ok(bench::kBeginPlay) || !ok(kDeal) || !ok(kInsure)) return false;
  if (table.last().find("ENDGAME=yes") != std::string::npos) {
    if (!table.AwaitAnswer() || !table.LastIsOk()) return false;
  } else if (!ok(kStand)) {
    return false;
  }
  return ok(kWantDealer) && ok(bench::kEndPlay);
}

void BM_BlackJackRounds(benchmark::State& state) {
  CrtSrand(7);
  black_jack::BlackJackServerState server;
  black_jack::BlackJackServerInit(&server, "BJ");
  bench::ServerTable table(
      [&server](CComm* c) { return black_jack::BlackJackServerProtocol(&server, c, 1); });
  table.Exchange(bench::kClientInit);
  for (auto _ : state) {
    if (!PlayRound(table)) {
      state.SkipWithError("round failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items = rounds");
}
BENCHMARK(BM_BlackJackRounds);

}  // namespace

BENCHMARK_MAIN();
