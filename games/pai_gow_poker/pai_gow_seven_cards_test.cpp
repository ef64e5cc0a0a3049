// The pattern of seven ranks and the straight/flush analysis the house way
// reads, the joker's runs measured as the run rules say.
#include "games/pai_gow_poker/pai_gow_seven_cards.h"

#include <gtest/gtest.h>

#include "games/pai_gow_poker/pai_gow_test_support.h"

namespace pai_gow {
namespace {

using test::Seven;

TEST(PaiGowSevenCardsTest, Patterns) {
  struct Case {
    const char* cards;
    int32_t pattern, primary, secondary;
  };
  const Case cases[] = {
      {"As Kd 9h 7c 5s 4d 2h", kNoPairs, 0, 0},
      {"Qs Qh As 9d 7c 4h 2s", kPair, 12, 0},
      {"Ks Kh 5d 5c Ah Qd 3s", kTwoPairs, 13, 5},
      {"Ks Kh 9d 9c 4h 4s Ad", kThreePairs, 13, 9},
      {"Ks Kh Kd Jc 9h 4s 2d", kTrips, 13, 0},
      {"9s 9h 9d 5c 5h 5s Ad", kTwoTrips, 9, 5},
      {"3s 3h 3d 2c 2h As Td", kTripsAndPair, 3, 2},
      {"7s 7h 7d 7c Ah Kd 3s", kQuads, 7, 0},
      {"As Ah Ad Ac 5h 5d 9s", kQuadsAndPair, 14, 5},
      {"Ks Kh Kd Kc Jh Jd Js", kQuadsAndTrips, 13, 11},
      {"As Ah Ad 3c 3h 2d 2s", kTripsAndTwoPairs, 14, 3},
      {"As Ah Ad Ac Jo Kd 2s", kFiveAcesPattern, 14, 0},
      {"As Ah Ad Ac Jo 7d 7s", kFiveAcesAndPair, 7, 0},
      {"Jo Kd 9h 7c 5s 4d 2h", kNoPairs, 0, 0},  // the joker a lone ace
      {"Jo Ad 9h 7c 5s 4d 2h", kPair, 14, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    SevenCardPattern p;
    EXPECT_EQ(ClassifySevenCards(Seven(c.cards).rank, &p), c.pattern != kNoPairs ? 1 : 0);
    EXPECT_EQ(p.pattern, c.pattern);
    EXPECT_EQ(p.primary, c.primary);
    EXPECT_EQ(p.secondary, c.secondary);
  }
}

TEST(PaiGowSevenCardsTest, StraightRuns) {
  struct Case {
    const char* cards;
    int32_t runLength, top, jokerUse, left1, left2;
  };
  const Case cases[] = {
      {"As Kd Qh Jc Ts 9d 8h", 7, 14, 0, 0, 0},
      {"As Kd Qh Jc Ts 8d 3h", 5, 14, 0, 8, 3},
      {"Ks Qd Jh Tc 9s 8d 4h", 6, 13, 0, 4, 0},
      {"As 2d 3h 4c 5s 9d 9h", 5, 5, 0, 9, 9},  // the ace below the 2
      {"As 2d 3h 4c 5s 6d Kh", 6, 6, 0, 13, 0},
      {"9s 8d 7h 6c 5s 5d 2h", 5, 9, 0, 5, 2},  // a repeated rank is left over
      // The joker fills a gap or lengthens a run, the longest and highest.
      {"9s 8h 7d 6c 5s Jo 2d", 6, 10, 1, 2, 0},
      {"9s 8h 7d 6c 5s 3d Jo", 7, 9, 2, 0, 0},
      {"Ts 9h 8d 7c 3s 2d Jo", 5, 11, 1, 3, 2},
      {"As Qh Jd Tc 8s 4d Jo", 5, 14, 2, 8, 4},
      {"Qs 9h 7d 6c 5s 2d Jo", 5, 9, 2, 12, 2},
      {"Ks Jh Td Tc 8s 7d Jo", 5, 11, 2, 13, 10},
      // The wheel first, even where the joker could make a longer run.
      {"8s 6h 5d 4c 3s 2d Jo", 6, 6, 2, 8, 0},
      {"As 2h 3d 4c Ks Qd Jo", 5, 5, 2, 13, 12},
      {"As 2h 3d 5c 6s 7d Jo", 7, 7, 2, 0, 0},
      {"As 2h 3d 4c 5s 9d Jo", 6, 6, 1, 9, 0},
      {"As 2h 3d 4c 5s 6d Jo", 7, 7, 1, 0, 0},
      {"As 2h 3d 4c Ad 9s Jo", 5, 5, 2, 9, 14},  // an ace left over goes behind a 9
      {"As 2h 3d 4c Ad 5s Jo", 6, 6, 1, 14, 0},
      {"Jo 2h 3d 4c 5s 9d 9h", 5, 5, 2, 9, 0},  // no ace: a left-over pair shows once
      {"Jo 2h 3d 4c 5s 5d 5h", 5, 6, 1, 5, 5},  // 5 the highest: no wheel, a 6-high run
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    const StraightFlushAnalysis a = AnalyseStraightsAndFlushes(Seven(c.cards));
    EXPECT_EQ(a.category, kStraightOnly);
    EXPECT_EQ(a.runLength, c.runLength);
    EXPECT_EQ(a.top, c.top);
    EXPECT_EQ(a.jokerUse, c.jokerUse);
    EXPECT_EQ(a.left1, c.left1);
    EXPECT_EQ(a.left2, c.left2);
  }
}

TEST(PaiGowSevenCardsTest, FlushesAndCategories) {
  struct Case {
    const char* cards;
    int32_t category, flushSuit, flushCount, flag;
  };
  const Case cases[] = {
      {"As Kd 9h 7c 5s 4d 2h", kNoStraightOrFlush, -1, 0, 0},
      {"Ah Kh 9h 6h 3h Qs 2d", kFlushOnly, 1, 5, 0},
      {"Ah Kh 9h 6h 4h 3h 2h", kFlushOnly, 1, 7, 0},
      {"Kh 9h 6h 3h Jo Qs 2d", kFlushOnly, 1, 5, 0},  // four and the joker
      {"Kh 9h 6h 3s Jo Qs 2d", kNoStraightOrFlush, -1, 0, 0},
      {"9h 8h 7h 6h 2h 5s Kd", kStraightAndFlush, 1, 5, 0},
      {"9h 8h 7h 6h 5h Ks Kd", kStraightAndFlush, 1, 5, 2},
      {"Js Jh Ts 8s 7s 2h Jo", kStraightAndFlush, 0, 5, 3},
      {"As Th 9s 8s 7s 5s Jo", kStraightAndFlush, 0, 6, 3},
      {"Ah Kh Qh Jh 9s 8d Jo", kStraightAndFlush, 1, 5, 3},  // A-K-Q-J-joker suited
      {"Ah 9h 7h 5h 2h Ks Qd", kFlushOnly, 1, 5, 0},
      {"Ah 9h 7h 5h Jo Ts 8d", kStraightAndFlush, 1, 5, 1},  // no five suited in a row
      {"5h 4h 3h 2h Ah Ks Qd", kStraightAndFlush, 1, 5, 2},  // the suited wheel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    const StraightFlushAnalysis a = AnalyseStraightsAndFlushes(Seven(c.cards));
    EXPECT_EQ(a.category, c.category);
    EXPECT_EQ(a.flushSuit, c.flushSuit);
    EXPECT_EQ(a.flushCount, c.flushCount);
    EXPECT_EQ(a.straightFlushFlag, c.flag);
  }
}

TEST(PaiGowSevenCardsTest, PackedAsTheRecordKeepsThem) {
  int32_t w[8];
  PackAnalysis(AnalyseStraightsAndFlushes(Seven("9s 8h 7d 6c 5s 3d Jo")), w);
  EXPECT_EQ(std::vector<int32_t>(w, w + 8), (std::vector<int32_t>{1, 7, 9, 2, 0, 0, 0, 0}));
  PackAnalysis(AnalyseStraightsAndFlushes(Seven("Ah Kh 9h 6h 3h Qs 2d")), w);
  EXPECT_EQ(std::vector<int32_t>(w, w + 8), (std::vector<int32_t>{2, 5, 1, 0, 0, 0, 0, 0}));
  // Both: the joker inside a run of six marks leftover 2.
  PackAnalysis(AnalyseStraightsAndFlushes(Seven("As Th 9s 8s 7s 5s Jo")), w);
  EXPECT_EQ(std::vector<int32_t>(w, w + 8), (std::vector<int32_t>{3, 0, 10, 3, 6, 6, 14, 1}));
  PackAnalysis(AnalyseStraightsAndFlushes(Seven("As Kd 9h 7c 5s 4d 2h")), w);
  EXPECT_EQ(std::vector<int32_t>(w, w + 8), std::vector<int32_t>(8, 0));
}

}  // namespace
}  // namespace pai_gow
