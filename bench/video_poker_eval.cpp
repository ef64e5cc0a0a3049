// Ranking every one of the 2,598,960 five-card hands of a deck with the Video
// Poker evaluation; one iteration is the whole deck's hands.
#include <benchmark/benchmark.h>

#include "games/video_poker/video_poker_rules.h"

namespace {

constexpr long kAllHands = 2598960;

void BM_EvaluateAllHands(benchmark::State& state) {
  Card deck[52];
  for (int i = 0; i < 52; ++i) deck[i] = Card{i / 13, i % 13 + 1};
  for (auto _ : state) {
    long counts[video_poker::kHandClasses] = {};
    for (int a = 0; a < 52; ++a)
      for (int b = a + 1; b < 52; ++b)
        for (int c = b + 1; c < 52; ++c)
          for (int d = c + 1; d < 52; ++d)
            for (int e = d + 1; e < 52; ++e) {
              const Card hand[video_poker::kHandCards] = {deck[a], deck[b], deck[c], deck[d],
                                                          deck[e]};
              ++counts[video_poker::EvaluatePokerHand(hand)];
            }
    benchmark::DoNotOptimize(counts);
    if (counts[video_poker::kRoyalFlush] != 4) state.SkipWithError("wrong count of royal flushes");
  }
  state.SetItemsProcessed(state.iterations() * kAllHands);
  state.SetLabel("items = hands; one iteration = all hands of a deck");
}
BENCHMARK(BM_EvaluateAllHands)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
