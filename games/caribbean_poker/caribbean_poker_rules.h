// The table rules of Caribbean Poker: the deal, the ante check and the
// settlement of a call by the pay table. Amounts are whole cents.
#pragma once

#include <cstdint>

#include "games/caribbean_poker/caribbean_poker_eval.h"
#include "shell/account/money.h"

namespace caribbean_poker {

// The round's ten cards from a full deck, drawn with Random(): each draw
// takes list[Random() % remaining] of the codes not yet drawn (kept in
// ascending order). Cards 0-4 are the player's, 5 the dealer's up card,
// 6-9 the dealer's other cards.
void DealCards(int32_t (&cards)[kDealSize]);

// Result of the ante check, in the order the checks run.
enum class AnteError { kNone, kNoTag, kNotANumber, kOutOfLimits, kAboveThirdOfBalance };

// The "errormsg" texts of the ante check.
inline constexpr const char* kNoBetTagText = "Can't find bet tag";
inline constexpr const char* kBadBetDataText = "Can't get bet data";
inline constexpr const char* kInvalidAnteText = "Invalid ante amount";
inline constexpr const char* kAnteAboveThirdText = "Ante is less than 1/3 of total";
inline constexpr const char* kAnteTooBigText = "Ante too big";

// The text of one AnteError (null for kNone).
const char* AnteErrorText(AnteError error);

// Checks an "ANTE" text (null when the tag is missing) against the limits and
// the balance. A text that is not one finite number is kNotANumber; a number
// that is not a whole number of cents above 0 within minBet..maxBet is
// kOutOfLimits; a balance below three antes is kAboveThirdOfBalance. *ante
// is written only on kNone.
AnteError CheckAnte(const char* text, Cents minBet, Cents maxBet, Cents money, Cents* ante);

// The pay table of the call: what the call wins for the player's winning
// category (1:1 up to the straight flush's 50:1, the royal flush 200:1 with
// the win capped at kRoyalWinCap).
constexpr Cents kRoyalWinCap = 5000000;  // 50000 dollars
Cents CallWin(int32_t category, Cents call);

// The "result" codes a settled round sends.
enum RoundResult : int32_t {
  kPlayerWins = 0,
  kDealerWins = 1,
  kDealerNotQualified = 2,
  kPush = 3,
};

// What a called round books, by the showdown's comparison: credit goes to the
// account, debit (the lost call) comes off it.
struct CallSettlement {
  Cents credit = 0;
  Cents debit = 0;
  int32_t result = kPlayerWins;
  bool operator==(const CallSettlement&) const = default;
};
CallSettlement SettleCall(int comparison, Cents ante);

}  // namespace caribbean_poker
