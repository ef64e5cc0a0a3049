// The five-card evaluation: the flags of every hand kind, the showdown
// ladder with its kickers and ties, the dealer's qualification and the
// display arrangement, and the category counts over every possible hand.
#include "games/caribbean_poker/caribbean_poker_eval.h"

#include <gtest/gtest.h>

#include <cstring>

#include "games/caribbean_poker/caribbean_poker_test_support.h"

namespace caribbean_poker {

// Failed comparisons print the fields in their saved order.
void PrintTo(const PokerHandFlags& f, std::ostream* os) {
  for (int i = 0; i < kHandFlagFields; ++i) *os << (i ? "," : "{") << f.*kHandFlagField[i];
  *os << "}";
}

namespace {

using test::H;
using test::Hand;

PokerHandFlags Evaluate(const char* text, bool dealer, int32_t (*sorted)[kHandSize] = nullptr) {
  const Hand hand = H(text);
  int32_t ranks[kHandSize], suits[kHandSize];
  for (int i = 0; i < kHandSize; ++i) {
    ranks[i] = card_code::RankOfCode(hand.c[i]);
    suits[i] = card_code::SuitOfCode(hand.c[i]);
  }
  PokerHandFlags flags;
  EvaluateHand(ranks, suits, dealer, &flags);
  if (sorted) std::memcpy(*sorted, ranks, sizeof ranks);
  return flags;
}

TEST(CaribbeanEvalTest, FlagsOfEveryHandKind) {
  struct Case {
    const char* hand;
    bool dealer;
    PokerHandFlags want;
  };
  const Case cases[] = {
      // clang-format off
      {"As Ks Qs Js Ts", true,
       {.aceKing = 1, .straight = 1, .straightHigh = 14, .flush = 1, .flushSuit = 3,
        .straightFlush = 1, .straightFlushHigh = 14, .straightFlushSuit = 3, .royalFlush = 1}},
      // The player's hand never carries ace-king.
      {"As Ks Qs Js Ts", false,
       {.straight = 1, .straightHigh = 14, .flush = 1, .flushSuit = 3, .straightFlush = 1,
        .straightFlushHigh = 14, .straightFlushSuit = 3, .royalFlush = 1}},
      {"5h Ah 3h 2h 4h", false,
       {.straight = 1, .straightHigh = 5, .flush = 1, .flushSuit = 1, .straightFlush = 1,
        .straightFlushHigh = 5, .straightFlushSuit = 1}},
      {"9c 9d 2c 9h 9s", false, {.pair = 1, .pairRank = 9, .four = 1, .fourRank = 9}},
      {"3c 5s 3d 5c 3h", false,
       {.pair = 1, .pairRank = 5, .twoPair = 1, .twoPairHigh = 5, .twoPairLow = 3, .trips = 1,
        .tripsRank = 3, .fullHouse = 1, .fullHousePairRank = 5, .fullHouseTripsRank = 3}},
      {"5c 5d 5h 3s 3c", false,
       {.pair = 1, .pairRank = 5, .twoPair = 1, .twoPairHigh = 5, .twoPairLow = 3, .trips = 1,
        .tripsRank = 5, .fullHouse = 1, .fullHousePairRank = 3, .fullHouseTripsRank = 5}},
      // Diamonds are suit 0: the flush's suit reads like no flush's.
      // clang-format on
      {"2d Td 6d 8d 4d", false, {.flush = 1}},
      {"2c Tc 6c 8c 4c", false, {.flush = 1, .flushSuit = 2}},
      {"Ad Kh Qs Jc Td", true, {.aceKing = 1, .straight = 1, .straightHigh = 14}},
      {"Ad 2c 3h 4s 5d", true, {.straight = 1, .straightHigh = 5}},
      {"9c Kc 9d 4d 9h", false, {.pair = 1, .pairRank = 9, .trips = 1, .tripsRank = 9}},
      {"5h Kc 2c Kd 5s",
       false,
       {.pair = 1, .pairRank = 13, .twoPair = 1, .twoPairHigh = 13, .twoPairLow = 5}},
      {"7s 4c 9d Ah 9c", false, {.pair = 1, .pairRank = 9}},
      {"Ac Kd 4h 3s 2c", true, {.aceKing = 1}},
      {"Ac Kd 4h 3s 2c", false, {}},
      {"Ac Qd Jh 9s 7c", true, {}},
      // A nearly straight hand is no straight.
      {"Ac Kd Qh Js 9c", true, {.aceKing = 1}},
      {"Ac 2d 3h 4s 6c", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hand);
    EXPECT_EQ(Evaluate(c.hand, c.dealer), c.want);
  }
}

TEST(CaribbeanEvalTest, StraightLeavesRanksSortedWithTheAceHigh) {
  int32_t sorted[kHandSize];
  Evaluate("5d Ac 3h 2s 4d", false, &sorted);
  const int32_t want[kHandSize] = {2, 3, 4, 5, 14};
  EXPECT_EQ(std::memcmp(sorted, want, sizeof want), 0);
  Evaluate("Kd 9c Kh 2s Ad", true, &sorted);
  const int32_t want2[kHandSize] = {2, 9, 13, 13, 14};
  EXPECT_EQ(std::memcmp(sorted, want2, sizeof want2), 0);
  // A 1 is no card's rank, but the ace's turn from 1 back to 14 takes it too.
  int32_t odd[kHandSize] = {5, 1, 3, 2, 4};
  PokerHandFlags flags;
  FindStraight(odd, &flags);
  EXPECT_EQ(flags.straight, 1);
  EXPECT_EQ(flags.straightHigh, 5);
  EXPECT_EQ(std::memcmp(odd, want, sizeof want), 0);
}

int Showdown(const char* player, const char* dealer, CaribbeanShowdown* out = nullptr) {
  int32_t cards[kDealSize];
  test::SetDeal(cards, player, dealer);
  CaribbeanShowdown s;
  const int result = CompareCaribbeanHands(cards, &s);
  if (out) *out = s;
  return result;
}

TEST(CaribbeanEvalTest, LadderDecidesByCategoryThenRanksThenKickers) {
  struct Case {
    const char* player;
    const char* dealer;
    int result;
  };
  const Case cases[] = {
      // Royal flushes of two suits tie; a royal beats a king-high straight flush.
      {"As Ks Qs Js Ts", "Ah Kh Qh Jh Th", 0},
      {"As Ks Qs Js Ts", "9d Kd Qd Jd Td", 11},
      {"9d Kd Qd Jd Td", "As Ks Qs Js Ts", -11},
      {"9c 8c 7c 6c 5c", "Th 9h 8h 7h 6h", -10},
      {"Ad 2d 3d 4d 5d", "6s 5s 4s 3s 2s", -10},
      {"9c 8c 7c 6c 5c", "9h 8h 7h 6h 5h", 0},
      {"6s 5s 4s 3s 2s", "9c 9d 9h 9s 2c", 10},
      {"9c 9d 9h 9s 2c", "8c 8d 8h 8s Ac", 9},
      {"2c 2d 2h 2s 3c", "Ac Ad Ah Kd Ks", 9},
      {"3c 3d 3h 5s 5c", "2c 2d 2h As Ac", 8},
      {"2c 2d 2h As Ac", "3c 3d 3h 5s 5c", -8},
      {"2c 2d 2h 3s 3c", "Ad Jd 9d 7d 4d", 8},
      // Flushes by their cards from the top; a flush beats any straight.
      {"Ac Jc 9c 7c 3c", "Ad Jd 9d 7d 4d", -7},
      {"Ac Jc 9c 7c 3c", "Kd Qd Jd 9d 7d", 7},
      {"Ac Jc 9c 7c 3c", "Ad Jd 9d 7d 3d", 0},
      {"2c 4c 6c 8c Tc", "Ad Kh Qs Jc Td", 7},
      // The wheel is the lowest straight and ties another wheel.
      {"Ad 2c 3h 4s 5d", "2d 3c 4h 5s 6d", -6},
      {"Ad 2c 3h 4s 5d", "As 2d 3c 4h 5s", 0},
      {"Ad Kh Qs Jc Td", "Kd Qh Js Tc 9d", 6},
      {"Ad Kh Qs Jc Td", "Ac Kd Qh Js Ts", 0},
      {"2d 3c 4h 5s 6d", "9c 9d 9h Kc 4d", 6},
      {"9c 9d 9h Kc 4d", "8c 8d 8h As Ks", 5},
      {"2c 2d 2h 3c 4d", "Ac Ad Kh Ks Qc", 5},
      // Two pair: the high pair, then the low pair, then the fifth card.
      {"Ac Ad 2h 2s 3c", "Kh Ks Qc Qd Jc", 4},
      {"Kc Kd 5h 5s 2c", "Kh Ks 4c 4d Ac", 4},
      {"Kc Kd 5h 5s 2c", "Kh Ks 5c 5d 3c", -4},
      {"Kc Kd 5h 5s 2c", "Kh Ks 5c 5d 2d", 0},
      {"3c 3d 2h 2s 4c", "Ac Ad Kh Qs Jc", 4},
      // One pair: its rank, then the side cards from the top.
      {"Tc Td 2h 3s 4c", "9h 9s Ac Kd Qc", 3},
      {"9c 9d Ah 7s 4c", "9h 9s Ac 7d 3c", 3},
      {"9c 9d Ah 7s 3c", "9h 9s Ac 8d 2c", -3},
      {"9c 9d Ah 7s 4c", "9h 9s Ac 7d 4d", 0},
      {"2c 2d 3h 4s 5c", "Ad Kc 4h 3s 7d", 3},
      {"Ac Kd Jh 9s 7c", "2c 2d 5h 7s 9c", -3},
      // High card only against a dealer who qualifies with ace-king.
      {"Ac Qd Jh 9s 7c", "Ad Kc 4h 3s 2c", -1},
      {"Ac Kd Jh 9s 7c", "Ad Kc Jd 8s 7d", 1},
      {"Ac Kd Jh 9s 7c", "Ad Kc Jd 8s 6d", 1},
      {"Ac Kd Jh 9s 7c", "Ad Kc Jd 9h 7d", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.player) + " vs " + c.dealer);
    CaribbeanShowdown s;
    EXPECT_EQ(Showdown(c.player, c.dealer, &s), c.result);
    EXPECT_EQ(s.compareResult, c.result);
    EXPECT_EQ(s.dealerNotQualified, 0);
  }
}

TEST(CaribbeanEvalTest, DealerQualifiesWithAceKingOrAPair) {
  struct Case {
    const char* dealer;
    bool qualifies;
  };
  const Case cases[] = {
      {"Ad Kc 4h 3s 2c", true},                             // the lowest ace-king
      {"Ad Qc Jh 9s 8c", false},                            // the best hand below it
      {"Kd Qc Jh 9s 8c", false}, {"2d 2c 3h 4s 6c", true},  // the lowest pair
      {"Ad 2c 3h 4s 5c", true},  // the wheel: an ace without a king, but a straight
      {"2d 7d 4d 9d Jd", true},  {"7d 5c 4h 3s 2c", false},  // the worst hand
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dealer);
    CaribbeanShowdown s;
    // The player's royal flush makes no difference to a dealer who does not qualify.
    const int result = Showdown("As Ks Qs Js Ts", c.dealer, &s);
    EXPECT_EQ(s.dealerNotQualified, c.qualifies ? 0 : 1);
    EXPECT_EQ(DealerNotQualified(s.dealerFlags), c.qualifies ? 0 : 1);
    EXPECT_EQ(result, c.qualifies ? 11 : kDealerNotQualifies);
    if (!c.qualifies) {
      EXPECT_EQ(s.decidingStep, 0);
      EXPECT_EQ(s.kickerResult, 0);
    }
  }
}

