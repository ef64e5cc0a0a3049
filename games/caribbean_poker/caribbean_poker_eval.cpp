// The five-card evaluation primitives, the showdown ladder and the display
// arrangement of Caribbean Poker.
#include "games/caribbean_poker/caribbean_poker_eval.h"

#include <cstring>

namespace caribbean_poker {

using F = PokerHandFlags;
// Each entry is a pointer to member, so an index selects one int32_t field in any PokerHandFlags
// object. An array bound larger than this list would leave null member pointers at the end.
int32_t PokerHandFlags::*const kHandFlagField[kHandFlagFields] = {
    &F::aceKing,    &F::pair,      &F::pairRank,      &F::twoPair,           &F::twoPairHigh,
    &F::twoPairLow, &F::trips,     &F::tripsRank,     &F::straight,          &F::straightHigh,
    &F::flush,      &F::flushSuit, &F::fullHouse,     &F::fullHousePairRank, &F::fullHouseTripsRank,
    &F::four,       &F::fourRank,  &F::straightFlush, &F::straightFlushHigh, &F::straightFlushSuit,
    &F::royalFlush,
};

// Several finders below write their fields only on a hit, so a record that is reused without this
// reset would keep trips, four or aceKing from the hand before.
void ClearHandFlags(PokerHandFlags* flags) { *flags = PokerHandFlags{}; }

namespace {

int CountRank(const int32_t* ranks, int32_t rank) {
  int count = 0;
  for (int i = 0; i < kHandSize; ++i) count += ranks[i] == rank ? 1 : 0;
  return count;
}

void ReplaceRank(int32_t* ranks, int32_t from, int32_t to) {
  for (int i = 0; i < kHandSize; ++i) {
    if (ranks[i] == from) ranks[i] = to;
  }
}

// Five ascending ranks that step up by one from the first: a straight whose
// top rank is the first + 4.
void FindRun(const int32_t* ranks, PokerHandFlags* flags) {
  // Expects sorted ranks. A repeated rank breaks the count: 5 5 6 7 8 is tested against 6 7 8 9
  // and matches nowhere.
  int32_t v = ranks[0];
  int count = 0;
  for (int i = 1; i < kHandSize; ++i) {
    ++v;
    if (ranks[i] == v) ++count;
  }
  // A miss leaves both fields alone. FindStraight relies on that: after 10 11 12 13 14 has set
  // high 14, the ace-low try on 1 10 11 12 13 fails without erasing it.
  if (count == 4) {
    flags->straight = 1;
    flags->straightHigh = ranks[0] + 4;
  }
}

// The outcome of one ladder step on the flag both hands are asked about.
enum class Step { kPass, kDecided };

// The state shared by the rungs of kLadder. Both rank arrays must be ascending, as FindStraight
// leaves them. The step and kickers pointers are outputs, and kickers is written only when a rung
// gets as far as Kickers.
struct Ladder {
  const PokerHandFlags& p;
  const PokerHandFlags& d;
  const int32_t* playerRanks;
  const int32_t* dealerRanks;
  int32_t* step;
  int32_t* kickers;
  int result = 0;

