// Jacks or Better: the class of a five-card hand, the pay table by coins and
// the amounts a client may ask to play with. Pure functions, no channel and
// no account.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/account/money.h"
#include "shell/cards/card_hand.h"

namespace video_poker {

constexpr int kHandCards = 5;
constexpr int32_t kMaxCoins = 5;

// One of the five cards in play and the player's hold on it (1 held). The
// saved server record holds each as i32 suit, i32 value, i32 held.
struct HeldCard {
  Card card{};
  int32_t held = 0;
};
static_assert(sizeof(HeldCard) == 12 && offsetof(HeldCard, card) == 0 &&
              offsetof(HeldCard, held) == 8);

// Hand classes, the column of the pay table and the "WONNR" of the answers.
enum HandClass : int32_t {
  kNothing = 0,
  kJacksOrBetter = 1,
  kTwoPair = 2,
  kThreeOfAKind = 3,
  kStraight = 4,
  kFlush = 5,
  kFullHouse = 6,
  kFourOfAKind = 7,
  kStraightFlush = 8,
  kRoyalFlush = 9,
};
constexpr int kHandClasses = 10;

// Coins paid per row (1 to 5 coins bet) and hand class. Every row is the
// one-coin row times the coins, except the royal flush with five coins.
inline constexpr int32_t VideoPokerPayTable[kMaxCoins][kHandClasses] = {
    {0, 1, 2, 3, 4, 5, 7, 20, 50, 250},         {0, 2, 4, 6, 8, 10, 14, 40, 100, 500},
    {0, 3, 6, 9, 12, 15, 21, 60, 150, 750},     {0, 4, 8, 12, 16, 20, 28, 80, 200, 1000},
    {0, 5, 10, 15, 20, 25, 35, 100, 250, 5000},
};

// The class of five cards (values 1 ace .. 13 king). The ace sorts lowest and
// makes a straight as ace-two-three-four-five or as ten-jack-queen-king-ace;
// no straight wraps round the ace.
int32_t EvaluatePokerHand(const Card (&cards)[kHandCards]);
int32_t EvaluatePokerHand(const HeldCard (&cards)[kHandCards]);

// The table entry for coins 1..5 and a class 0..9; 0 for anything else.
int32_t PaidCoins(int32_t coins, int32_t handClass);

// The coin values a round may be played at: $0.25, $1 and $5.
bool IsCoinValue(Cents value);

// What reading an amount of a request gave.
enum class AmountError { kNone, kNotANumber, kOutOfRange };

// "BET": the whole text must be a number ("%lf" of the client), and that
// number a whole count of coins from 1 to 5.
AmountError ParseBetCoins(const char* text, int32_t* coins);
// "COINVALUE": the whole text must be a number, and that number exactly
// 0.25, 1 or 5 dollars.
AmountError ParseCoinValue(const char* text, Cents* value);

}  // namespace video_poker
