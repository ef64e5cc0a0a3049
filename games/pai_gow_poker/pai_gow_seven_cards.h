// What seven cards hold: the pattern of equal ranks (the joker as an ace)
// and the straights and flushes (the joker wild), as the house way reads them.
#pragma once

#include <cstdint>

#include "games/pai_gow_poker/pai_gow_cards.h"

namespace pai_gow {

// What the seven ranks hold, the joker as an ace.
enum SevenCardPatternId : int32_t {
  kNoPairs = 0,
  kPair = 1,
  kTwoPairs = 2,
  kThreePairs = 3,
  kTrips = 4,
  kTwoTrips = 5,
  kTripsAndPair = 6,
  kQuads = 7,
  kQuadsAndPair = 8,
  kQuadsAndTrips = 9,
  kTripsAndTwoPairs = 10,
  kFiveAcesPattern = 11,
  kFiveAcesAndPair = 12,
};

struct SevenCardPattern {
  int32_t pattern = kNoPairs;
  int32_t primary = 0;
  int32_t secondary = 0;
};

// 1 and the pattern; 0 with pattern 0 when no two ranks are equal.
int ClassifySevenCards(const int32_t (&rank)[kHandSize], SevenCardPattern* pattern);

enum StraightFlushCategory : int32_t {
  kNoStraightOrFlush = 0,
  kStraightOnly = 1,
  kFlushOnly = 2,
  kStraightAndFlush = 3,
};

// The straights and flushes among seven cards.
struct StraightFlushAnalysis {
  int32_t category = kNoStraightOrFlush;
  // Straight: run length (the joker counted), its top, the joker's use
  // (0 none, 1 held but not inside the run, 2 inside the run) and the two
  // highest cards outside the run (0 where none).
  int32_t runLength = 0;
  int32_t top = 0;
  int32_t jokerUse = 0;
  int32_t left1 = 0;
  int32_t left2 = 0;
  // Flush: its suit (-1 none) and its cards, the joker counted.
  int32_t flushSuit = -1;
  int32_t flushCount = 0;
  // Both: 2 when five cards make a straight flush (3 with the joker held),
  // else 1 with the joker held and 0 without.
  int32_t straightFlushFlag = 0;
};

StraightFlushAnalysis AnalyseStraightsAndFlushes(const SevenCards& hand);

// Leftover 2 as the straight-and-flush category keeps it: 1 when the joker
// fills a rank inside a run that is not five long (its joker-use mark).
int32_t MarkedLeft2(const StraightFlushAnalysis& analysis);

// The eight words of the analysis as the saved record keeps them.
void PackAnalysis(const StraightFlushAnalysis& analysis, int32_t (&words)[8]);

}  // namespace pai_gow
