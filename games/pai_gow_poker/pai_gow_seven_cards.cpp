// The pattern of seven ranks and their straights and flushes.
#include "games/pai_gow_poker/pai_gow_seven_cards.h"

#include <bit>

#include "games/pai_gow_poker/pai_gow_eval.h"

namespace pai_gow {

namespace {

constexpr int kLowAce = 1;  // the ace below a 2 in a run

// A run of consecutive ranks lo..top (lo 1 is the ace below the 2), with the
// rank the joker stands for (0 when it is not in the run).
struct Run {
  int32_t lo = 0;
  int32_t top = 0;
  int32_t jokerRank = 0;
  int32_t length() const { return top - lo + 1; }
};

struct Held {
  bool rank[15] = {};   // natural ranks held; rank[1] with an ace
  int joker = -1;       // position of the joker
  int32_t highest = 0;  // highest natural rank
};

Held HeldRanks(const SevenCards& hand) {
  Held held;
  for (int i = 0; i < kHandSize; ++i) {
    const int32_t r = hand.rank[i];
    if (r == kJokerRank) {
      held.joker = i;
      continue;
    }
    held.rank[r] = true;
    if (r > held.highest) held.highest = r;
  }
  held.rank[kLowAce] = held.rank[kAce];
  return held;
}

// The longest run of held ranks, the higher one among equals.
Run LongestNaturalRun(const Held& held) {
  Run best;
  int length = 0;
  for (int32_t r = kLowAce; r <= kAce; ++r) {
    length = held.rank[r] ? length + 1 : 0;
    if (length > 0 && length >= best.length()) best = {r - length + 1, r, 0};
  }
  return best;
}

// The longest run the joker can make by filling a gap or lengthening a run,
// the higher one among equals; none shorter than five.
Run BestJokerRun(const Held& held) {
  Run best;
  for (int32_t v = 2; v <= kAce; ++v) {
    if (held.rank[v]) continue;
    int32_t lo = v, top = v;
    while (lo - 1 >= kLowAce && held.rank[lo - 1]) --lo;
    while (top + 1 <= kAce && held.rank[top + 1]) ++top;
    const Run run{lo, top, v};
    if (run.length() < 5) continue;
    if (run.length() > best.length() || (run.length() == best.length() && run.top > best.top)) {
      best = run;
    }
  }
  return best;
}

// The joker completes a run up from the ace when four of A, 2, 3, 4 and a 5
// that is not the highest natural card are held.
bool WheelRun(const Held& held, Run* run, int32_t* jokerUse) {
  const bool five = held.rank[5] && held.highest != 5;
  const bool low[5] = {held.rank[kAce], held.rank[2], held.rank[3], held.rank[4], five};
  int count = 0;
  int32_t missing = 0;
  for (int i = 0; i < 5; ++i) {
    if (low[i]) {
      ++count;
    } else {
      missing = i == 0 ? kLowAce : i + 1;
    }
  }
  if (count < 4) return false;
  if (count == 4) {
    *jokerUse = 2;
    const int32_t top = !held.rank[6] ? 5 : (held.rank[7] ? 7 : 6);
    *run = {kLowAce, top, missing};
  } else {
    *jokerUse = 1;
    if (held.rank[6]) {
      *run = {kLowAce, 7, 7};
    } else if (held.rank[7]) {
      *run = {kLowAce, 7, 6};
    } else {
      *run = {kLowAce, 6, 6};
    }
  }
  return true;
}

// The natural cards outside the run, highest first (up to two).
void Leftovers(const SevenCards& hand, const Run& run, int32_t* left1, int32_t* left2) {
  bool used[kHandSize] = {};
  for (int32_t r = run.lo; r <= run.top; ++r) {
    if (r == run.jokerRank) continue;
    const int32_t natural = r == kLowAce ? kAce : r;
    for (int i = 0; i < kHandSize; ++i) {
      if (!used[i] && hand.rank[i] == natural) {
        used[i] = true;
        break;
      }
    }
  }
  int32_t left[kHandSize];
  int n = 0;
  for (int i = 0; i < kHandSize; ++i) {
    if (!used[i] && hand.rank[i] != kJokerRank) left[n++] = hand.rank[i];
  }
  SortRanksDescending(n, left);
  *left1 = n > 0 ? left[0] : 0;
  *left2 = n > 1 ? left[1] : 0;
}

void FindFlush(const SevenCards& hand, bool joker, StraightFlushAnalysis* a) {
  int count[4] = {};
  for (int i = 0; i < kHandSize; ++i) {
    if (hand.suit[i] >= 0 && hand.suit[i] < 4) ++count[hand.suit[i]];
  }
  for (int s = 0; s < 4; ++s) {
    if (count[s] > (joker ? 3 : 4)) {
      a->flushSuit = s;
      a->flushCount = count[s] + (joker ? 1 : 0);
    }
  }
}

void FindStraight(const SevenCards& hand, const Held& held, StraightFlushAnalysis* a) {
  Run run;
  int32_t jokerUse = 0;
  bool wheel = false;
  if (held.joker < 0) {
    run = LongestNaturalRun(held);
  } else if (WheelRun(held, &run, &jokerUse)) {
    wheel = true;
  } else {
    run = BestJokerRun(held);
    jokerUse = (run.jokerRank > run.lo && run.jokerRank < run.top) ? 2 : 1;
  }
  if (run.length() < 5) return;
  a->runLength = run.length();
  a->top = run.top;
  a->jokerUse = jokerUse;
  Leftovers(hand, run, &a->left1, &a->left2);
  if (wheel) {
    // An ace outside the run goes behind a card from 7 to K; without an
    // ace, a pair outside the run shows once.
    if (a->left1 == kAce && a->left2 >= 7 && a->left2 <= kKing) {
      a->left1 = a->left2;
      a->left2 = kAce;
    }
    if (!held.rank[kAce] && a->left1 != 0 && a->left1 == a->left2) a->left2 = 0;
  }
}

// Some five of the flush suit's cards and the joker make a straight.
bool HoldsStraightFlush(const SevenCards& hand, int32_t suit) {
  int32_t ranks[kHandSize];
  int n = 0;
  for (int i = 0; i < kHandSize; ++i) {
    if (hand.suit[i] == suit || hand.rank[i] == kJokerRank) ranks[n++] = hand.rank[i];
  }
  SortRanksDescending(n, ranks);
  // Every five of the n cards, kept in descending order.
  for (unsigned mask = 0; mask < (1u << n); ++mask) {
    if (std::popcount(mask) != 5) continue;
    int32_t five[5];
    int k = 0;
    for (int i = 0; i < n; ++i) {
      if (mask & (1u << i)) five[k++] = ranks[i];
    }
    if (IsStraightOfFive(five)) return true;
  }
  return false;
}

}  // namespace

int ClassifySevenCards(const int32_t (&rank)[kHandSize], SevenCardPattern* out) {
  int count[15] = {};
  for (int32_t r : rank) ++count[AceForJoker(r)];
  int32_t quads[2], trips[2], pairs[3];
  int nq = 0, nt = 0, np = 0;
  int32_t five = 0;
  for (int32_t r = kAce; r >= 2; --r) {
    if (count[r] >= 5) five = r;
    if (count[r] == 4 && nq < 2) quads[nq++] = r;
    if (count[r] == 3 && nt < 2) trips[nt++] = r;
    if (count[r] == 2 && np < 3) pairs[np++] = r;
  }
  SevenCardPattern p;
  if (five) {
    p = np ? SevenCardPattern{kFiveAcesAndPair, pairs[0], 0}
           : SevenCardPattern{kFiveAcesPattern, kAce, 0};
  } else if (nq) {
    if (nt) {
      p = {kQuadsAndTrips, quads[0], trips[0]};
    } else if (np) {
      p = {kQuadsAndPair, quads[0], pairs[0]};
    } else {
      p = {kQuads, quads[0], 0};
    }
  } else if (nt == 2) {
    p = {kTwoTrips, trips[0], trips[1]};
  } else if (nt == 1) {
    if (np >= 2) {
      p = {kTripsAndTwoPairs, trips[0], pairs[0]};
    } else if (np == 1) {
      p = {kTripsAndPair, trips[0], pairs[0]};
    } else {
      p = {kTrips, trips[0], 0};
    }
  } else if (np == 3) {
    p = {kThreePairs, pairs[0], pairs[1]};
  } else if (np == 2) {
    p = {kTwoPairs, pairs[0], pairs[1]};
  } else if (np == 1) {
    p = {kPair, pairs[0], 0};
  }
  *out = p;
  return p.pattern != kNoPairs ? 1 : 0;
}

StraightFlushAnalysis AnalyseStraightsAndFlushes(const SevenCards& hand) {
  StraightFlushAnalysis a;
  const Held held = HeldRanks(hand);
  const bool joker = held.joker >= 0;
  FindFlush(hand, joker, &a);
  FindStraight(hand, held, &a);
  const bool straight = a.runLength >= 5;
  const bool flush = a.flushSuit >= 0;
  if (straight && flush) {
    a.category = kStraightAndFlush;
    const bool sf = HoldsStraightFlush(hand, a.flushSuit);
    a.straightFlushFlag = sf ? (joker ? 3 : 2) : (joker ? 1 : 0);
  } else if (straight) {
    a.category = kStraightOnly;
  } else if (flush) {
    a.category = kFlushOnly;
  }
  return a;
}

int32_t MarkedLeft2(const StraightFlushAnalysis& a) {
  return (a.jokerUse == 2 && a.runLength != 5) ? 1 : a.left2;
}

void PackAnalysis(const StraightFlushAnalysis& a, int32_t (&w)[8]) {
  for (int32_t& word : w) word = 0;
  w[0] = a.category;
  switch (a.category) {
    case kStraightOnly:
      w[1] = a.runLength;
      w[2] = a.top;
      w[3] = a.jokerUse;
      w[4] = a.left1;
      w[5] = a.left2;
      break;
    case kFlushOnly:
      w[1] = a.flushCount;
      w[2] = a.flushSuit;
      break;
    case kStraightAndFlush:
      w[1] = a.flushSuit;
      w[2] = a.top;
      w[3] = a.straightFlushFlag;
      w[4] = a.flushCount;
      w[5] = a.runLength;
      w[6] = a.left1;
      w[7] = MarkedLeft2(a);
      break;
    default: break;
  }
}

}  // namespace pai_gow
