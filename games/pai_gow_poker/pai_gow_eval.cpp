// Five-card and two-card hand values, the split check and the showdown.
#include "games/pai_gow_poker/pai_gow_eval.h"

namespace pai_gow {

namespace {

// Straight tops as they rank: ace-high above the wheel above king-high.
int32_t MapStraightTop(int32_t top) {
  // Kings and lower keep their rank, so a king-high straight stays at 13, under the wheel's 14 and
  // the ace-high 15.
  if (top == kAce) return 15;
  if (top == 5) return 14;
  return top;
}

// A joker in first place has no suit to compare with, so suit[1] becomes the reference. Elsewhere
// the joker's own suit is passed over. This relies on at most one joker in the five cards.
bool IsFlush(const int32_t (&rank)[5], const int32_t (&suit)[5]) {
  if (rank[0] == kJokerRank) {
    for (int i = 2; i < 5; ++i) {
      if (suit[i] != suit[1]) return false;
    }
    return true;
  }
  for (int i = 1; i < 5; ++i) {
    if (suit[i] != suit[0] && suit[i] != kJokerSuit) return false;
  }
  return true;
}

// The top of the run the five sorted ranks make (the joker last, filling a
// gap or extending the run), or 0.
int32_t RunTop(const int32_t (&r)[5]) {
  // Without a joker each rank must be one below the last. 14-5-4-3-2 gives 0 here, because 5 is
  // not 13, and is left to IsWheel.
  if (r[4] != kJokerRank) {
    const int32_t top = r[0];
    for (int i = 1; i < 5; ++i) {
      if (r[i] != top - i) return 0;
    }
    return top;
  }
  // The joker can't repair a repeated rank, so the four naturals must be strictly descending.
  if (!(r[0] > r[1] && r[1] > r[2] && r[2] > r[3])) return 0;
  const int32_t span = r[0] - r[3];
  if (span > 4) return 0;
  // Four different ranks with a span of 4 have one hole, which the joker fills: 9-8-6-5 is a
  // straight with top 9.
  if (span == 4) return r[0];
  // Four in a row: the joker goes above, below an ace, or is the wheel's ace.
  return (r[0] == kAce || r[0] == 5) ? r[0] : r[0] + 1;
}

// A-5-4-3-2, or the joker with an ace and three different ranks of 2..5.
bool IsWheel(const int32_t (&r)[5]) {
  // 5-4-3-2 with the joker is not matched here, since r[0] must be an ace. RunTop already returns
  // 5 for it.
  if (r[4] != kJokerRank) {
    return r[0] == kAce && r[1] == 5 && r[2] == 4 && r[3] == 3 && r[4] == 2;
  }
  return r[0] == kAce && r[1] <= 5 && r[1] > r[2] && r[2] > r[3] && r[3] >= 2;
}

// Works on a copy because callers pair rank and suit by index, and sorting the input would break
// that. With jokerAsAce false the joker keeps rank 1 and sorts last, as RunTop and IsWheel
// require.
void SortedCopy(const int32_t (&in)[5], int32_t (&out)[5], bool jokerAsAce) {
  for (int i = 0; i < 5; ++i) out[i] = jokerAsAce ? AceForJoker(in[i]) : in[i];
  SortRanksDescending(5, out);
}

// The best unpaired value is ace-king, 14 * 16 + 13 = 237, so adding 1000 puts even a pair of twos
// (1002) above it. The joker beside an ace gives 1014.
int32_t TwoCardValue(int32_t a, int32_t b) {
  a = AceForJoker(a);
  b = AceForJoker(b);
  if (const int32_t pair = PairRank(a, b)) return 1000 + pair;
  return HigherRank(a, b) * 16 + LowerRank(a, b);
}

}  // namespace

void SortRanksDescending(int count, int32_t* ranks) {
  for (int i = 1; i < count; ++i) {
    const int32_t v = ranks[i];
    int j = i - 1;
    while (j >= 0 && ranks[j] < v) {
      ranks[j + 1] = ranks[j];
      --j;
    }
    ranks[j + 1] = v;
  }
}

// Zero can mean "no pair" because card ranks are above it. Callers turn the joker into an ace
// first, otherwise ranks 1 and 14 would not match.
int32_t PairRank(int32_t a, int32_t b) { return a == b ? a : 0; }

bool IsStraightOfFive(const int32_t (&sorted)[5]) { return RunTop(sorted) != 0 || IsWheel(sorted); }

// The zero value is written first, so a false return leaves a valid kNoPair value behind.
bool EvaluateStraightOrFlush(const int32_t (&rank)[5], const int32_t (&suit)[5], HandValue* value) {
  *value = HandValue{};
  const bool flush = IsFlush(rank, suit);
  int32_t r[5];
  SortedCopy(rank, r, false);
  int32_t top = RunTop(r);
  const bool run = top != 0;
  // The wheel test is skipped for a flush, which is why a suited 5-4-3-2 with an ace stays a
  // flush. Suited 5-4-3-2 with the joker is a run through RunTop and does become a straight flush.
  if (!run && !flush && IsWheel(r)) top = 5;
  // A straight flush is valued by its highest natural card, a plain straight by its top. 9-8-7-6
  // with the joker is worth 9 when suited and 10 when not.
  if (flush && run) {
    *value = {kStraightFlush, MapStraightTop(r[0]), 0};
  } else if (flush) {
    *value = {kFlush, 0, 0};
  } else if (top != 0) {
    *value = {kStraight, MapStraightTop(top), 0};
  } else {
    return false;
  }
  return true;
}

bool EvaluatePairs(const int32_t (&rank)[5], HandValue* value) {
  *value = HandValue{};
  int32_t r[5];
  SortedCopy(rank, r, true);
  // Runs of equal ranks, largest run first, then higher rank first.
  int32_t runRank[5];
  int runLength[5];
  int runs = 0;
  // Descending order puts equal ranks next to each other, so comparing with the latest run is
  // enough.
  for (int i = 0; i < 5; ++i) {
    if (runs > 0 && runRank[runs - 1] == r[i]) {
      ++runLength[runs - 1];
    } else {
      runRank[runs] = r[i];
      runLength[runs] = 1;
      ++runs;
    }
  }
  int first = 0, second = -1;
  for (int i = 1; i < runs; ++i) {
    // The strict comparison keeps the higher rank when lengths are equal. A displaced first run
    // becomes second: for K-K-4-4-4 the fours take over and the kings follow, giving a full house
    // of primary 4 and secondary 13.
    if (runLength[i] > runLength[first]) {
      second = first;
      first = i;
    } else if (second < 0 || runLength[i] > runLength[second]) {
      second = i;
    }
  }
  const int a = runLength[first];
  // Five aces form a single run, so there is no second one to read.
  const int b = second >= 0 ? runLength[second] : 0;
  if (a == 5) {
    *value = {kFiveAces, 0, 0};
  } else if (a == 4) {
    *value = {kFourOfAKind, runRank[first], 0};
  } else if (a == 3 && b == 2) {
    *value = {kFullHouse, runRank[first], runRank[second]};
  } else if (a == 3) {
    *value = {kThreeOfAKind, runRank[first], 0};
  } else if (a == 2 && b == 2) {
    *value = {kTwoPair, HigherRank(runRank[first], runRank[second]),
              LowerRank(runRank[first], runRank[second])};
  } else if (a == 2) {
    *value = {kOnePair, runRank[first], 0};
  } else {
    return false;
  }
  return true;
}

// Looking for straights and flushes first hides no better hand. With one deck the sole equal ranks
// such a hand can hold are an ace and the joker, a mere pair. When both evaluations fail,
// EvaluatePairs has left the value at kNoPair.
HandValue EvaluateFiveCards(const int32_t (&rank)[5], const int32_t (&suit)[5]) {
  HandValue value;
  if (!EvaluateStraightOrFlush(rank, suit, &value)) EvaluatePairs(rank, &value);
  return value;
}

void OtherFive(const SevenCards& hand, int p1, int p2, int32_t (&rank)[5], int32_t (&suit)[5]) {
  int n = 0;
  // The n < 5 bound protects the output arrays when p1 and p2 are equal and six cards remain.
  for (int i = 0; i < kHandSize && n < 5; ++i) {
    if (i == p1 || i == p2) continue;
    rank[n] = hand.rank[i];
    suit[n] = hand.suit[i];
    ++n;
  }
}

bool IsValidSplit(const SevenCards& hand, int p1, int p2, HandValue* five) {
  int32_t rank[5], suit[5];
  OtherFive(hand, p1, p2, rank, suit);
  const HandValue v = EvaluateFiveCards(rank, suit);
  // Stored before the verdict, so the caller gets the five-card value for an illegal split too.
  if (five) *five = v;
  const int32_t a = AceForJoker(hand.rank[p1]);
  const int32_t b = AceForJoker(hand.rank[p2]);
  if (const int32_t pair = PairRank(a, b)) {
    // An equal pair behind is enough, and two pair passes whatever its ranks: eights in front are
    // legal over 7-7 and K-K.
    return v.type >= kTwoPair || (v.type == kOnePair && v.primary >= pair);
  }
  if (v.type >= kOnePair) return true;
  int32_t r[5];
  SortedCopy(rank, r, true);
  const int32_t high = HigherRank(a, b);
  // With no pair on either side the two highest cards behind decide, and equality is legal. A-K in
  // front of A-Q fails, because the aces tie and 13 is above 12.
  return high < r[0] || (high == r[0] && LowerRank(a, b) <= r[1]);
}

int CompareFiveCardHands(const int32_t (&rankA)[5], const int32_t (&suitA)[5],
                         const int32_t (&rankB)[5], const int32_t (&suitB)[5]) {
  const HandValue a = EvaluateFiveCards(rankA, suitA);
  const HandValue b = EvaluateFiveCards(rankB, suitB);
  if (a.type != b.type) return a.type > b.type ? 1 : -1;
  if (a.primary != b.primary) return a.primary > b.primary ? 1 : -1;
  if (a.secondary != b.secondary) return a.secondary > b.secondary ? 1 : -1;
  // Equal tops end the comparison here. Otherwise the joker, sorted as 14, would make
  // joker-Q-J-10-9 beat K-Q-J-10-9.
  if (a.type == kStraight) return 0;
  int32_t ra[5], rb[5];
  SortedCopy(rankA, ra, true);
  SortedCopy(rankB, rb, true);
  for (int i = 0; i < 5; ++i) {
    // Flushes and unpaired hands carry no ranks in their value, so they are decided here, as are
    // kickers.
    if (ra[i] != rb[i]) return ra[i] > rb[i] ? 1 : -1;
  }
  return 0;
}

int CompareTwoCardHands(int32_t a1, int32_t a2, int32_t b1, int32_t b2) {
  const int32_t a = TwoCardValue(a1, a2);
  const int32_t b = TwoCardValue(b1, b2);
  return a == b ? 0 : (a > b ? 1 : -1);
}

// The player's hand is passed first and must compare above zero, so a tie counts as not won. The
// banker's value is stored whoever wins.
bool CompareHighHands(const SevenCards& banker, int bp, int bq, const SevenCards& player, int p1,
                      int p2, HandValue* last) {
  int32_t pr[5], ps[5], br[5], bs[5];
  OtherFive(player, p1, p2, pr, ps);
  OtherFive(banker, bp, bq, br, bs);
  if (last) *last = EvaluateFiveCards(br, bs);
  return CompareFiveCardHands(pr, ps, br, bs) > 0;
}

bool CompareLowHands(const SevenCards& banker, int bp, int bq, const SevenCards& player, int p1,
                     int p2) {
  return CompareTwoCardHands(player.rank[p1], player.rank[p2], banker.rank[bp], banker.rank[bq]) >
         0;
}

Settlement SettleHands(const SevenCards& banker, int bp, int bq, const SevenCards& player, int p1,
                       int p2) {
  Settlement s;
  s.highWon = CompareHighHands(banker, bp, bq, player, p1, p2, &s.last) ? 1 : 0;
  s.lowWon = CompareLowHands(banker, bp, bq, player, p1, p2) ? 1 : 0;
  // Both flags come from strict wins, so one win and one tie is a push, and two ties go to the
  // banker.
  if (s.highWon && s.lowWon) {
    s.outcome = kPlayerWins;
  } else if (s.highWon || s.lowWon) {
    s.outcome = kPush;
  } else {
    s.outcome = kBankerWins;
  }
  return s;
}

}  // namespace pai_gow
