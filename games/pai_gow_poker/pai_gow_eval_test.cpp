// Hand values with and without the joker, the split check and the showdown.
#include "games/pai_gow_poker/pai_gow_eval.h"

#include <gtest/gtest.h>

#include "games/pai_gow_poker/pai_gow_test_support.h"

namespace pai_gow {
namespace {

using test::FiveOf;
using test::Positions;
using test::Seven;

TEST(PaiGowEvalTest, FiveCardValues) {
  struct Case {
    const char* cards;
    int32_t type, primary, secondary;
  };
  const Case cases[] = {
      {"As Jd 9h 6c 3s", kNoPair, 0, 0},
      {"7s 7h Kd 4c 2s", kOnePair, 7, 0},
      {"As Ad Kh Kd 3c", kTwoPair, 14, 13},
      {"7s 7h 7d Kc 2h", kThreeOfAKind, 7, 0},
      {"As Kh Qd Jc Ts", kStraight, 15, 0},
      {"Kh Qd Js Tc 9h", kStraight, 13, 0},
      {"Ah 2d 3s 4c 5h", kStraight, 14, 0},  // the wheel, above king-high
      {"Ah Kh 8h 5h 2h", kFlush, 0, 0},
      {"9s 9h 9d 4c 4h", kFullHouse, 9, 4},
      {"Ks Kh Kd Kc 2h", kFourOfAKind, 13, 0},
      {"9h 8h 7h 6h 5h", kStraightFlush, 9, 0},
      {"As Ks Qs Js Ts", kStraightFlush, 15, 0},
      // The suited wheel is only a flush.
      {"As 5s 4s 3s 2s", kFlush, 0, 0},
      // The joker: an ace for pairs, wild in straights and flushes.
      {"Th Td 7s 6c Jo", kOnePair, 10, 0},
      {"Th 7d 7s 6c Jo", kOnePair, 7, 0},
      {"Kh Qd Js Tc Jo", kStraight, 15, 0},
      {"9h 8d 7s 6c Jo", kStraight, 10, 0},
      {"6h 5d 4s 3c Jo", kStraight, 7, 0},
      {"5h 4d 3s 2c Jo", kStraight, 14, 0},
      {"As Ks Qh Jd Jo", kStraight, 15, 0},  // the joker below an ace
      {"As Qs Jh Td Jo", kStraight, 15, 0},  // the joker in the gap
      {"9s 8h 6d 5c Jo", kStraight, 9, 0},
      {"Jo Ah 2d 3s 4c", kStraight, 14, 0},  // the joker wheel
      {"Ah Kh 8h Jo 2h", kFlush, 0, 0},
      {"Jo Kh 8h 5h 2h", kFlush, 0, 0},
      {"9h 8h 7h 6h Jo", kStraightFlush, 9, 0},
      {"5s 4s 3s 2s Jo", kStraightFlush, 14, 0},
      {"Ks Qs Js Ts Jo", kStraightFlush, 13, 0},  // the joker's extension does not count
      {"Jo As 5s 4s 3s", kFlush, 0, 0},           // the joker with a suited ace wheel
      {"As Ah Ad Ac Jo", kFiveAces, 0, 0},
      {"Ks Kh Kd Kc Jo", kFourOfAKind, 13, 0},
      {"Qs Qh Js Jh Jo", kTwoPair, 12, 11},  // never a full house of another rank
      {"As Ah Jo 4c 4h", kFullHouse, 14, 4},
      {"9s 9h Jo 4c 4h", kTwoPair, 9, 4},
      {"Ts Th Td Jo 2c", kThreeOfAKind, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    const test::Five f = FiveOf(c.cards);
    const HandValue v = EvaluateFiveCards(f.rank, f.suit);
    EXPECT_EQ(v.type, c.type);
    EXPECT_EQ(v.primary, c.primary);
    EXPECT_EQ(v.secondary, c.secondary);
  }
}

TEST(PaiGowEvalTest, StraightOfFiveByRanksAlone) {
  struct Case {
    int32_t ranks[5];
    bool straight;
  };
  const Case cases[] = {
      {{14, 13, 12, 11, 10}, true}, {{14, 5, 4, 3, 2}, true}, {{13, 12, 11, 10, 1}, true},
      {{14, 4, 3, 2, 1}, true},     {{14, 5, 3, 2, 1}, true}, {{10, 10, 7, 6, 1}, false},
      {{9, 8, 7, 5, 1}, true},      {{9, 8, 7, 4, 1}, false}, {{14, 13, 12, 10, 9}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsStraightOfFive(c.ranks), c.straight) << c.ranks[0];
}

TEST(PaiGowEvalTest, FiveCardComparisons) {
  struct Case {
    const char* a;
    const char* b;
    int result;  // > 0 a wins, < 0 b wins, 0 a tie (to the banker)
  };
  const Case cases[] = {
      {"Ah 2d 3s 4c 5h", "Kh Qd Js Tc 9h", 1},  // wheel over king-high
      {"As Kh Qd Jc Ts", "Ah 2d 3s 4c 5h", 1},  // ace-high over the wheel
      {"Kh Qd Js Tc 9h", "Ks Qh Jd Tc 9s", 0},  // equal straights
      {"Jo Qd Js Tc 9h", "Ks Qh Jd Tc 9s", 0},  // equal straights, other cards
      {"Ah Jh 9h 5h 3h", "As Js 9s 5s 2s", 1},  // flushes card by card
      {"Jo Kh 9h 5h 3h", "As Ks 9s 5s 3s", 0},  // the joker counts 14
      {"Ks Kh 9d 5c 3h", "Kd Kc 9s 5h 2d", 1},  // kickers of a pair
      {"Ks Kh Kd Kc Jo", "Ks Kh Kd Kc Ad", 0},  // four kings with an ace kicker
      {"Ks Kh Kd Kc Jo", "Ks Kh Kd Kc Qd", 1},
      {"As Ah Ad Ac Jo", "9h 8h 7h 6h 5h", 1},  // five aces over a straight flush
      {"9h 8h 7h 6h Jo", "9s 8s 7s 6s 5s", 1},  // same primary, the joker counts 14
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    const test::Five a = FiveOf(c.a), b = FiveOf(c.b);
    EXPECT_EQ(CompareFiveCardHands(a.rank, a.suit, b.rank, b.suit), c.result);
    EXPECT_EQ(CompareFiveCardHands(b.rank, b.suit, a.rank, a.suit), -c.result);
  }
}

TEST(PaiGowEvalTest, TwoCardComparisons) {
  EXPECT_EQ(CompareTwoCardHands(9, 8, 9, 8), 0);
  EXPECT_GT(CompareTwoCardHands(2, 2, 14, 13), 0);
  EXPECT_GT(CompareTwoCardHands(14, 13, 14, 12), 0);
  EXPECT_EQ(CompareTwoCardHands(kJokerRank, 13, 14, 13), 0);
  EXPECT_GT(CompareTwoCardHands(kJokerRank, 14, 13, 13), 0);  // the joker pairs the ace
  EXPECT_LT(CompareTwoCardHands(7, 7, 8, 8), 0);
  EXPECT_EQ(CompareTwoCardHands(5, 5, 5, 5), 0);
}

TEST(PaiGowEvalTest, SplitLegality) {
  struct Case {
    const char* seven;
    const char* front;
    bool legal;
  };
  const Case cases[] = {
      {"8s 8h 8d 8c Kh 5d 3s", "8s 8h", true},   // a pair of eights behind
      {"8s 8h 7d 7c Kh 5d 3s", "8s 8h", false},  // only sevens behind
      {"8s 8h 7d 7c Kh Kd 3s", "8s 8h", true},   // two pair behind
      {"Ah Ks Ad Qc 9h 5d 3s", "Ah Ks", false},
      {"Ah Ks Ad Kc 9h 5d 3s", "Ah Ks", true},  // the pair behind
      {"Ah Ks As Kd 9h 5d 3s", "Ah Ks", true},
      {"Ah Ks Ad Jc Th 9d 2s", "Ah Ks", false},
      {"Ah Ks Qd Jc 9h 5d 3s", "Ah Ks", false},  // A-K over Q high
      {"Ah Ks Ad Kc 9h 5d Jo", "Ah Ks", true},
      {"Jo Ks Ad Qc 9h 5d 3s", "Jo Ks", false},  // the joker is an ace in front
      {"Jo Ks Ad Kc 9h 5d 3s", "Jo Ks", true},
      {"Qs Qh Jo Td 9c 8h 2d", "Qs Qh", false},  // A-T-9-8-2 behind a pair
      {"Qs Qh Jo Jd Tc 9h 2d", "Qs 2d", true},   // a straight behind
      {"7s 2h Ad Kd 9c 5h 3d", "7s 2h", true},
      {"Ah Ks Kd Kc 5c 4h 3d", "Ah Ks", true},  // a pair of kings behind
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.seven) + " front " + c.front);
    const auto [p1, p2] = Positions(c.seven, c.front);
    ASSERT_GE(p1, 0);
    ASSERT_GE(p2, 0);
    EXPECT_EQ(IsValidSplit(Seven(c.seven), p1, p2), c.legal);
    EXPECT_EQ(IsValidSplit(Seven(c.seven), p2, p1), c.legal);
  }
}

TEST(PaiGowEvalTest, ShowdownOutcomesAndFlags) {
  struct Case {
    const char* player;
    const char* playerFront;
    const char* banker;
    const char* bankerFront;
    int32_t outcome, highWon, lowWon;
  };
  const Case cases[] = {
      // Both hands better: the player wins.
      {"As Ah Kd Kc Qh Qd 3s", "Qh Qd", "9s 8h Jd 5c 4h 3d 2s", "9s 8h", kPlayerWins, 1, 1},
      // One each: a push.
      {"As Ah Kd 7c 5h 3d 2s", "Kd 7c", "Qs Qh Js Jd 4h 3s 2d", "4h 3s", kPush, 0, 1},
      // Equal hands go to the banker.
      {"Ks Kh 9d 5c 3h 8s 7d", "8s 7d", "Kd Kc 9s 5h 3d 8h 7c", "8h 7c", kBankerWins, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.player);
    const auto [p1, p2] = Positions(c.player, c.playerFront);
    const auto [b1, b2] = Positions(c.banker, c.bankerFront);
    const Settlement s = SettleHands(Seven(c.banker), b1, b2, Seven(c.player), p1, p2);
    EXPECT_EQ(s.outcome, c.outcome);
    EXPECT_EQ(s.highWon, c.highWon);
    EXPECT_EQ(s.lowWon, c.lowWon);
  }
}

}  // namespace
}  // namespace pai_gow