TEST(CaribbeanEvalTest, ShowdownKeepsItsWorkingWords) {
  CaribbeanShowdown s;
  Showdown("9c 9d Ah 7s 4c", "9h 9s Ac 7d 3c", &s);
  EXPECT_EQ(s.decidingStep, kOnePair);
  EXPECT_EQ(s.kickerResult, 1);
  EXPECT_EQ(s.convertedCard, test::Code("3c"));
  const int32_t dealerRanks[kHandSize] = {3, 7, 9, 9, 14};
  EXPECT_EQ(std::memcmp(s.dealerRanks, dealerRanks, sizeof dealerRanks), 0);
  const int32_t dealerSuits[kHandSize] = {1, 3, 2, 0, 2};  // in the dealt order
  EXPECT_EQ(std::memcmp(s.dealerSuits, dealerSuits, sizeof dealerSuits), 0);
  // The straight step decides on the top rank without kickers.
  Showdown("Ad Kh Qs Jc Td", "Kd Qh Js Tc 9d", &s);
  EXPECT_EQ(s.decidingStep, kStraight);
  EXPECT_EQ(s.kickerResult, 0);
}

TEST(CaribbeanEvalTest, KickersCompareFromTheTop) {
  const int32_t a[kHandSize] = {2, 3, 4, 5, 14};
  const int32_t b[kHandSize] = {2, 3, 4, 6, 13};
  const int32_t c[kHandSize] = {3, 3, 4, 5, 14};
  EXPECT_EQ(CompareKickers(a, b), 1);
  EXPECT_EQ(CompareKickers(b, a), 2);
  EXPECT_EQ(CompareKickers(a, c), 2);
  EXPECT_EQ(CompareKickers(a, a), 3);
}

