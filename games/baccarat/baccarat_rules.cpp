// The Baccarat deal, draws, outcome, payouts and bet check.
#include "games/baccarat/baccarat_rules.h"

#include "shell/kits/deck_deal.h"

namespace baccarat {

// Rows run from banker total 7 down to 0. Column 0 is for a player who stood, and column v + 1 for
// a third card worth v. With banker 3 and a third card of 8, row 4, column 9 holds 0, so the
// banker stands.
const int8_t kBankerDrawTable[8][11] = {
    // stood, v = 0 .. 9
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 7
    {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0},  // 6
    {1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0},  // 5
    {1, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0},  // 4
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1},  // 3
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},  // 2
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},  // 1
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},  // 0
};

// Ranks 10 to 13 count nothing and 14, the ace, counts 1.
int BaccaratPoint(int rank) {
  if (rank >= 10 && rank <= 13) return 0;
  if (rank == 14) return 1;
  return rank;
}

void DealCards(int32_t (&cards)[kDealSize], int (*random)()) {
  deck_deal::DealFromDeck(kDeckSize, cards, random);
}

// Despite the parameter's name this stores ranks; EvaluateBaccarat turns them into points in
// place.
void CardRanksOfDeal(const int32_t (&cards)[kDealSize], int32_t (&points)[kDealSize]) {
  for (int i = 0; i < kDealSize; ++i) points[i] = card_code::RankOfCode(cards[i]);
}

// The total must be 0 to 7, or the row index leaves the table.
bool BankerDraws(int bankerTotal, bool playerDrew, int playerThirdPoint) {
  const int column = playerDrew ? playerThirdPoint + 1 : 0;
  return kBankerDrawTable[7 - bankerTotal][column] == 1;
}

namespace {

// The bet the winner pays and the amount credited, stakes included.
void Settle(BaccaratRound& r, const BaccaratStakes& s) {
  r.resultKind = kNothingPaid;
  r.win = 0;
  if (r.playerTotal > r.bankerTotal) {
    r.winner = kPlayerWins;
    if (s.player != 0) {
      r.resultKind = kPlayerPaid;
      r.win = 2 * s.player;
    }
  } else if (r.bankerTotal > r.playerTotal) {
    r.winner = kBankerWins;
    if (s.banker != 0) {
      r.resultKind = kBankerPaid;
      // The stake comes back with 95 percent winnings: 1000 returns 1950.
      r.win = s.banker + s.banker * 95 / 100;
    }
  } else {
    r.winner = kTie;
    if (s.tie != 0) {
      // The tie bet alone is paid; the player and banker stakes are lost.
      r.resultKind = kTiePaid;
      r.win = 9 * s.tie;
    } else {
      // The kind stays kNothingPaid even though win may be nonzero.
      r.win = s.player + s.banker;  // both come back
    }
  }
}

}  // namespace

void EvaluateBaccarat(BaccaratRound& r, const BaccaratStakes& stakes) {
  for (int32_t& point : r.points) point = BaccaratPoint(point);
  int player = (r.points[kP1] + r.points[kP2]) % 10;
  int banker = (r.points[kB1] + r.points[kB2]) % 10;
  // An 8 or 9 on either side ends the round with no third cards, which also keeps the banker's
  // total within the draw table.
  if (player >= 8 || banker >= 8) {
    r.cards[kP3] = kNotDrawn;
    r.cards[kB3] = kNotDrawn;
  } else {
    const bool playerDraws = player <= 5;
    if (playerDraws) {
      player = (player + r.points[kP3]) % 10;
    } else {
      r.cards[kP3] = kNotDrawn;
    }
    // When the player stood, the third point is passed but ignored.
    if (BankerDraws(banker, playerDraws, r.points[kP3])) {
      banker = (banker + r.points[kB3]) % 10;
    } else {
      r.cards[kB3] = kNotDrawn;
    }
  }
  r.playerTotal = player;
  r.bankerTotal = banker;
  Settle(r, stakes);
}

int CheckBaccaratBets(const BaccaratStakes& s, const BaccaratLimits& limits) {
  // Zero means no bet, so the minimum applies only to stakes actually placed.
  for (Cents stake : {s.player, s.banker, s.tie}) {
    if (stake < 0) return 0;
    if (stake != 0 && (stake < limits.minBet || stake > limits.maxBet)) return 0;
  }
  return s.Total() <= limits.maxTable ? 1 : 0;
}

}  // namespace baccarat
