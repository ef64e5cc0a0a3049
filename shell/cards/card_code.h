// A card as one code, the form Pai Gow Poker, Caribbean Poker and Baccarat
// deal and send: code c in 0..51 is rank c % 13 + 2 (14 the ace) of suit
// c / 13, the suit numbered as CardSuit (0 DIAMOND, 1 HEART, 2 CLUB,
// 3 SPADE); code 52 is the joker. The card hand's form (card_hand.h) holds
// the suit and the value 1 ace .. 13 king; ValueOfCode and CodeOf convert.
#pragma once

namespace card_code {

inline constexpr int kCodeCount = 53;
inline constexpr int kJokerCode = 52;

// True for the 52 cards and the joker.
constexpr bool IsCardCode(int code) { return code >= 0 && code < kCodeCount; }
// True for the 52 cards without the joker.
constexpr bool IsStandardCode(int code) { return code >= 0 && code < kJokerCode; }
constexpr int RankOfCode(int code) { return code % 13 + 2; }  // 2..14
constexpr int SuitOfCode(int code) { return code / 13; }      // CardSuit
// The card hand's value (1 ace .. 13 king) of a code 0..51.
constexpr int ValueOfCode(int code) { return RankOfCode(code) == 14 ? 1 : RankOfCode(code); }
constexpr int CodeOf(int suit, int value) { return suit * 13 + (value == 1 ? 12 : value - 2); }

}  // namespace card_code
