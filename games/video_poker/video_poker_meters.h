// The machine's credit meter: the client divides the server's balance into
// three parts, the balance meter, the credits in the machine and the coins
// bet on the coming deal, which always add up to it. All amounts are whole
// cents; every operation keeps the sum, and none makes a part negative.
#pragma once

#include <cstdint>

#include "shell/account/money.h"

namespace video_poker {

struct CreditMeters {
  Cents balance = 0;     // the balance meter: the server's balance less credits and bet
  Cents credits = 0;     // the credit meter
  int32_t betCoins = 0;  // coins bet on the coming deal, 0..5
  bool operator==(const CreditMeters&) const = default;
};

// The money the coins bet stand for.
Cents BetAmount(const CreditMeters& m, Cents coinValue);
// The three parts together: the server's balance while a bet is open.
Cents MetersTotal(const CreditMeters& m, Cents coinValue);

// Insert: the amount moves from the balance meter to the credits; false (and
// nothing moves) when it is negative or the balance meter does not cover it.
bool InsertMoney(CreditMeters* m, Cents amount);
// Cash out: every credit moves back to the balance meter.
void CashOut(CreditMeters* m);
// Bets up to n more coins: as many as the credits pay for, and no more than
// five in all. The number of coins added (0 when none could be).
int32_t AddCoins(CreditMeters* m, int32_t n, Cents coinValue);
// Bet again: the coins bet so far go back to the credits and `coins` are bet
// anew; false (nothing changes) unless 1 <= coins <= 5 and the credits, with
// the coins given back, pay for them.
bool BetAgain(CreditMeters* m, int32_t coins, Cents coinValue);
// The coins bet go back to the credits (before the coin value changes).
void ReturnBet(CreditMeters* m, Cents coinValue);
// The draw was booked: the credits grow by the amount won, and the balance
// meter is what is left of the server's balance, moneyLeft (the stake is gone
// with the bet, whose coins stay shown until the next round). Should the
// server's balance have fallen below the credits (the account was lowered
// outside the game), the credits are cut to it, so no meter goes negative.
void TakeDraw(CreditMeters* m, Cents won, Cents moneyLeft);

// Which of the bet buttons the meters allow while betting is open.
struct BetButtonStates {
  bool cashOut = false;  // there are credits
  bool betOne = false;   // a coin more is paid for and fewer than five are bet
  bool betMax = false;   // the same: Bet max bets as many as are paid for
  bool deal = false;     // a coin is bet
};
BetButtonStates BetButtonsFor(const CreditMeters& m, Cents coinValue);

// ---- The meters through a restore -------------------------------------------
//
// A meter rides in the client's button log as a pseudo press whose value
// field holds it as a 32-bit float (dollars, or coins). A float keeps whole
// cents only up to some $167,000, so the step carries the exact low part as
// well: kLoggedValueStep plus the amount in units (cents, or coins) modulo
// 2^30. The float then only has to tell which multiple of 2^30 it lies in.

struct LoggedAmount {
  int32_t step;
  float value;
};
// units is cents (unitsPerValue 100) or coins (1); 0 <= units <= maxUnits.
LoggedAmount EncodeLoggedAmount(int64_t units, int64_t unitsPerValue);
// The units back; false for an entry that is not such an amount: a step
// outside the encoding, a value that is not finite, or one that does not
// agree with the step, or units outside 0..maxUnits.
bool DecodeLoggedAmount(int32_t step, float value, int64_t unitsPerValue, int64_t maxUnits,
                        int64_t* units);

}  // namespace video_poker