TEST(CaribbeanEvalTest, RankIndexAndSort) {
  EXPECT_EQ(RankIndexOfCode(0), 0);
  EXPECT_EQ(RankIndexOfCode(51), 12);
  EXPECT_EQ(RankIndexOfCode(52), 100);
  EXPECT_EQ(RankIndexOfCode(-1), 100);
  int32_t values[6] = {9, -1, 14, 2, 2, 0};
  SortAscending(6, values);
  const int32_t want[6] = {-1, 0, 2, 2, 9, 14};
  EXPECT_EQ(std::memcmp(values, want, sizeof want), 0);
}

// The hand's display order, arranged beside the given dealer hand.
std::string Display(const char* player, const char* dealer, bool wantDealer = false) {
  const Hand p = H(player);
  const Hand d = H(dealer);
  int32_t playerOrder[kHandSize], dealerOrder[kHandSize];
  EXPECT_EQ(OrderCardsForDisplay(p.c, playerOrder), kHandSize);
  EXPECT_EQ(OrderCardsForDisplay(d.c, dealerOrder), kHandSize);
  ArrangeDisplayOrders(playerOrder, dealerOrder);
  const int32_t* order = wantDealer ? dealerOrder : playerOrder;
  std::string text;
  for (int i = 0; i < kHandSize; ++i) {
    text += i ? " " : "";
    text += "23456789TJQKA"[order[i] % 13];
    text += "dhcs"[order[i] / 13];
  }
  return text;
}

