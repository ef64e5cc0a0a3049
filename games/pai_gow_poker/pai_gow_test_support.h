// For tests: cards written as text, "As Kh Td 2c" (rank A K Q J T 9..2, suit
// s h d c = 0..3) and "Jo" for the joker.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "games/pai_gow_poker/pai_gow_cards.h"

namespace pai_gow::test {

// Turns card text into the codes, seven-card sets and rank and suit arrays that tests use, and
// codes back into text. The readers of longer text all go through Codes, which splits on
// whitespace and converts each token here. Malformed cards, and wrong counts in SevenCodes and
// FiveOf, record a non-fatal failure, so the calling test runs on with filler values.
inline int32_t CardCode(const std::string& card) {
  if (card == "Jo") return kJokerCode;
  const std::string ranks = "23456789TJQKA";
  const std::string suits = "shdc";
  // Any length but two is rejected before card[1] is read, so a ten must be written "T", not "10".
  const size_t r = card.size() == 2 ? ranks.find(card[0]) : std::string::npos;
  const size_t s = card.size() == 2 ? suits.find(card[1]) : std::string::npos;
  if (r == std::string::npos || s == std::string::npos) {
    ADD_FAILURE() << "bad card " << card;
    return 0;
  }
  return CodeOf(static_cast<int32_t>(r) + 2, static_cast<int32_t>(s));
}

inline std::vector<int32_t> Codes(const std::string& text) {
  std::istringstream in(text);
  std::vector<int32_t> codes;
  for (std::string card; in >> card;) codes.push_back(CardCode(card));
  return codes;
}

inline std::string CardText(int32_t code) {
  if (code == kJokerCode) return "Jo";
  // Codes run suit by suit from the two up: 24 gives 24 % 13 = 11, K, and 24 / 13 = 1, h.
  return std::string(1, "23456789TJQKA"[code % 13]) + "shdc"[code / 13];
}

inline void SevenCodes(const std::string& text, int32_t (&out)[kHandSize]) {
  const std::vector<int32_t> codes = Codes(text);
  EXPECT_EQ(codes.size(), 7u) << text;
  // Missing cards become code 0, which is also the two of spades; extra ones are dropped.
  for (int i = 0; i < kHandSize; ++i) out[i] = i < static_cast<int>(codes.size()) ? codes[i] : 0;
}

inline SevenCards Seven(const std::string& text) {
  int32_t codes[kHandSize];
  SevenCodes(text, codes);
  return CardsFromCodes(codes);
}

struct Five {
  int32_t rank[5] = {};
  int32_t suit[5] = {};
};
inline Five FiveOf(const std::string& text) {
  const std::vector<int32_t> codes = Codes(text);
  EXPECT_EQ(codes.size(), 5u) << text;
  Five f;
  for (size_t i = 0; i < 5 && i < codes.size(); ++i) {
    f.rank[i] = RankOfCode(codes[i]);
    f.suit[i] = SuitOfCode(codes[i]);
  }
  return f;
}

// The positions (0..6) of two cards of a seven-card text.
inline std::pair<int, int> Positions(const std::string& seven, const std::string& two) {
  const std::vector<int32_t> all = Codes(seven);
  const std::vector<int32_t> pick = Codes(two);
  // A card that is not found leaves its position at -1; a repeated one gives its last position.
  std::pair<int, int> at{-1, -1};
  for (size_t i = 0; i < all.size(); ++i) {
    if (pick.size() > 0 && all[i] == pick[0]) at.first = static_cast<int>(i);
    if (pick.size() > 1 && all[i] == pick[1]) at.second = static_cast<int>(i);
  }
  return at;
}

}  // namespace pai_gow::test
