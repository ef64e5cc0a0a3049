// Cards by name, stacked decks and the cards of an answer, for the Video
// Poker server tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/video_poker/video_poker_server.h"
#include "tests/server_harness/answer_checks.h"
#include "tests/server_harness/server_harness.h"

namespace video_poker::test {

inline constexpr const char* kRanks = "A23456789TJQK";
inline constexpr const char* kSuits = "DHCS";

// "AS" ace of spades, "TD" ten of diamonds, "7H", "QC" ...
inline Card CardOf(const std::string& name) {
  const std::string ranks = kRanks;
  const std::string suits = kSuits;
  return Card{static_cast<int32_t>(suits.find(name[1])),
              static_cast<int32_t>(ranks.find(name[0]) + 1)};
}

inline std::string NameOf(int32_t suit, int32_t value) {
  if (suit < 0 || suit > 3 || value < 1 || value > 13) return "??";
  return std::string(1, kRanks[value - 1]) + kSuits[suit];
}

// A full deck whose top cards, the first dealt first, are the given ones;
// the other cards lie below them.
inline CardHand StackedDeck(const std::vector<std::string>& top) {
  CardHand deck = {};
  bool used[4][14] = {};
  for (size_t i = 0; i < top.size(); ++i) {
    const Card card = CardOf(top[i]);
    deck.cards[51 - i] = card;
    used[card.suit][card.value] = true;
  }
  int slot = 0;
  for (int32_t suit = 0; suit < 4; ++suit) {
    for (int32_t value = 1; value <= 13; ++value) {
      if (!used[suit][value]) deck.cards[slot++] = Card{suit, value};
    }
  }
  deck.count = 52;
  return deck;
}

// The cards of an answer in the order sent: each behind its marker
// "CARD1".."CARD5", as "TYPE" and "VALUE".
inline std::vector<std::string> CardsOf(const harness::Message& answer) {
  std::vector<std::string> cards;
  const auto& tags = answer.tags;
  for (size_t i = 0; i + 2 < tags.size(); ++i) {
    if (tags[i].first != "CARD" + std::to_string(cards.size() + 1)) continue;
    EXPECT_EQ(tags[i].second, "");
    EXPECT_EQ(tags[i + 1].first, "TYPE");
    EXPECT_EQ(tags[i + 2].first, "VALUE");
    const std::string suits[4] = {"DIAMOND", "HEART", "CLUB", "SPADE"};
    int32_t suit = -1;
    for (int32_t k = 0; k < 4; ++k)
      if (tags[i + 1].second == suits[k]) suit = k;
    cards.push_back(NameOf(suit, std::stoi(tags[i + 2].second)));
  }
  return cards;
}

// The names of the answer's tags, in order.
inline std::vector<std::string> TagNames(const harness::Message& answer) {
  std::vector<std::string> names;
  for (const auto& tag : answer.tags) names.push_back(tag.first);
  return names;
}

inline std::string FirstDeal(const char* coins, const char* coinValue) {
  return harness::MessageText({{"command", "FIRSTDEAL"}, {"BET", coins}, {"COINVALUE", coinValue}});
}

// "y" holds the card of that place, "n" does not: FinalDeal("yynnn").
inline std::string FinalDeal(const char* holds) {
  const std::string h = holds;
  auto flag = [&h](int i) { return h[i] == 'y' ? "yes" : "no"; };
  return harness::MessageText({{"command", "FINALDEAL"},
                               {"HOLD1", flag(0)},
                               {"HOLD2", flag(1)},
                               {"HOLD3", flag(2)},
                               {"HOLD4", flag(3)},
                               {"HOLD5", flag(4)}});
}

// "CLIENTINIT", "BEGINPLAY", "ENDPLAY" and "CLIENTEXIT" as every game sends them.
using namespace harness::client_texts;

}  // namespace video_poker::test
