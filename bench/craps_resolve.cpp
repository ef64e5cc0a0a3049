// Resolving every one of the 67 Craps bets for one roll, in rolls per second.
#include <benchmark/benchmark.h>

#include "games/craps/craps_rules.h"

namespace {

// Resolves one roll per iteration on a table with a point of 6, a come and a don't-come point on
// each box number and a different stake on each bet, cycling through the 36 dice pairs.
void BM_ResolveAllBets(benchmark::State& state) {
  craps::CrapsTable start;
  start.comeOut = 0;
  start.point = 6;
  start.workingBuy = start.workingPlace = start.workingComeOdds = start.workingHardways = 1;
  for (int n : craps::kBoxNumbers) start.comePoint[n] = start.dontComePoint[n] = 1;
  for (int i = 0; i < craps::kBetCount; ++i) start.stake[i] = 500 + 37 * i;
  craps::CrapsTable t = start;
  int roll = 0;
  for (auto _ : state) {
    // The table t lives across iterations, so these are set again to give each roll the same
    // starting points.
    t.comeOut = start.comeOut;
    t.point = start.point;
    for (int n : craps::kBoxNumbers) t.comePoint[n] = t.dontComePoint[n] = 1;
    // The first die counts fastest: roll 0 gives 1-1, roll 7 gives 2-2, roll 35 gives 6-6.
    t.die1 = 1 + roll % 6;
    t.die2 = 1 + (roll / 6) % 6;
    roll = (roll + 1) % 36;
    craps::ResolveRoll(t);
    benchmark::DoNotOptimize(t.result);
    benchmark::DoNotOptimize(craps::BookingOf(t));
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items = rolls");
}
BENCHMARK(BM_ResolveAllBets);

}  // namespace

BENCHMARK_MAIN();