  // The sign carries the winner: plus the category for the player, minus the category for the
  // dealer, 0 for a tie. Since a tie loses the category in result, *step keeps it separately.
  Step Decide(int32_t category, int sign) {
    *step = category;
    result = sign * category;
    return Step::kDecided;
  }
  // The higher of two ranks wins; equal ranks pass.
  Step Higher(int32_t category, int32_t playerRank, int32_t dealerRank) {
    if (playerRank == dealerRank) return Step::kPass;
    return Decide(category, playerRank > dealerRank ? 1 : -1);
  }
  // Compares all five ranks, not just the side cards. That is sound after equal pairs because
  // shared ranks cancel out: 2 5 8 8 13 against 2 6 8 8 13 first differs at 5 and 6, so the dealer
  // wins and result is minus the category.
  Step Kickers(int32_t category) {
    *kickers = CompareKickers(playerRanks, dealerRanks);
    if (*kickers == 3) return Decide(category, 0);
    return Decide(category, *kickers == 1 ? 1 : -1);
  }
  // The step's flag on one side only decides it; on neither side it passes.
  // Both sides: the tie-break runs.
  template <typename Both>
  Step On(int32_t PokerHandFlags::*flag, int32_t category, Both both) {
    // Stronger hands also carry weaker flags, for example a full house has trips, twoPair and pair
    // set. A one-sided flag therefore decides correctly only if every higher rung has already been
    // asked.
    const bool player = p.*flag != 0;
    const bool dealer = d.*flag != 0;
    if (player != dealer) return Decide(category, player ? 1 : -1);
    if (!player) return Step::kPass;
    return both();
  }
};

// Appends the cards of the order whose rank is rank, in their order.
void TakeRank(const int32_t (&from)[kHandSize], int32_t rank, bool (&used)[kHandSize],
              int32_t (&to)[kHandSize], int* n) {
  // Ranks run 2..14 while RankIndexOfCode gives 0..12, hence the minus 2: an ace, 14, matches
  // index 12. Advancing *n lets the next call append after this group.
  for (int i = 0; i < kHandSize; ++i) {
    if (!used[i] && RankIndexOfCode(from[i]) == rank - 2) {
      used[i] = true;
      to[(*n)++] = from[i];
    }
  }
}

// The cards of the given ranks first, rank by rank, then the rest, each group
// in its current order.
void MoveRanksFirst(int32_t (&order)[kHandSize], int32_t first, int32_t second = 0) {
  // Built in a separate array because writing into order directly would overwrite cards not yet
  // read. Each position is copied exactly once, so all of out is filled before the copy back. With
  // first 9, the ranks 14 13 9 9 4 become 9 9 14 13 4. A second of 0 means no second group.
  int32_t out[kHandSize];
  bool used[kHandSize] = {};
  int n = 0;
  TakeRank(order, first, used, out, &n);
  if (second != 0) TakeRank(order, second, used, out, &n);
  for (int i = 0; i < kHandSize; ++i) {
    if (!used[i]) out[n++] = order[i];
  }
  std::memcpy(order, out, sizeof out);
}

// 5, 4, 3, 2 and the ace last.
void ArrangeWheel(int32_t (&order)[kHandSize]) {
  // Needs the hand in descending order with its ace in front, 14 5 4 3 2. The ace is saved first
  // because the shift overwrites slot 0.
  const int32_t ace = order[0];
  for (int i = 0; i + 1 < kHandSize; ++i) order[i] = order[i + 1];
  order[kHandSize - 1] = ace;
}

// Expects cards from high to low, as OrderCardsForDisplay produces them, so a flush, a royal flush
// and a high card need no move. The tests run from strongest to weakest because flags overlap:
// testing pair first would arrange a full house by its higher rank, even when that is the pair.
void ArrangeBest(const PokerHandFlags& f, int32_t (&order)[kHandSize]) {
  if (f.royalFlush) return;
  if (f.straightFlush) {
    if (f.straightFlushHigh == 5) ArrangeWheel(order);
  } else if (f.four) {
    MoveRanksFirst(order, f.fourRank);
  } else if (f.fullHouse) {
    MoveRanksFirst(order, f.fullHouseTripsRank, f.fullHousePairRank);
  } else if (f.flush) {
    return;
  } else if (f.straight) {
    if (f.straightHigh == 5) ArrangeWheel(order);
  } else if (f.trips) {
    MoveRanksFirst(order, f.tripsRank);
  } else if (f.twoPair) {
    MoveRanksFirst(order, f.twoPairHigh, f.twoPairLow);
  } else if (f.pair) {
    MoveRanksFirst(order, f.pairRank);
  }
}

void RanksAndSuits(const int32_t* cards, int32_t* ranks, int32_t* suits) {
  for (int i = 0; i < kHandSize; ++i) {
    ranks[i] = card_code::RankOfCode(cards[i]);
    suits[i] = card_code::SuitOfCode(cards[i]);
  }
}

}  // namespace

// Only sets the flag and never clears it. DealerNotQualified reads it; the category and the
// showdown ladder do not.
void SetAceKingFlag(const int32_t* ranks, PokerHandFlags* flags) {
  if (CountRank(ranks, 14) > 0 && CountRank(ranks, 13) > 0) flags->aceKing = 1;
}

// Looks for up to two different ranks that repeat, so a full house also counts as two pair here
// and four of a kind as one pair. Ranks may be in any order.
void FindPairs(const int32_t* ranks, PokerHandFlags* flags) {
  int pairs = 0;
  int32_t first = 0;
  int32_t second = 0;
  for (int i = 0; i < kHandSize - 1 && pairs < 2; ++i) {
    for (int j = i + 1; j < kHandSize && pairs < 2; ++j) {
      if (ranks[i] != ranks[j]) continue;
      if (pairs == 0) {
        first = ranks[i];
        // Three of a kind matches its own rank again; only a different rank may become the second
        // pair.
        pairs = 1;
      } else if (ranks[i] != first) {
        second = ranks[i];
        pairs = 2;
      }
    }
  }
  // Zero stands for no pair, which works because real ranks start at 2. With a single pair second
  // is 0, so high is that pair's rank. For pairs of 4 and 13 found in either order, high is 13 and
  // low is 4.
  const int32_t high = first > second ? first : second;
  const int32_t low = first > second ? second : first;
  if (first > 0 && second > 0) {
    flags->twoPair = 1;
    flags->twoPairHigh = high;
    flags->twoPairLow = low;
  } else {
    flags->twoPair = flags->twoPairHigh = flags->twoPairLow = 0;
  }
  if (first == 0 && second == 0) {
    flags->pair = 0;
  } else {
    flags->pair = 1;
    flags->pairRank = high;
  }
}

void FindTripsOrFour(const int32_t* ranks, PokerHandFlags* flags) {
  // FindPairs must have run first. In a cleared record without a pair, pairRank is 0 and the count
  // is 0, so nothing is set.
  const int count = CountRank(ranks, flags->pairRank);
  if (count == 3) {
    flags->trips = 1;
    flags->tripsRank = flags->pairRank;
  } else if (count == 4) {
    flags->four = 1;
    flags->fourRank = flags->pairRank;
  }
  // pairRank holds the higher of two paired ranks, so trips in the lower one need a second look:
  // 13 13 4 4 4 counts two 13s above, then three 4s here, giving tripsRank 4.
  if (flags->twoPair) {
    const int32_t other =
        flags->twoPairHigh == flags->pairRank ? flags->twoPairLow : flags->twoPairHigh;
    if (CountRank(ranks, other) == 3) {
      flags->trips = 1;
      flags->tripsRank = other;
    }
  }
}

// Four matches with the first suit mean all five agree. Both fields are written either way, with
// flushSuit 0 when there is no flush.
void FindFlush(const int32_t* suits, PokerHandFlags* flags) {
  int matches = 0;
  for (int i = 1; i < kHandSize; ++i) matches += suits[i] == suits[0] ? 1 : 0;
  flags->flush = matches == 4 ? 1 : 0;
  flags->flushSuit = matches == 4 ? suits[0] : 0;
}

void FindStraight(int32_t* ranks, PokerHandFlags* flags) {
  flags->straight = 0;
  // Sorts the caller's array, and it stays ascending on return. CompareKickers depends on that
  // order later. Suits are not moved along, so afterwards ranks[i] and suits[i] may belong to
  // different cards.
  SortAscending(kHandSize, ranks);
  FindRun(ranks, flags);
  // The ace counts low as well: every 14 turned into 1, sorted and tested
  // again, then turned back and sorted. Without a 1 among the ranks (every
  // card's rank is 2..14) that is the sorted ranks with their aces moved to
  // the front as 1s, and the ranks end as they are now.
  if (CountRank(ranks, 1) > 0) {
    ReplaceRank(ranks, 14, 1);
    SortAscending(kHandSize, ranks);
    FindRun(ranks, flags);
    ReplaceRank(ranks, 1, 14);
    SortAscending(kHandSize, ranks);
    return;
  }
  if (ranks[kHandSize - 1] != 14) return;
  // Works on a copy so the aces in ranks remain 14 for kicker comparison. For 2 3 4 5 14 the copy
  // is 1 2 3 4 5, and FindRun reports a high of 5.
  int32_t low[kHandSize];
  int aces = 0;
  while (aces < kHandSize && ranks[kHandSize - 1 - aces] == 14) low[aces++] = 1;
  for (int i = aces; i < kHandSize; ++i) low[i] = ranks[i - aces];
  FindRun(low, flags);
}

// Runs after FindPairs and FindTripsOrFour. The trips rank is one of the two paired ranks, so the
// other is the pair: with 13 13 8 8 8 the trips rank is 8 and the pair rank 13.
void FindFullHouse(PokerHandFlags* flags) {
  if (flags->twoPair && flags->trips) {
    flags->fullHouse = 1;
    flags->fullHouseTripsRank = flags->tripsRank;
    flags->fullHousePairRank =
        flags->twoPairHigh != flags->tripsRank ? flags->twoPairHigh : flags->twoPairLow;
  } else {
    flags->fullHouse = 0;
  }
}

// A hand is exactly five cards, so a straight and a flush in it must use the same cards.
void FindStraightFlush(PokerHandFlags* flags) {
  if (flags->straight && flags->flush) {
    flags->straightFlush = 1;
    flags->straightFlushHigh = flags->straightHigh;
    flags->straightFlushSuit = flags->flushSuit;
  } else {
    flags->straightFlush = 0;
  }
}

void FindRoyalFlush(PokerHandFlags* flags) {
  // Tests straightHigh without the straight flag, and FindStraight does not reset straightHigh on
  // a miss. The record must therefore start cleared, or an old 14 would turn a plain flush into a
  // royal one.
  flags->royalFlush = flags->flush && flags->straightHigh == 14 ? 1 : 0;
}

// Clears the record itself, so one can be reused from hand to hand. The dealer argument only adds
// the ace-king test. On return, ranks is sorted ascending.
void EvaluateHand(int32_t* ranks, const int32_t* suits, bool dealer, PokerHandFlags* flags) {
  ClearHandFlags(flags);
  if (dealer) SetAceKingFlag(ranks, flags);
  FindPairs(ranks, flags);
  FindTripsOrFour(ranks, flags);
  FindFlush(suits, flags);
  FindStraight(ranks, flags);
  FindFullHouse(flags);
  FindStraightFlush(flags);
  FindRoyalFlush(flags);
}

// Does not clear the records, so callers must pass fresh ones. Within each hand, pairs come before
// trips, trips before the full house, and flush and straight before the straight flush and royal
// flush, since later finders read earlier flags.
void EvaluateHandFlags(int32_t* playerRanks, const int32_t* playerSuits, int32_t* dealerRanks,
                       const int32_t* dealerSuits, PokerHandFlags* player, PokerHandFlags* dealer) {
  SetAceKingFlag(dealerRanks, dealer);
  FindPairs(playerRanks, player);
  FindPairs(dealerRanks, dealer);
  FindTripsOrFour(playerRanks, player);
  FindTripsOrFour(dealerRanks, dealer);
  FindFlush(playerSuits, player);
  FindFlush(dealerSuits, dealer);
  FindStraight(playerRanks, player);
  FindStraight(dealerRanks, dealer);
  FindFullHouse(player);
  FindFullHouse(dealer);
  FindStraightFlush(player);
  FindStraightFlush(dealer);
  FindRoyalFlush(player);
  FindRoyalFlush(dealer);
}

// Evaluates local copies, because the straight test sorts ranks and the callers' card order has to
// survive.
void EvaluateHandCodes(const int32_t (&playerCards)[kHandSize],
                       const int32_t (&dealerCards)[kHandSize], PokerHandFlags* player,
                       PokerHandFlags* dealer) {
  int32_t playerRanks[kHandSize], playerSuits[kHandSize];
  int32_t dealerRanks[kHandSize], dealerSuits[kHandSize];
  RanksAndSuits(playerCards, playerRanks, playerSuits);
  RanksAndSuits(dealerCards, dealerRanks, dealerSuits);
  ClearHandFlags(player);
  ClearHandFlags(dealer);
  EvaluateHandFlags(playerRanks, playerSuits, dealerRanks, dealerSuits, player, dealer);
}

// Returns 1 when the dealer fails to qualify. A hand of 14 12 9 5 3 in mixed suits gives 1, while
// 14 13 4 3 2 gives 0 through aceKing.
int DealerNotQualified(const PokerHandFlags& d) {
  const bool qualifies = d.aceKing || d.pair || d.twoPair || d.trips || d.straight || d.flush ||
                         d.fullHouse || d.four || d.straightFlush || d.royalFlush;
  return qualifies ? 0 : 1;
}

// Both arrays must be ascending, so walking from the end meets the highest cards first. Returns 1
// for the player, 2 for the dealer and 3 when all five ranks are equal.
int CompareKickers(const int32_t* playerRanks, const int32_t* dealerRanks) {
  for (int i = kHandSize - 1; i >= 0; --i) {
    if (playerRanks[i] > dealerRanks[i]) return 1;
    if (playerRanks[i] < dealerRanks[i]) return 2;
  }
  return 3;
}

// Must test from the top down, since a straight flush also has its straight and flush flags set.
// An ace-king hand without a pair counts as a high card.
HandCategory CategoryOf(const PokerHandFlags& f) {
  if (f.royalFlush) return kRoyalFlush;
  if (f.straightFlush) return kStraightFlush;
  if (f.four) return kFourOfAKind;
  if (f.fullHouse) return kFullHouse;
  if (f.flush) return kFlush;
  if (f.straight) return kStraight;
  if (f.trips) return kThreeOfAKind;
  if (f.twoPair) return kTwoPair;
  if (f.pair) return kOnePair;
  return kHighCard;
}

void CountHandCategories(long (&counts)[kRoyalFlush + 1]) {
  for (long& count : counts) count = 0;
  int32_t ranks[kHandSize], suits[kHandSize];
  PokerHandFlags flags;
  int32_t codes[kHandSize];
  // Each code starts above the one before it, so every set of five cards is visited once and in
  // one order only. A deck of 52 gives 2,598,960 hands.
  for (codes[0] = 0; codes[0] < kDeckSize; ++codes[0])
    for (codes[1] = codes[0] + 1; codes[1] < kDeckSize; ++codes[1])
      for (codes[2] = codes[1] + 1; codes[2] < kDeckSize; ++codes[2])
        for (codes[3] = codes[2] + 1; codes[3] < kDeckSize; ++codes[3])
          for (codes[4] = codes[3] + 1; codes[4] < kDeckSize; ++codes[4]) {
            RanksAndSuits(codes, ranks, suits);
            EvaluateHand(ranks, suits, true, &flags);
            ++counts[CategoryOf(flags)];
          }
}

namespace {

// The ladder from the royal flush down; the high card closes it.
using LadderStep = Step (*)(Ladder&);
// The order is part of the logic, because a rung may assume that the stronger ones passed. The
// lambdas capture nothing at this level, which lets them convert to plain function pointers.
constexpr LadderStep kLadder[] = {
    [](Ladder& l) {
      return l.On(&F::royalFlush, kRoyalFlush, [&] { return l.Decide(kRoyalFlush, 0); });
    },
    [](Ladder& l) {
      return l.On(&F::straightFlush, kStraightFlush, [&] {
        if (l.Higher(kStraightFlush, l.p.straightFlushHigh, l.d.straightFlushHigh) ==
            Step::kDecided) {
          return Step::kDecided;
        }
        // Equal highs end as a tie here. Passing instead would let the flush rung settle it and
        // record kFlush as the deciding step.
        return l.Decide(kStraightFlush, 0);
      });
    },
    [](Ladder& l) {
      // Equal ranks pass to the lower rungs. Two hands dealt from one deck cannot both hold four,
      // or three, of the same rank, so there this comparison settles it.
      return l.On(&F::four, kFourOfAKind,
                  [&] { return l.Higher(kFourOfAKind, l.p.fourRank, l.d.fourRank); });
    },
    [](Ladder& l) {
      return l.On(&F::fullHouse, kFullHouse, [&] {
        return l.Higher(kFullHouse, l.p.fullHouseTripsRank, l.d.fullHouseTripsRank);
      });
    },
    [](Ladder& l) { return l.On(&F::flush, kFlush, [&] { return l.Kickers(kFlush); }); },
    [](Ladder& l) {
      return l.On(&F::straight, kStraight, [&] {
        if (l.Higher(kStraight, l.p.straightHigh, l.d.straightHigh) == Step::kDecided) {
          return Step::kDecided;
        }
        // Straights with the same high hold the same ranks, so the outcome is a tie. Unlike the
        // straight flush rung, this also stores 3 in kickers.
        return l.Kickers(kStraight);
      });
    },
    [](Ladder& l) {
      return l.On(&F::trips, kThreeOfAKind,
                  [&] { return l.Higher(kThreeOfAKind, l.p.tripsRank, l.d.tripsRank); });
    },
    [](Ladder& l) {
      return l.On(&F::twoPair, kTwoPair, [&] {
        // The low pair counts only when the high pairs are equal, and the fifth card only after
        // both. 13 13 9 9 4 beats 13 13 8 8 14 on the nines, whatever the ace.
        if (l.Higher(kTwoPair, l.p.twoPairHigh, l.d.twoPairHigh) == Step::kDecided ||
            l.Higher(kTwoPair, l.p.twoPairLow, l.d.twoPairLow) == Step::kDecided) {
          return Step::kDecided;
        }
        return l.Kickers(kTwoPair);
      });
    },
    [](Ladder& l) {
      return l.On(&F::pair, kOnePair, [&] {
        if (l.Higher(kOnePair, l.p.pairRank, l.d.pairRank) == Step::kDecided) {
          return Step::kDecided;
        }
        return l.Kickers(kOnePair);
      });
    },
};

}  // namespace

// Returns the signed category described at Decide. When a rung settles the hand without comparing
// kickers, *kickers keeps the value the caller gave it.
int CompareEvaluatedHands(const PokerHandFlags& p, const PokerHandFlags& d,
                          const int32_t* playerRanks, const int32_t* dealerRanks, int32_t* step,
                          int32_t* kickers) {
  Ladder l{p, d, playerRanks, dealerRanks, step, kickers};
  for (LadderStep next : kLadder) {
    if (next(l) == Step::kDecided) return l.result;
  }
  // Reached when no rung decided. Kickers decides in every case, so its return value is not
  // needed.
  l.Kickers(kHighCard);
  return l.result;
}

int CompareCaribbeanHands(const int32_t (&cards)[kDealSize], CaribbeanShowdown* s) {
  *s = CaribbeanShowdown{};
  for (int i = 0; i < kDealSize; ++i) {
    // Overwritten on each pass, so it ends up holding the last card of the deal.
    s->convertedCard = cards[i];
    int32_t* ranks = i < kHandSize ? s->playerRanks : s->dealerRanks;
    int32_t* suits = i < kHandSize ? s->playerSuits : s->dealerSuits;
    // The first five cards are the player's and the later ones the dealer's. Card 7 goes to dealer
    // slot 2, since 7 % 5 is 2.
    ranks[i % kHandSize] = card_code::RankOfCode(cards[i]);
    suits[i % kHandSize] = card_code::SuitOfCode(cards[i]);
  }
  EvaluateHandFlags(s->playerRanks, s->playerSuits, s->dealerRanks, s->dealerSuits, &s->playerFlags,
                    &s->dealerFlags);
  s->dealerNotQualified = DealerNotQualified(s->dealerFlags);
  // Without a qualifying dealer the hands are not compared, and decidingStep and kickerResult keep
  // their reset values.
  if (s->dealerNotQualified) {
    s->compareResult = kDealerNotQualifies;
  } else {
    s->compareResult = CompareEvaluatedHands(s->playerFlags, s->dealerFlags, s->playerRanks,
                                             s->dealerRanks, &s->decidingStep, &s->kickerResult);
  }
  return s->compareResult;
}

// The 100 lies outside 0..12, so a non-standard code matches no rank in the loops that search by
// index.
int RankIndexOfCode(int32_t code) { return card_code::IsStandardCode(code) ? code % 13 : 100; }

// After each pass the largest remaining value has reached its final place, so count - 1 passes are
// enough. A count of 0 or 1 does nothing.
void SortAscending(int count, int32_t* values) {
  // Each neighbour swap is written as a min and a max, so it needs no branch.
  for (int pass = 0; pass < count - 1; ++pass) {
    for (int i = 0; i + 1 < count; ++i) {
      const int32_t left = values[i];
      const int32_t right = values[i + 1];
      values[i] = left < right ? left : right;
      values[i + 1] = left < right ? right : left;
    }
  }
}

// Collects cards from index 12, the ace, down to 0, and cards of equal rank keep their hand order.
// Non-standard codes are skipped: the result is then below five and the tail of order is left
// unwritten. The two arrays must be distinct, because hand is still read while order is filled.
int OrderCardsForDisplay(const int32_t (&hand)[kHandSize], int32_t (&order)[kHandSize]) {
  int n = 0;
  for (int rank = 12; rank >= 0; --rank) {
    for (int i = 0; i < kHandSize; ++i) {
      if (RankIndexOfCode(hand[i]) == rank) order[n++] = hand[i];
    }
  }
  return n;
}

// Both arrays are input and output, and should arrive in descending order. A dealer who does not
// qualify has no made hand to bring forward, so that order stays as it came.
void ArrangeDisplayOrders(int32_t (&playerOrder)[kHandSize], int32_t (&dealerOrder)[kHandSize]) {
  PokerHandFlags player, dealer;
  EvaluateHandCodes(playerOrder, dealerOrder, &player, &dealer);
  ArrangeBest(player, playerOrder);
  if (!DealerNotQualified(dealer)) ArrangeBest(dealer, dealerOrder);
}

}  // namespace caribbean_poker
