// For the Keno server tests: the client's texts, the reading of a "WINLIST"
// and seeds that give known rounds.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "games/keno/keno_rules.h"
#include "platform/platform.h"
#include "tests/server_harness/answer_checks.h"
#include "tests/server_harness/server_harness.h"

namespace keno::test {

// "CLIENTINIT", "BEGINPLAY", "ENDPLAY" and "CLIENTEXIT" as every game sends them.
using namespace harness::client_texts;

inline std::string Shoot(const char* betList) {
  return harness::MessageText({{"command", "SHOOT"}, {"BETLIST", betList}});
}

// One round as the answer gives it.
struct Round {
  std::vector<int> drawn;
  int hits = -1;
  int pay = -1;
};

// Reads "WINLIST<r>" of an answer; an empty draw when it is missing or not
// twenty-two integers.
inline Round RoundOf(const harness::Message& answer, int r) {
  char name[16];
  std::snprintf(name, sizeof name, "WINLIST%d", r);
  Round round;
  const char* text = answer.Get(name);
  if (!text) return round;
  int v[22];
  int used = 0;
  if (std::sscanf(text, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d%n",
                  &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10],
                  &v[11], &v[12], &v[13], &v[14], &v[15], &v[16], &v[17], &v[18], &v[19], &v[20],
                  &v[21], &used) != 22 ||
      text[used] != '\0') {
    return round;
  }
  round.drawn.assign(v, v + 20);
  round.hits = v[20];
  round.pay = v[21];
  return round;
}

// The hit counts that rounds rounds against the numbers would give after
// CrtSrand(seed).
inline std::vector<int> HitsAfterSeed(unsigned seed, int rounds,
                                      const int32_t (&numbers)[kKenoMaxSpots]) {
  CrtSrand(seed);
  std::vector<int> hits;
  for (int r = 0; r < rounds; ++r) {
    int32_t drawn[kKenoDrawn];
    DrawKenoRound(drawn);
    hits.push_back(CountHits(numbers, drawn));
  }
  return hits;
}

// Seeds the generator with the first seed whose rounds satisfy wanted.
inline void SeedFor(int rounds, const int32_t (&numbers)[kKenoMaxSpots],
                    const std::function<bool(const std::vector<int>&)>& wanted) {
  for (unsigned seed = 1; seed < 200000; ++seed) {
    if (wanted(HitsAfterSeed(seed, rounds, numbers))) {
      CrtSrand(seed);
      return;
    }
  }
  FAIL() << "no seed gives the rounds wanted";
}

}  // namespace keno::test