TEST(CaribbeanEvalTest, DisplayPutsTheMadeHandFirst) {
  struct Case {
    const char* hand;
    const char* shown;
  };
  const Case cases[] = {
      {"4d 9c Kh 9s 9h", "9c 9s 9h Kh 4d"}, {"Kh 9h 4d 9s 9c", "9h 9s 9c Kh 4d"},
      {"3h Ad 5d 2c 4s", "5d 4s 3h 2c Ad"}, {"3h Ah 5h 2h 4h", "5h 4h 3h 2h Ah"},
      {"5h Kc 2c Kd 5s", "Kc Kd 5h 5s 2c"}, {"5s 3c 5c 3d 3h", "3c 3d 3h 5s 5c"},
      {"2c 9c 9d 9h 9s", "9c 9d 9h 9s 2c"}, {"4c 9d Ah 9c 7s", "9d 9c Ah 7s 4c"},
      {"Td Jd 9d 8d 7d", "Jd Td 9d 8d 7d"}, {"Th Js Qd Ks Ac", "Ac Ks Qd Js Th"},
      {"2c 7c 4c Kc 9c", "Kc 9c 7c 4c 2c"}, {"Qc 2d Ah 7s 5c", "Ah Qc 7s 5c 2d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hand);
    EXPECT_EQ(Display(c.hand, "Kc Qd 3h 8s 7c"), c.shown);
  }
  // The dealer's pair is arranged when the dealer qualifies; a hand that
  // does not qualify keeps its order by rank.
  EXPECT_EQ(Display("Ac Kd Jh 9s 7c", "4c 9d Ah 9c 7s", true), "9d 9c Ah 7s 4c");
  EXPECT_EQ(Display("Ac Kd Jh 9s 7c", "Kc 3d Qh 8s 7c", true), "Kc Qh 8s 7c 3d");
}

TEST(CaribbeanEvalTest, DisplayOrderPlacesOnlyCardCodes) {
  const int32_t hand[kHandSize] = {51, 60, 0, -3, 13};
  int32_t order[kHandSize] = {-9, -9, -9, -9, -9};
  EXPECT_EQ(OrderCardsForDisplay(hand, order), 3);
  EXPECT_EQ(order[0], 51);
  EXPECT_EQ(order[1], 0);
  EXPECT_EQ(order[2], 13);
  EXPECT_EQ(order[3], -9);
}

// Every five-card hand of the deck, by its best category.
TEST(CaribbeanEvalTest, CategoryCountsOverEveryHand) {
  long counts[kRoyalFlush + 1];
  CountHandCategories(counts);
  EXPECT_EQ(counts[kRoyalFlush], 4);
  EXPECT_EQ(counts[kStraightFlush], 36);
  EXPECT_EQ(counts[kFourOfAKind], 624);
  EXPECT_EQ(counts[kFullHouse], 3744);
  EXPECT_EQ(counts[kFlush], 5108);
  EXPECT_EQ(counts[kStraight], 10200);
  EXPECT_EQ(counts[kThreeOfAKind], 54912);
  EXPECT_EQ(counts[kTwoPair], 123552);
  EXPECT_EQ(counts[kOnePair], 1098240);
  EXPECT_EQ(counts[kHighCard], 1302540);
}

}  // namespace
}  // namespace caribbean_poker
