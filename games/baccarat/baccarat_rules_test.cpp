// The Baccarat rules: the deal, the naturals, the third-card rules cell by
// cell, the payouts of the three bets and the limit check.
#include "games/baccarat/baccarat_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"

namespace baccarat {
namespace {

// A rank with the given point: 0 a king, 1 an ace.
int RankOfPoint(int point) { return point == 0 ? 13 : point == 1 ? 14 : point; }

// A round from six ranks in deal order (P1, P2, B1, B2, P3, B3), evaluated
// with the stakes. Each code is that of its rank in the first suit.
BaccaratRound Play(std::vector<int> ranks, BaccaratStakes stakes = {}) {
  // The evaluation starts from the point slots, so they take the ranks just as CardRanksOfDeal
  // would leave them; the codes only need to differ from kNotDrawn.
  BaccaratRound r;
  for (int i = 0; i < kDealSize; ++i) {
    r.points[i] = ranks[i];
    // Rank 2 gives code 0 and the ace, rank 14, code 12. Equal ranks get equal codes, so a round
    // built here can hold one code twice, unlike a real deal.
    r.cards[i] = ranks[i] - 2;
  }
  EvaluateBaccarat(r, stakes);
  return r;
}

bool PlayerDrew(const BaccaratRound& r) { return r.cards[kP3] != kNotDrawn; }
bool BankerDrew(const BaccaratRound& r) { return r.cards[kB3] != kNotDrawn; }

TEST(BaccaratDealTest, TakesFromTheRemainingCardsInOrder) {
  // Each draw indexes what is left: 52 % 52, 52 % 51, ... pick every second card.
  static int calls;
  // The counter is static so that the lambda needs no capture and converts to the plain function
  // pointer DealCards takes.
  calls = 0;
  int32_t cards[kDealSize];
  DealCards(cards, [] {
    ++calls;
    return 52;
  });
  EXPECT_EQ(calls, kDealSize);
  // 52 % 52 = 0 takes code 0; 52 % 51 = 1 of the remaining 1, 2, 3... takes 2; 52 % 50 = 2 of 1,
  // 3, 4... takes 4.
  EXPECT_EQ(std::vector<int32_t>(cards, cards + kDealSize),
            (std::vector<int32_t>{0, 2, 4, 6, 8, 10}));

  DealCards(cards, [] { return 32767; });
  // 32767 % 52 = 7, then % 51 = 25 of [0..6, 8..51] = 26, ...
  EXPECT_EQ(cards[0], 7);
  EXPECT_EQ(cards[1], 26);

  // Fixed seeds make a failure repeatable, and the message names the seed.
  for (unsigned seed = 1; seed < 300; ++seed) {
    CrtSrand(seed);
    DealCards(cards, CrtRand);
    bool seen[kDeckSize] = {};
    for (int32_t code : cards) {
      // The range must hold before the code indexes seen, so this is an ASSERT, which leaves the
      // test at the first failure.
      ASSERT_TRUE(code >= 0 && code < kDeckSize);
      ASSERT_FALSE(seen[code]) << "seed " << seed;
      seen[code] = true;
    }
  }
}

TEST(BaccaratDealTest, RanksAndPointsOfCodes) {
  // Thirteen codes make a suit, from the 2 up to the ace: 12 is an ace, 13 the 2 of the next suit,
  // 47 = 3 * 13 + 8 a ten.
  const int32_t cards[kDealSize] = {0, 12, 13, 8, 51, 47};
  int32_t ranks[kDealSize];
  CardRanksOfDeal(cards, ranks);
  EXPECT_EQ(std::vector<int32_t>(ranks, ranks + kDealSize),
            (std::vector<int32_t>{2, 14, 2, 10, 14, 10}));
  // Indexed by rank; ranks start at 2, so slots 0 and 1 are fillers the loop does not reach.
  const int points[15] = {0, 0, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 1};
  for (int rank = 2; rank <= 14; ++rank) EXPECT_EQ(BaccaratPoint(rank), points[rank]) << rank;
}

TEST(BaccaratRulesTest, NaturalsStopTheDraws) {
  // The second case is the sharp one: a player on 4 would draw by his own total, and only the
  // banker's natural stops him. In the others neither hand would draw by the third-card rules
  // anyway.
  const struct {
    const char* what;
    std::vector<int> ranks;
    int playerTotal, bankerTotal, winner;
  } cases[] = {
      {"player natural 9 against 6", {7, 2, 3, 3, 5, 5}, 9, 6, kPlayerWins},
      {"banker natural 8 against player 4", {2, 2, 3, 5, 5, 5}, 4, 8, kBankerWins},
      {"both natural 8", {13, 8, 4, 4, 2, 2}, 8, 8, kTie},
      {"player natural 9 beats banker natural 8", {14, 8, 10, 8, 2, 2}, 9, 8, kPlayerWins},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const BaccaratRound r = Play(c.ranks);
    EXPECT_FALSE(PlayerDrew(r));
    EXPECT_FALSE(BankerDrew(r));
    EXPECT_EQ(r.playerTotal, c.playerTotal);
    EXPECT_EQ(r.bankerTotal, c.bankerTotal);
    EXPECT_EQ(r.winner, c.winner);
    // An undrawn card keeps the point of the card dealt to its place.
    EXPECT_EQ(r.points[kP3], BaccaratPoint(c.ranks[kP3]));
    EXPECT_EQ(r.points[kB3], BaccaratPoint(c.ranks[kB3]));
  }
}

TEST(BaccaratRulesTest, PlayerDrawsOnZeroToFiveAndStandsOnSixOrSeven) {
  // Totals 8 and 9 are left out because two cards of that total are a natural.
  for (int total = 0; total <= 7; ++total) {
    // Player: a king and the total; banker 7 stands either way.
    const BaccaratRound r = Play({13, RankOfPoint(total), 3, 4, 9, 9});
    SCOPED_TRACE(total);
    EXPECT_EQ(PlayerDrew(r), total <= 5);
    // The third card, a 9, lowers a total by one modulo 10 (3 becomes 2, 0 becomes 9), so a draw
    // shows in the total as well as in the code.
    EXPECT_EQ(r.playerTotal, total <= 5 ? (total + 9) % 10 : total);
    EXPECT_FALSE(BankerDrew(r));
  }
}

// The banker's rule as it is told at the table.
bool BankerShouldDraw(int banker, bool playerDrew, int v) {
  // Spelled out as conditions, so that the tests hold BankerDraws against a second, separate
  // statement of the rule. v counts only when the player drew.
  if (!playerDrew) return banker <= 5;
  switch (banker) {
    case 0:
    case 1:
    case 2: return true;
    // Banker 3 stands against a single point, the 8; against a 9 it draws again.
    case 3: return v != 8;
    case 4: return v >= 2 && v <= 7;
    case 5: return v >= 4 && v <= 7;
    case 6: return v == 6 || v == 7;
    default: return false;
  }
}

TEST(BaccaratRulesTest, BankerThirdCardCaseByCase) {
  const int b3 = 3;  // the banker's third card, point 3
  // Banker totals 0 to 7, each with a standing player and with third points 0 to 9, cover all 8 *
  // 11 cases of the draw table.
  for (int banker = 0; banker <= 7; ++banker) {
    // Player 6 or 7 stands.
    for (int stood : {6, 7}) {
      // The 2 lies in the player's third place and must not count, as he stands.
      const BaccaratRound r = Play({13, stood, 13, RankOfPoint(banker), 2, b3});
      SCOPED_TRACE(testing::Message() << "banker " << banker << ", player stood on " << stood);
      EXPECT_FALSE(PlayerDrew(r));
      EXPECT_EQ(BankerDrew(r), BankerShouldDraw(banker, false, 0));
      // Against a standing player the banker draws up to 5, so the 3 gives at most 8 and a draw
      // always changes the total.
      EXPECT_EQ(r.bankerTotal, BankerDrew(r) ? (banker + b3) % 10 : banker);
    }
    // Player 2 + 3 draws a third card of each point.
    for (int v = 0; v <= 9; ++v) {
      // The player's 5 makes him draw, which leaves v free to run over every point.
      const BaccaratRound r = Play({2, 3, 13, RankOfPoint(banker), RankOfPoint(v), b3});
      SCOPED_TRACE(testing::Message() << "banker " << banker << ", player's third " << v);
      EXPECT_TRUE(PlayerDrew(r));
      EXPECT_EQ(r.playerTotal, (5 + v) % 10);
      EXPECT_EQ(BankerDrew(r), BankerShouldDraw(banker, true, v));
      EXPECT_EQ(r.bankerTotal, BankerDrew(r) ? (banker + b3) % 10 : banker);
      // Asked directly as well, so a wrong cell can be told from a wrong use of it in the
      // evaluation.
      EXPECT_EQ(BankerDraws(banker, true, v), BankerShouldDraw(banker, true, v));
    }
  }
}

TEST(BaccaratRulesTest, PayoutOfEachBet) {
  const std::vector<int> playerWins = {7, 2, 3, 3, 5, 5};  // 9 against 6
  const std::vector<int> bankerWins = {2, 2, 3, 5, 5, 5};  // 4 against 8
  const std::vector<int> tie = {7, 13, 3, 4, 5, 5};        // 7 against 7
  // Wins are in cents and include the returned stake: a tie stake of 1000 gives 8 * 1000 + 1000 =
  // 9000. For a banker stake of 501, 501 * 19 / 20 = 475.95 is cut to 475, and with the stake that
  // makes 976.
  const struct {
    const char* what;
    std::vector<int> ranks;
    BaccaratStakes stakes;
    int resultKind;
    Cents win;
  } cases[] = {
      {"player 10 wins even money", playerWins, {1000, 0, 0}, kPlayerPaid, 2000},
      {"player wins, the other stakes are lost", playerWins, {1000, 2000, 500}, kPlayerPaid, 2000},
      {"player wins, no player stake", playerWins, {0, 2000, 500}, kNothingPaid, 0},
      {"banker 10 wins less commission", bankerWins, {0, 1000, 0}, kBankerPaid, 1950},
      {"banker 20 wins 39", bankerWins, {0, 2000, 0}, kBankerPaid, 3900},
      {"banker commission cut to the cent", bankerWins, {0, 501, 0}, kBankerPaid, 976},
      {"banker wins, no banker stake", bankerWins, {1000, 0, 0}, kNothingPaid, 0},
      {"tie 10 pays 8 to 1", tie, {0, 0, 1000}, kTiePaid, 9000},
      {"tie without a tie stake returns both", tie, {1000, 2000, 0}, kNothingPaid, 3000},
      {"tie with a tie stake loses both", tie, {1000, 2000, 1000}, kTiePaid, 9000},
      {"tie with nothing staked", tie, {0, 0, 0}, kNothingPaid, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const BaccaratRound r = Play(c.ranks, c.stakes);
    EXPECT_EQ(r.resultKind, c.resultKind);
    EXPECT_EQ(r.win, c.win);
  }
}

TEST(BaccaratRulesTest, BetListAgainstTheLimits) {
  // One stake and the whole table share the maximum of 50000, so 20000 + 20000 + 10001 fails by
  // its sum alone. A stake of 0 passes although it is below minBet, while -500 beside 1000 fails
  // although the sum is 500.
  const BaccaratLimits limits = {500, 50000, 50000};
  const struct {
    BaccaratStakes stakes;
    int ok;
  } cases[] = {
      {{500, 0, 0}, 1},       {{400, 0, 0}, 0},       {{499, 0, 0}, 0},
      {{0, 0, 500}, 1},       {{50000, 0, 0}, 1},     {{50001, 0, 0}, 0},
      {{30000, 30000, 0}, 0}, {{25000, 25000, 0}, 1}, {{20000, 20000, 10001}, 0},
      {{0, 0, 0}, 1},         {{-500, 1000, 0}, 0},   {{1000, 0, -1}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckBaccaratBets(c.stakes, limits), c.ok)
        << c.stakes.player << "/" << c.stakes.banker << "/" << c.stakes.tie;
  }
}

}  // namespace
}  // namespace baccarat
