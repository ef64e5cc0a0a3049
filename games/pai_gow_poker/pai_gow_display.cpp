// Display order of the hands shown after the showdown.
#include "games/pai_gow_poker/pai_gow_display.h"

namespace pai_gow {

namespace {

bool IsJoker(int32_t code) { return code == kJokerCode; }

// The naturals of the hand from the highest rank down (stable), and the
// joker's place in `codes` (-1 when there is none).
int SortNaturals(const int32_t (&codes)[5], int32_t* naturals) {
  int count = 0;
  for (int32_t code : codes) {
    if (IsJoker(code)) continue;
    int at = count++;
    while (at > 0 && RankOfCode(naturals[at - 1]) < RankOfCode(code)) {
      naturals[at] = naturals[at - 1];
      --at;
    }
    naturals[at] = code;
  }
  return count;
}

// The ranks a straight stands for, from its top down: a wheel is 5, 4, 3, 2
// and the ace last.
void StraightRanks(int32_t top, int32_t (&ranks)[5]) {
  if (top == 5) {
    const int32_t wheel[5] = {5, 4, 3, 2, kAce};
    for (int i = 0; i < 5; ++i) ranks[i] = wheel[i];
    return;
  }
  for (int i = 0; i < 5; ++i) ranks[i] = top - i;
}

// False when the value is no straight of these cards (then nothing is set).
bool OrderStraight(const int32_t (&codes)[5], int32_t (&out)[5]) {
  int32_t naturals[5];
  const int count = SortNaturals(codes, naturals);
  const int32_t high = RankOfCode(naturals[0]);
  const int32_t low = RankOfCode(naturals[count - 1]);
  // The straight's top: an ace over cards of 5 or less makes a wheel; four
  // in a row take the joker above them, below an ace, or as a wheel's ace.
  int32_t top = high;
  if (high == kAce && count > 1 && RankOfCode(naturals[1]) <= 5) {
    top = 5;
  } else if (count == 4 && high - low == 3 && high != kAce) {
    top = high + 1;
    if (high == 5) top = 5;
  }
  int32_t ranks[5];
  StraightRanks(top, ranks);
  // Each rank takes its natural, else the joker; every card once.
  int32_t order[5];
  bool placed[5] = {};
  bool jokerPlaced = count == 5;
  for (int i = 0; i < 5; ++i) {
    int k = 0;
    while (k < count && (placed[k] || RankOfCode(naturals[k]) != ranks[i])) ++k;
    if (k < count) {
      placed[k] = true;
      order[i] = naturals[k];
    } else if (!jokerPlaced) {
      jokerPlaced = true;
      order[i] = kJokerCode;
    } else {
      return false;
    }
  }
  for (int i = 0; i < 5; ++i) out[i] = order[i];
  return true;
}

void OrderMadeHand(const int32_t (&codes)[5], const HandValue& value, int32_t (&out)[5]) {
  bool used[5] = {};
  int n = 0;
  const auto take = [&](int i) {
    used[i] = true;
    out[n++] = codes[i];
  };
  const auto takeRank = [&](int32_t rank) {
    if (rank == 0) return;
    for (int i = 0; i < 5; ++i) {
      if (!used[i] && !IsJoker(codes[i]) && RankOfCode(codes[i]) == rank) take(i);
    }
  };
  const auto takeJoker = [&]() {
    for (int i = 0; i < 5; ++i) {
      if (!used[i] && IsJoker(codes[i])) take(i);
    }
  };
  takeRank(value.primary);
  if (value.primary == kAce) takeJoker();
  takeRank(value.secondary);
  takeJoker();
  while (n < 5) {
    int best = -1;
    for (int i = 0; i < 5; ++i) {
      if (!used[i] && (best < 0 || RankOfCode(codes[i]) > RankOfCode(codes[best]))) best = i;
    }
    take(best);
  }
}

}  // namespace

void OrderFiveForDisplay(const int32_t (&codes)[5], const HandValue& value, int32_t (&out)[5]) {
  const bool straight = value.type == kStraight || value.type == kStraightFlush;
  if (!straight || !OrderStraight(codes, out)) OrderMadeHand(codes, value, out);
}

void OrderTwoForDisplay(const int32_t (&codes)[2], int32_t (&out)[2]) {
  const bool swap =
      IsJoker(codes[1]) || (!IsJoker(codes[0]) && RankOfCode(codes[1]) > RankOfCode(codes[0]));
  out[0] = swap ? codes[1] : codes[0];
  out[1] = swap ? codes[0] : codes[1];
}

}  // namespace pai_gow
