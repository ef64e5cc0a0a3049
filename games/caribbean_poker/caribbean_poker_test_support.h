// For tests: hands written as text ("As Kd 9c 9h 2s": rank 2-9, T, J, Q, K,
// A; suit d, h, c, s = 0..3) and a server played through the harness.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "games/caribbean_poker/caribbean_poker_eval.h"
#include "games/caribbean_poker/caribbean_poker_server.h"
#include "shell/account/account.h"
#include "tests/server_harness/answer_checks.h"
#include "tests/server_harness/server_harness.h"

namespace caribbean_poker::test {

inline int32_t Code(const char* card) {
  static constexpr char kRanks[] = "23456789TJQKA";
  static constexpr char kSuits[] = "dhcs";
  const char* rank = std::strchr(kRanks, card[0]);
  const char* suit = std::strchr(kSuits, card[1]);
  EXPECT_TRUE(rank && suit && card[0] && card[1]) << card;
  if (!rank || !suit) return 0;
  return static_cast<int32_t>((suit - kSuits) * 13 + (rank - kRanks));
}

struct Hand {
  int32_t c[kHandSize];
};

// Five cards separated by single spaces.
inline Hand H(const char* text) {
  EXPECT_EQ(std::strlen(text), 14u) << text;
  Hand hand{};
  for (int i = 0; i < kHandSize && std::strlen(text) >= 14; ++i) hand.c[i] = Code(text + 3 * i);
  return hand;
}

// The ten cards of a deal: the player's five, then the dealer's.
inline void SetDeal(int32_t (&cards)[kDealSize], const char* player, const char* dealer) {
  const Hand p = H(player);
  const Hand d = H(dealer);
  for (int i = 0; i < kHandSize; ++i) {
    cards[i] = p.c[i];
    cards[kHandSize + i] = d.c[i];
  }
}

// "CLIENTINIT", "BEGINPLAY", "ENDPLAY" and "CLIENTEXIT" as every game sends them.
using namespace harness::client_texts;
inline const std::string kCallText = harness::MessageText({{"command", "PLAYERBET"}});
inline const std::string kFoldText = harness::MessageText({{"command", "PLAYERSUR"}});
inline std::string FirstDeal(const char* ante) {
  return harness::MessageText({{"command", "FIRSTDEAL"}, {"ANTE", ante}});
}

// A server on a harness of its own, stepped with user 1.
struct PlayedServer {
  CaribbeanServerState s;
  harness::ServerHarness h{[this](CComm* c) { return CaribbeanServerProtocol(&s, c, 1); }};

  const char* Answer(const std::string& text) {
    last = h.Exchange(text);
    const char* answer = last.Get("answer");
    return answer ? answer : "";
  }
  // "CLIENTINIT" and "BEGINPLAY", then the given deal in place of the one drawn.
  void Begin(const char* player = nullptr, const char* dealer = nullptr) {
    if (s.state == kWaitClientInit) {
      ASSERT_STREQ(Answer(kClientInit), "ok");
    }
    ASSERT_STREQ(Answer(kBeginPlay), "ok");
    if (player) SetDeal(s.cards, player, dealer);
  }
  void Ante(const char* ante) { ASSERT_STREQ(Answer(FirstDeal(ante)), "ok") << Error(); }
  const char* Error() const {
    const char* e = last.Get("errormsg");
    return e ? e : "";
  }

  harness::Message last;
};

}  // namespace caribbean_poker::test
