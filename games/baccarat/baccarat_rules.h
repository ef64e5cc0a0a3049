// Baccarat rules: the six cards of a round, their points, the naturals, the
// player's and the banker's third card, the winner, what the three bets pay
// and the check of a bet list against the table limits. Money in whole cents.
#pragma once

#include <cstdint>

#include "shell/account/money.h"
#include "shell/cards/card_code.h"

namespace baccarat {

// The six card positions of a round, always dealt in this order.
enum CardPosition : int {
  kP1 = 0,
  kP2 = 1,
  kB1 = 2,
  kB2 = 3,
  kP3 = 4,
  kB3 = 5,
};
constexpr int kDealSize = 6;
constexpr int kDeckSize = 52;
// The code of a third card that was not drawn.
constexpr int32_t kNotDrawn = 100;

enum Winner : int32_t { kPlayerWins = 0, kBankerWins = 1, kTie = 2 };
// Which bet the round pays; kNothingPaid also covers stakes returned on a tie.
enum ResultKind : int32_t { kPlayerPaid = 0, kBankerPaid = 1, kTiePaid = 2, kNothingPaid = 3 };

// Rows: banker total 7 down to 0. Column 0: the player stood; column v + 1:
// the player drew a third card of point v. 1 = the banker draws.
extern const int8_t kBankerDrawTable[8][11];

// Ace 1, 2..9 their value, ten and the faces 0.
int BaccaratPoint(int rank);

struct BaccaratStakes {
  Cents player = 0;
  Cents banker = 0;
  Cents tie = 0;
  Cents Total() const { return player + banker + tie; }
};

struct BaccaratLimits {
  Cents minBet = 0;
  Cents maxBet = 0;
  Cents maxTable = 0;
};

// The cards and the outcome of one round.
struct BaccaratRound {
  int32_t cards[kDealSize] = {};   // codes; kNotDrawn for a third card not drawn
  int32_t points[kDealSize] = {};  // ranks after the deal, points after the evaluation
  int32_t resultKind = 0;
  int32_t winner = 0;
  int32_t playerTotal = 0;
  int32_t bankerTotal = 0;
  Cents win = 0;  // credited for the round, stakes included
};

// Six codes from a fresh ordered deck: for each position in turn the card at
// random() % remaining is taken and the later cards move down.
void DealCards(int32_t (&cards)[kDealSize], int (*random)());
// The rank of each dealt code into the point slots.
void CardRanksOfDeal(const int32_t (&cards)[kDealSize], int32_t (&points)[kDealSize]);

// Whether a banker at bankerTotal (0..7, no natural on either side) draws.
// playerThirdPoint is read only when the player drew.
bool BankerDraws(int bankerTotal, bool playerDrew, int playerThirdPoint);

// From the six ranks (or points) and the stakes: the points, the draws (an
// undrawn third card's code becomes kNotDrawn, its point stays), the totals,
// the winner, the bet paid and the win. A tie stake pays 8 to 1 and takes
// the player and banker stakes with it; without one, a tie returns them. The
// banker bet pays 19 to 20, cut to the cent below.
void EvaluateBaccarat(BaccaratRound& round, const BaccaratStakes& stakes);

// 1 when every stake is 0 or within minBet..maxBet and their sum is at most
// maxTable; 0 otherwise (a negative stake included).
int CheckBaccaratBets(const BaccaratStakes& stakes, const BaccaratLimits& limits);

}  // namespace baccarat
