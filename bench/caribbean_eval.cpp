// The Caribbean Poker five-card evaluation over all 2,598,960 hands of the
// deck (one iteration is the whole deck), and the server's showdown of one
// ten-card deal.
#include <benchmark/benchmark.h>

#include "games/caribbean_poker/caribbean_poker_eval.h"
#include "games/caribbean_poker/caribbean_poker_rules.h"
#include "platform/platform.h"

namespace {

using namespace caribbean_poker;

constexpr long kAllHands = 2598960;

void BM_EvaluateAllHands(benchmark::State& state) {
  long counts[kRoyalFlush + 1] = {};
  for (auto _ : state) {
    CountHandCategories(counts);
    benchmark::DoNotOptimize(counts);
  }
  if (counts[kRoyalFlush] != 4 || counts[kHighCard] != 1302540) {
    state.SkipWithError("wrong category counts");
  }
  state.SetItemsProcessed(state.iterations() * kAllHands);
  state.SetLabel("items = hands; one iteration = every hand");
}
BENCHMARK(BM_EvaluateAllHands)->Unit(benchmark::kMillisecond);

void BM_ShowdownOfOneDeal(benchmark::State& state) {
  constexpr int kDeals = 1024;
  static int32_t deals[kDeals][kDealSize];
  CrtSrand(1);
  for (auto& deal : deals) DealCards(deal);
  CaribbeanShowdown showdown;
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CompareCaribbeanHands(deals[n], &showdown));
    n = (n + 1) % kDeals;
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items = deals");
}
BENCHMARK(BM_ShowdownOfOneDeal);

}  // namespace

BENCHMARK_MAIN();
