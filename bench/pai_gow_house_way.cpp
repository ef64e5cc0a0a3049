// The banker's house way over dealt seven-card hands, in hands per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "games/pai_gow_poker/pai_gow_house_way.h"
#include "games/pai_gow_poker/pai_gow_server.h"
#include "platform/platform.h"

namespace {

// Banker hands from the game's own deal, so every category and pattern turns
// up as often as in play.
std::vector<pai_gow::SevenCards> DealtHands(int count) {
  std::vector<pai_gow::SevenCards> hands;
  CrtSrand(2024);
  for (int i = 0; i < count; ++i) {
    pai_gow::PaiGowServerState s;
    pai_gow::DealCards(&s);
    pai_gow::SplitCardCodes(&s);
    hands.push_back(s.banker);
  }
  return hands;
}

void BM_HouseWay(benchmark::State& state) {
  const std::vector<pai_gow::SevenCards> hands = DealtHands(8192);
  size_t next = 0;
  for (auto _ : state) {
    pai_gow::HouseWayNotes notes;
    benchmark::DoNotOptimize(pai_gow::HouseWay(hands[next], &notes));
    benchmark::DoNotOptimize(notes);
    next = (next + 1) % hands.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items = hands");
}
BENCHMARK(BM_HouseWay);

// The whole showdown of a round: the house way and both comparisons.
void BM_HouseWayAndShowdown(benchmark::State& state) {
  const std::vector<pai_gow::SevenCards> hands = DealtHands(8192);
  size_t next = 0;
  for (auto _ : state) {
    const pai_gow::SevenCards& banker = hands[next];
    const pai_gow::SevenCards& player = hands[(next + 1) % hands.size()];
    const int pq = pai_gow::HouseWay(banker);
    benchmark::DoNotOptimize(pai_gow::SettleHands(banker, pq % 10, pq / 10, player, 5, 6));
    next = (next + 1) % hands.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items = rounds");
}
BENCHMARK(BM_HouseWayAndShowdown);

}  // namespace

BENCHMARK_MAIN();
