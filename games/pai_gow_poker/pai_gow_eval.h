// Hand values of Pai Gow Poker: the five-card hand with the joker (wild in
// straights and flushes, an ace otherwise), the two-card hand, the legality
// of a split and the showdown of both hands, ties to the banker.
#pragma once

#include <cstdint>

#include "games/pai_gow_poker/pai_gow_cards.h"

namespace pai_gow {

// Five-card hand types, weakest first.
enum HandType : int32_t {
  kNoPair = 0,
  kOnePair = 1,
  kTwoPair = 2,
  kThreeOfAKind = 3,
  kStraight = 4,
  kFlush = 5,
  kFullHouse = 6,
  kFourOfAKind = 7,
  kStraightFlush = 8,
  kFiveAces = 9,
};

// Type, primary and secondary rank of a five-card hand. Straight tops are
// mapped so the wheel (5 high, 14) ranks between king-high (13) and ace-high (15).
struct HandValue {
  int32_t type = kNoPair;
  int32_t primary = 0;
  int32_t secondary = 0;
};

// Straights and flushes: true with type 4, 5 or 8; false with a zero value.
bool EvaluateStraightOrFlush(const int32_t (&rank)[5], const int32_t (&suit)[5], HandValue* value);
// Pairs and more, the joker as an ace: true with type 1, 2, 3, 6, 7 or 9.
bool EvaluatePairs(const int32_t (&rank)[5], HandValue* value);
// Straights and flushes first, pairs when there is none.
HandValue EvaluateFiveCards(const int32_t (&rank)[5], const int32_t (&suit)[5]);

int32_t PairRank(int32_t a, int32_t b);
inline int32_t HigherRank(int32_t a, int32_t b) { return a > b ? a : b; }
inline int32_t LowerRank(int32_t a, int32_t b) { return a < b ? a : b; }
void SortRanksDescending(int count, int32_t* ranks);

// Five ranks sorted descending (the joker, 1, last) that make a straight,
// the joker wheels included; suits are not looked at.
bool IsStraightOfFive(const int32_t (&sorted)[5]);

// The five cards of a hand other than the two at positions p1 and p2, in
// dealt order.
void OtherFive(const SevenCards& hand, int p1, int p2, int32_t (&rank)[5], int32_t (&suit)[5]);

// True when the two-card hand at positions p1, p2 (0..6, different) does not
// beat the five-card hand of the other cards. *five gets the five-card value.
bool IsValidSplit(const SevenCards& hand, int p1, int p2, HandValue* five = nullptr);

// Positive when five-card hand a beats b, negative when b beats a, 0 for the
// ties that go to the banker (equal straights, identical ranks).
int CompareFiveCardHands(const int32_t (&rankA)[5], const int32_t (&suitA)[5],
                         const int32_t (&rankB)[5], const int32_t (&suitB)[5]);
// The same for two-card hands (the joker as an ace).
int CompareTwoCardHands(int32_t a1, int32_t a2, int32_t b1, int32_t b2);

// The banker's two-card positions (bp, bq) and the player's (p1, p2), 0..6.
// *last gets the value of the banker's five-card hand, evaluated last.
bool CompareHighHands(const SevenCards& banker, int bp, int bq, const SevenCards& player, int p1,
                      int p2, HandValue* last = nullptr);
bool CompareLowHands(const SevenCards& banker, int bp, int bq, const SevenCards& player, int p1,
                     int p2);

enum Outcome : int32_t { kPlayerWins = 0, kBankerWins = 1, kPush = 2 };

struct Settlement {
  int32_t outcome = kBankerWins;
  int32_t highWon = 0;  // the player's five-card hand beat the banker's
  int32_t lowWon = 0;   // the player's two-card hand beat the banker's
  HandValue last;       // the banker's five-card value
};
Settlement SettleHands(const SevenCards& banker, int bp, int bq, const SevenCards& player, int p1,
                       int p2);

}  // namespace pai_gow
