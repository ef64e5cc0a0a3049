// For tests: seeding the generator so that the next "BEGINPLAY" deals a round
// of a wanted kind, and the texts a client sends.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "games/baccarat/baccarat_rules.h"
#include "platform/platform.h"
#include "tests/server_harness/answer_checks.h"
#include "tests/server_harness/server_harness.h"

namespace baccarat {

// Seeds the generator so that the next deal, played with the stakes, gives a
// round the test accepts; returns that round as the server will evaluate it.
inline BaccaratRound FixDeal(const std::function<bool(const BaccaratRound&)>& wanted,
                             BaccaratStakes stakes = {}) {
  for (unsigned seed = 1; seed < 200000; ++seed) {
    CrtSrand(seed);
    BaccaratRound r;
    DealCards(r.cards, CrtRand);
    CardRanksOfDeal(r.cards, r.points);
    EvaluateBaccarat(r, stakes);
    if (wanted(r)) {
      CrtSrand(seed);
      return r;
    }
  }
  ADD_FAILURE() << "no seed deals the wanted round";
  return {};
}

inline bool PlayerWins(const BaccaratRound& r) { return r.winner == kPlayerWins; }
inline bool BankerWins(const BaccaratRound& r) { return r.winner == kBankerWins; }
inline bool Tie(const BaccaratRound& r) { return r.winner == kTie; }

inline std::string DealText(const char* bets) {
  return harness::MessageText({{"command", "DEAL"}, {"BETS", bets}});
}
// "CLIENTINIT", "BEGINPLAY", "ENDPLAY" and "CLIENTEXIT" as every game sends them.
using namespace harness::client_texts;

}  // namespace baccarat
