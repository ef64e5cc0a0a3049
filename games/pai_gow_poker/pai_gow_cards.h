// The cards of Pai Gow Poker: 53 codes, 0..51 the ordinary cards and 52 the
// joker, and a seven-card hand held as parallel rank and suit arrays in
// dealt order.
#pragma once

#include <cstdint>

#include "shell/cards/card_code.h"

namespace pai_gow {

constexpr int kDeckSize = card_code::kCodeCount;
constexpr int kJokerCode = card_code::kJokerCode;
constexpr int kJokerRank = 1;  // ranks 2..14, 14 the ace
constexpr int kJokerSuit = 4;  // suits 0..3
constexpr int kAce = 14;
constexpr int kKing = 13;
constexpr int kQueen = 12;
constexpr int kJack = 11;
constexpr int kTen = 10;
constexpr int kHandSize = 7;

using card_code::IsCardCode;
inline int32_t RankOfCode(int32_t code) {
  return code == kJokerCode ? kJokerRank : card_code::RankOfCode(code);
}
inline int32_t SuitOfCode(int32_t code) {
  return code == kJokerCode ? kJokerSuit : card_code::SuitOfCode(code);
}
// The code of a natural card (rank 2..14, suit 0..3).
inline int32_t CodeOf(int32_t rank, int32_t suit) { return suit * 13 + rank - 2; }
// The joker counts as an ace where no straight or flush is at stake.
inline int32_t AceForJoker(int32_t rank) { return rank == kJokerRank ? kAce : rank; }

struct SevenCards {
  int32_t rank[kHandSize] = {};
  int32_t suit[kHandSize] = {};
};

// The ranks and suits of seven card codes (each 0..52).
SevenCards CardsFromCodes(const int32_t (&codes)[kHandSize]);

// True when the seven codes are card codes and no two are equal.
bool IsDealtHand(const int32_t (&codes)[kHandSize]);

}  // namespace pai_gow
