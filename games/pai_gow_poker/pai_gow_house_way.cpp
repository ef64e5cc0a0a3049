// The house way: the rules of each pattern within its straight/flush
// category, and the picking of the named cards in dealt order.
#include "games/pai_gow_poker/pai_gow_house_way.h"

#include <initializer_list>

#include "games/pai_gow_poker/pai_gow_eval.h"
#include "games/pai_gow_poker/pai_gow_house_way_tables.h"

namespace pai_gow {

namespace {

constexpr int kNone = -1;

// A pair of hand positions. Picking a card that isn't there leaves kNone in it, and ok() turns
// that into the signal to try another rule.
struct Front {
  int first = kNone;
  int second = kNone;
  bool ok() const { return first >= 0 && second >= 0 && first != second; }
};

// Works out one hand's ranks, groups and analysis in the constructor; the rules afterwards only
// read them. Rules choose ranks, and the picking helpers turn those into positions in dealt order.
class HouseWayRules {
 public:
  explicit HouseWayRules(const SevenCards& hand) : h_(hand) {
    for (int i = 0; i < kHandSize; ++i) {
      if (h_.rank[i] == kJokerRank) joker_ = i;
      // Two rank lists are kept because the joker plays two parts: rank 1 and last in b_ for the
      // straight and flush rules, an ace in a_ for Table A. Sorting loses the positions, so a rank
      // from either list has to go back through a picking method.
      b_[i] = h_.rank[i];
      a_[i] = AceForJoker(h_.rank[i]);
    }
    SortRanksDescending(kHandSize, b_);
    SortRanksDescending(kHandSize, a_);
    ClassifySevenCards(h_.rank, &pattern_);
    analysis_ = AnalyseStraightsAndFlushes(h_);
    FindGroups();
  }

  const SevenCardPattern& pattern() const { return pattern_; }
  const StraightFlushAnalysis& analysis() const { return analysis_; }

  // A category rule that has no answer, or names a card the hand lacks, returns a front that fails
  // ok(). Table A is then tried, and after it the search over legal splits. A hand in none of the
  // three categories goes to Table A directly.
  Front Decide() const {
    Front f;
    switch (analysis_.category) {
      case kStraightOnly: f = StraightRules(); break;
      case kFlushOnly: f = FlushRules(); break;
      case kStraightAndFlush: f = StraightAndFlushRules(); break;
      default: break;
    }
    if (!f.ok()) f = TableA();
    if (!f.ok()) f = BestLegalFront();
    return f;
  }

 private:
  // Groups of equal ranks (the joker as an ace) and the singles, highest first.
  void FindGroups() {
    // Counts are indexed by rank up to the ace, 14. Walking down from the ace puts the higher pair
    // and single first. For A-A-K-K-9-5-3, pair_ starts 14, 13, e_ is 9 and d_ is 5. Triples and
    // larger groups enter neither list, and a missing single stays 0.
    int count[15] = {};
    for (int32_t r : h_.rank) ++count[AceForJoker(r)];
    for (int32_t r = kAce; r >= 2; --r) {
      if (count[r] == 2 && pairs_ < 3) pair_[pairs_++] = r;
      if (count[r] == 1) {
        if (e_ == 0) {
          e_ = r;
        } else if (d_ == 0) {
          d_ = r;
        }
      }
    }
  }

  // ---- picking cards

  // The first card of the rank in dealt order other than `exclude`; the
  // joker for rank 1, and for an ace when no natural ace is left.
  int IndexOf(int32_t rank, int exclude) const {
    // Natural aces are preferred, so the joker stays free for the straight or flush. Asking for
    // two aces with one natural gives the natural, then the joker. With no natural ace the joker
    // comes first and the second request fails, because the joker is now excluded.
    if (rank != kJokerRank) {
      for (int i = 0; i < kHandSize; ++i) {
        if (i != exclude && h_.rank[i] == rank) return i;
      }
    }
    if ((rank == kJokerRank || rank == kAce) && joker_ != exclude) return joker_;
    return kNone;
  }
  Front Pick(int32_t first, int32_t second) const {
    const int i = IndexOf(first, kNone);
    // Excluding the first position lets the same rank be asked for twice without returning the
    // same card.
    return {i, i == kNone ? kNone : IndexOf(second, i)};
  }
  // Where no straight or flush is at stake the joker is an ace in its place.
  int IndexOfAsAce(int32_t rank, int exclude) const {
    // Unlike IndexOf, this takes the joker in its dealt place: with the joker at 0 and an ace at 3
    // it returns 0, where IndexOf returns 3.
    for (int i = 0; i < kHandSize; ++i) {
      if (i != exclude && AceForJoker(h_.rank[i]) == rank) return i;
    }
    return kNone;
  }
  Front PickAsAce(int32_t first, int32_t second) const {
    const int i = IndexOfAsAce(first, kNone);
    return {i, i == kNone ? kNone : IndexOfAsAce(second, i)};
  }

  bool Joker() const { return joker_ >= 0; }
  // Accepts kNone, as RankAt does, so the result of a failed pick can be tested directly.
  bool OfFlushSuit(int i) const { return i >= 0 && h_.suit[i] == analysis_.flushSuit; }
  bool FlushOrJoker(int i) const { return OfFlushSuit(i) || i == joker_; }
  int32_t RankAt(int i) const { return i >= 0 ? h_.rank[i] : 0; }

  // The first two cards in dealt order that keep(position) accepts.
  template <class Keep>
  Front FirstTwo(Keep keep) const {
    // With one match the second place stays kNone. OffSuit relies on this to read a lone off-suit
    // card from first.
    Front f;
    for (int i = 0; i < kHandSize; ++i) {
      if (!keep(i)) continue;
      if (f.first == kNone) {
        f.first = i;
      } else if (f.second == kNone) {
        f.second = i;
      }
    }
    return f;
  }
  // The cards of another suit than the flush's (never the joker).
  Front TwoOffSuit() const {
    return FirstTwo([this](int i) { return !FlushOrJoker(i); });
  }
  int OffSuit() const { return TwoOffSuit().first; }
  // The first two cards not of the flush suit, the joker included.
  Front FirstTwoNotOfFlushSuit() const {
    return FirstTwo([this](int i) { return !OfFlushSuit(i); });
  }
  Front TwoOfRankNotOfFlushSuit(int32_t rank) const {
    // Compares the raw rank, so the joker is never counted among the aces here and stays with the
    // five cards.
    return FirstTwo([this, rank](int i) { return h_.rank[i] == rank && !OfFlushSuit(i); });
  }
  int FirstOfFlushSuit() const {
    for (int i = 0; i < kHandSize; ++i) {
      if (OfFlushSuit(i)) return i;
    }
    return kNone;
  }
  bool HasNaturalAceOfFlushSuit() const {
    for (int i = 0; i < kHandSize; ++i) {
      // The joker has rank 1 in the hand, so it can't pass for a natural ace.
      if (h_.rank[i] == kAce && OfFlushSuit(i)) return true;
    }
    return false;
  }
  // The off-suit single: the first card neither of the flush suit, nor of the
  // pair's rank, nor the joker.
  int OffSuitSingle(int32_t pair) const {
    for (int i = 0; i < kHandSize; ++i) {
      if (!FlushOrJoker(i) && AceForJoker(h_.rank[i]) != pair) return i;
    }
    return kNone;
  }
  // The highest natural ranks other than p and x.
  void HighestOtherThan(int32_t p, int32_t x, int32_t* h1, int32_t* h2) const {
    *h1 = *h2 = 0;
    // b_ is descending, so the first two ranks that pass are the highest. A missing x comes in as
    // 0 and excludes nothing, and an output that finds no rank stays 0.
    for (int32_t r : b_) {
      if (r == kJokerRank || r == p || r == x) continue;
      if (*h1 == 0) {
        *h1 = r;
      } else if (*h2 == 0) {
        *h2 = r;
      }
    }
  }

  // The five cards left without the front, sorted descending (joker last).
  void RestRanks(const Front& f, int32_t (&five)[5]) const {
    // The joker keeps rank 1 and ends up last, the order IsStraightOfFive expects.
    int n = 0;
    for (int i = 0; i < kHandSize && n < 5; ++i) {
      if (i != f.first && i != f.second) five[n++] = h_.rank[i];
    }
    SortRanksDescending(5, five);
  }
  bool RestMakesStraight(const Front& f) const {
    // A failed pick would leave more than five cards behind, and a test on the first five of them
    // would mean nothing.
    if (!f.ok()) return false;
    int32_t five[5];
    RestRanks(f, five);
    return IsStraightOfFive(five);
  }
  bool RestIsFlush(const Front& f) const {
    if (!f.ok()) return false;
    for (int i = 0; i < kHandSize; ++i) {
      // One remaining card that is neither of the flush suit nor the joker breaks the flush.
      if (i != f.first && i != f.second && !FlushOrJoker(i)) return false;
    }
    return true;
  }

  // ---- no straight and no flush (Table A, the joker an ace)

  Front TableA() const {
    const int32_t p = pattern_.primary, q = pattern_.secondary;
    const int32_t* r = a_;
    switch (pattern_.pattern) {
      case kNoPairs:
        // The usual front is the second and third highest cards, with the highest behind. This
        // exception sends the fourth in place of the third: A-Q-9-7-5-3-2 gives Q-7 in front and
        // keeps A-9 behind. A-K-10-9 keeps the usual K-10.
        if (r[0] == kAce && (r[1] == kKing || r[1] == kQueen) &&
            (r[2] == 9 || r[2] == 8 || (r[2] == kTen && r[3] != 9))) {
          return PickAsAce(r[1], r[3]);
        }
        return PickAsAce(r[1], r[2]);
      case kPair: return PickAsAce(e_, d_);
      case kTwoPairs: return SplitTwoPair(p, q, e_, d_) ? PickAsAce(q, q) : PickAsAce(e_, d_);
      case kThreePairs: return PickAsAce(p, p);
      case kTrips:
        // Splitting the aces leaves a pair of them behind an ace-high front.
        if (p == kAce) return PickAsAce(kAce, e_);
        // Kings are split when the singles are weak. K-K-K-J-9 puts K-J in front with two kings
        // behind, while K-K-K-J-10 plays J-10 and keeps all three kings.
        if (p == kKing && (e_ < kJack || (e_ == kJack && d_ < kTen))) return PickAsAce(kKing, e_);
        return PickAsAce(e_, d_);
      case kTwoTrips: return PickAsAce(p, p);
      case kTripsAndPair:
        return (e_ == kAce && FullHouseSinglesInFront(q, p, d_)) ? PickAsAce(e_, d_)
                                                                 : PickAsAce(q, q);
      case kQuads: return FourOfAKindSplits(p, e_, d_) ? PickAsAce(p, p) : PickAsAce(e_, d_);
      case kQuadsAndPair: {
        // The quads are split when the pair is too low to go in front, leaving two pair behind.
        // Four kings with fours put K-K in front; with fives the fives go there and the quads stay
        // whole.
        const bool split = (p == kAce && q <= 5) || ((p == kKing || p == kQueen) && q <= 4) ||
                           (p == kJack && q <= 3);
        return split ? PickAsAce(p, p) : PickAsAce(q, q);
      }
      // 9-9-9-9-7-7-7 plays 9-9 over a full house. With eights the difference is 1, so 8-8 goes in
      // front of four nines. Triples above the quads make the difference negative and also go in
      // front as a pair.
      case kQuadsAndTrips: return p - q > 1 ? PickAsAce(p, p) : PickAsAce(q, q);
      case kTripsAndTwoPairs:
        // Threes and twos are too low for the front here, so two aces go there and A-3-3-2-2 stays
        // behind. pair_ holds the two pairs highest first.
        if (p == kAce && pair_[0] == 3 && pair_[1] == 2) return PickAsAce(kAce, kAce);
        return PickAsAce(q, q);
      case kFiveAcesPattern: return PickAsAce(kAce, kAce);
      case kFiveAcesAndPair: return PickAsAce(p, p);
      default: return {};
    }
  }

  // ---- a straight without a flush

  Front StraightRules() const {
    const StraightFlushAnalysis& s = analysis_;
    const int32_t p = pattern_.primary, q = pattern_.secondary;
    const int32_t* b = b_;
    switch (pattern_.pattern) {
      case kNoPairs:
        if (s.runLength == 5) return Pick(s.left1, s.left2);
        if (s.runLength == 6) {
          if (s.jokerUse == 1) return Pick(s.left1, kJokerRank);
          // Gives up the highest card besides left1. With run 9 to 4 and left1 13, the front is
          // K-9 and 8-7-6-5-4 remains. If left1 is not the highest card, b[0] goes with it
          // instead.
          return Pick(s.left1, s.left1 == b[0] ? b[1] : b[0]);
        }
        if (s.jokerUse == 0) return Pick(b[0], b[1]);
        if (s.jokerUse == 1) return Pick(b[0], kJokerRank);
        // Checks whether the five highest naturals run without the joker. 10-9-8-7-6-4 and the
        // joker can spare the joker and the 4. 10-9-7-6-5-4 breaks at the third card, so 10-9 goes
        // in front and the joker extends 7-6-5-4.
        for (int i = 1; i < 5; ++i) {
          if (b[i] != b[0] - i) return Pick(b[0], b[1]);
        }
        return Pick(kJokerRank, b[5]);
      case kPair: return Joker() ? StraightPairWithJoker() : StraightPair();
      case kTwoPairs: {
        if (RestMakesStraight(Pick(p, p))) return Pick(p, p);
        if (RestMakesStraight(Pick(q, q))) return Pick(q, q);
        // One card of each pair goes in front. 6-5-4-4-3-2-2 gives 4-2 and keeps 6-5-4-3-2, which
        // moving either whole pair would break. IndexOf falls back to the joker for an ace, so a
        // hand with the joker doesn't qualify either.
        if ((p == 3 || p == 4) && q == 2 && IndexOf(kAce, kNone) == kNone) return Pick(p, 2);
        return SplitTwoPair(p, q, e_, d_) ? Pick(q, q) : Pick(e_, d_);
      }
      // The joker, when present, sorts last and is b[6]. A-K-K-Q-Q-J with the joker therefore puts
      // the ace and joker in front and keeps two pair behind.
      case kThreePairs: return Pick(b[0], b[6]);
      case kTrips: return s.runLength == 6 ? Pick(p, p) : Pick(s.left1, s.left2);
      case kTripsAndPair: return p == kAce ? Pick(q, q) : Pick(p, p);
      case kQuads: return Pick(kAce, kAce);
      default: return {};
    }
  }

  Front StraightPair() const {
    const StraightFlushAnalysis& s = analysis_;
    const int32_t p = pattern_.primary;
    // Here the straight is given up for a strong front: A-K-K-Q-J-10-5 plays A-Q and keeps the
    // kings behind.
    if (s.top == kAce && p >= kTen && p <= kKing && s.runLength == 5) return Pick(e_, d_);
    if (s.runLength == 5) return Pick(s.left1, s.left2);
    return Pick(s.left1, s.left1 == b_[0] ? b_[1] : b_[0]);
  }

  Front StraightPairWithJoker() const {
    const StraightFlushAnalysis& s = analysis_;
    const int32_t p = pattern_.primary;
    const int32_t* b = b_;
    const Front pair = Pick(p, p);
    if (RestMakesStraight(pair)) return pair;
    // Below this line the pair is one natural ace and the joker, since two natural aces with the
    // joker would be three of a kind. So b[0] is the ace in the cases that follow.
    if (p != kAce) return JokerPairRule(p);
    // The second and third ranks go in front, and the ace and joker stay behind together.
    if ((s.top == kAce && s.runLength == 5) || s.top == 5) return Pick(b[1], b[2]);
    if (s.runLength == 6) {
      if (s.jokerUse == 1) return Pick(s.left1, kJokerRank);
      return Pick(s.left1, s.left1 == b[0] ? b[1] : b[0]);
    }
    if (s.runLength == 7) {
      if (s.jokerUse == 1) return Pick(kJokerRank, s.top == 7 ? b[1] : b[0]);
      return Pick(b[0], b[1]);
    }
    return Pick(s.left1, s.left2);
  }

  // A pair other than aces beside the joker: the joker goes in front with a
  // high card, or a single goes in front with one card of the pair.
  Front JokerPairRule(int32_t p) const {
    // q is the single that would go in front with one pair card, and g and h are the two highest
    // different ranks apart from q. Their strength decides between that front and one led by the
    // joker. The pair is not aces, so it takes two places in b_, which the skips over equal
    // neighbours allow for.
    const StraightFlushAnalysis& s = analysis_;
    const int32_t* b = b_;
    int32_t q, g, h;
    const int32_t e = b[0];
    if (s.runLength == 6) {
      q = b[0];
      g = b[1];
      h = b[2] == b[1] ? b[3] : b[2];
    } else {
      q = s.left1 == p ? s.left2 : s.left1;
      g = b[0];
      if (q != b[0]) {
        h = b[1] == b[0] ? b[2] : b[1];
      } else {
        g = b[1];
        h = b[2] == b[1] ? b[3] : b[2];
      }
    }
    // Take b_ as 12-12-11-10-8-5-1 with p 12 and leftovers 12 and 5. Then q is 5, g is 12 and h is
    // 11. A queen for g with q below a king puts the joker in front.
    const bool jokerInFront = (g == kKing && (h == kQueen || (h == kJack && p != g))) ||
                              (g == kQueen && q < kKing) || (g == kJack && q < kQueen) ||
                              (g == kTen && p > 8 && q < kJack);
    // When the pair is the highest rank it fills b[0] and b[1], so b[2] is the best card that
    // leaves the pair whole.
    if (jokerInFront) return Pick(kJokerRank, p == e ? b[2] : e);
    // One card of the pair stays behind for the straight.
    return Pick(q, p);
  }

  // ---- a flush without a straight

  // The front that keeps the flush behind.
  Front FlushFront() const {
    const int32_t* b = b_;
    switch (analysis_.flushCount) {
      // With five, both off-suit cards go and a joker stays behind. With six, the one off-suit
      // card takes the joker or the highest other rank. With seven, the highest card takes the
      // joker or the second rank.
      case 5: return TwoOffSuit();
      case 6: {
        const int off = OffSuit();
        if (Joker()) return {off, joker_};
        return {off, IndexOf(RankAt(off) == b[0] ? b[1] : b[0], off)};
      }
      default: return Joker() ? Pick(b[0], kJokerRank) : Pick(b[0], b[1]);
    }
  }

  Front FlushRules() const {
    const int32_t p = pattern_.primary, q = pattern_.secondary;
    const int32_t* b = b_;
    switch (pattern_.pattern) {
      case kNoPairs: return FlushFront();
      case kPair: return FlushPair();
      case kTwoPairs: {
        // A pair goes in front whole when the other five still make the flush, the primary pair
        // being tried first.
        if (RestIsFlush(Pick(p, p))) return Pick(p, p);
        if (RestIsFlush(Pick(q, q))) return Pick(q, q);
        // Outside these cases the flush is kept: pairs of 4 and 3 sum to 7, so with Q-10 high and
        // no joker the off-suit cards go in front. Inside them the singles or the secondary pair
        // go in front as in Table A, save for aces with twos or kings.
        if (p + q > 7 || Joker() || b[0] == kKing || b[0] == kAce ||
            (b[0] == kQueen && b[1] > kTen)) {
          if (!Joker() && p == kAce && (q == 2 || q == kKing)) return TwoOffSuit();
          return SplitTwoPair(p, q, e_, d_) ? Pick(q, q) : Pick(e_, d_);
        }
        return TwoOffSuit();
      }
      case kThreePairs: return Pick(b[0], kJokerRank);
      case kTrips:
        return analysis_.flushCount == 6 ? Front{FirstOfFlushSuit(), joker_} : TwoOffSuit();
      // Tens to kings are high enough for two of them to lead. Lower triples stay together, as do
      // aces, and the pair goes in front.
      case kTripsAndPair: return (p == kAce || p <= 9) ? Pick(q, q) : Pick(p, p);
      // Two aces outside the flush suit go in front, so a suited ace and the joker stay for the
      // flush.
      case kQuads: return TwoOfRankNotOfFlushSuit(kAce);
      default: return {};
    }
  }

  Front FlushPair() const {
    const int32_t p = pattern_.primary;
    const Front pair = Pick(p, p);
    if (RestIsFlush(pair)) return pair;
    const int c = analysis_.flushCount;
    if (!Joker()) {
      if (c >= 6) return pair;
      // With both pair cards outside the suit, moving the pair costs the flush nothing.
      if (!OfFlushSuit(pair.first) && !OfFlushSuit(pair.second)) return pair;
      // One card of the pair in the flush suit.
      const int x = OffSuitSingle(p);
      // The pair and the off-suit single are set aside, so h1 and h2 are the best ranks left. If
      // h1 is an ace and the table agrees, ace and h2 lead and the pair is played behind instead
      // of the flush.
      int32_t h1, h2;
      HighestOtherThan(p, RankAt(x), &h1, &h2);
      if (h1 == kAce && AceAndSecondInFront(p, RankAt(x), h2)) return Pick(kAce, h2);
      // Sends the pair card that is not of the flush suit, so its suited partner completes the
      // five behind.
      return {x, OfFlushSuit(pair.first) ? pair.second : pair.first};
    }
    if (c == 6) return {joker_, OffSuit()};
    if (c == 7) return Pick(kJokerRank, b_[0]);
    // A natural ace beside the joker means the pair is aces. The court test then chooses between
    // keeping both aces behind, with the next two ranks in front, and keeping the flush.
    if (HasNaturalAceOfFlushSuit()) {
      return FlushCourtBehindAce() ? Pick(b_[1], b_[2]) : TwoOffSuit();
    }
    if (JokerStandsForTheAce(p)) return Pick(kJokerRank, JokerSecondRank(p));
    return TwoOffSuit();
  }

  // With an ace of the flush suit: a king, or a queen with a tested card,
  // of the flush suit behind it.
  bool FlushCourtBehindAce() const {
    const int32_t* b = b_;
    // A king settles the question: if it is of another suit the answer is false, and the queen is
    // not tried.
    if (b[1] == kKing) return OfFlushSuit(IndexOf(kKing, kNone));
    if (b[1] != kQueen || !OfFlushSuit(IndexOf(kQueen, kNone))) return false;
    const bool tenOrJack = b[2] == kTen || b[2] == kJack;
    const int tested = (tenOrJack && b[2] != h_.rank[0]) ? IndexOf(b[2], kNone) : 0;
    return OfFlushSuit(tested);
  }

  // The highest natural rank other than the pair's and the off-suit single's.
  int32_t JokerSecondRank(int32_t p) const {
    int32_t h1, h2;
    HighestOtherThan(p, RankAt(OffSuitSingle(p)), &h1, &h2);
    return h1;
  }
  // The joker as the ace of the one-pair flush rule: the joker and the
  // second rank go in front.
  bool JokerStandsForTheAce(int32_t p) const {
    // A pair of aces already uses the joker as one of its cards, so it can't also be the separate
    // ace this rule needs.
    if (p == kAce) return false;
    const int x = OffSuitSingle(p);
    return x != kNone && AceAndSecondInFront(p, RankAt(x), JokerSecondRank(p));
  }

  // ---- a straight and a flush

  // The straight front or the flush front, whichever the rule prefers.
  // pairVariant: a pair's hand puts the joker with b1 for a seven-high run.
  Front StraightOrFlushFront(bool pairVariant) const {
    // Builds the straight front together with high and low, the ranks it would show, then the
    // flush front, and compares them by rank. Both leave a made hand behind, so the front decides.
    const StraightFlushAnalysis& s = analysis_;
    const int32_t* b = b_;
    const bool jokerOutside = Joker() && MarkedLeft2(s) == 0;
    Front straight;
    int32_t high, low;
    if (s.runLength == 5) {
      straight = Pick(s.left1, s.left2);
      high = s.left1;
      low = s.left2;
    } else if (s.runLength == 6) {
      if (jokerOutside) {
        straight = Pick(kJokerRank, s.left1);
        high = kAce;
        low = s.left1;
      } else {
        // Keeps the front at the two highest usable ranks: b[0] with left1, or with b[1] when
        // left1 is b[0] itself.
        low = s.left1 == b[0] ? b[1] : s.left1;
        straight = Pick(b[0], low);
        high = b[0];
      }
    } else if (jokerOutside) {
      low = (pairVariant && s.top == 7) ? b[1] : b[0];
      straight = Pick(kJokerRank, low);
      high = kAce;
    } else {
      straight = Pick(b[0], b[1]);
      high = b[0];
      low = b[1];
    }
    const Front flush = FlushFront();
    if (!flush.ok()) return straight;
    // Both fronts are compared with the joker as 14. RankAt gives it as 1, which would make it the
    // lowest card.
    const int32_t f1 = AceForJoker(RankAt(flush.first)), f2 = AceForJoker(RankAt(flush.second));
    const int32_t h = HigherRank(f1, f2), w = LowerRank(f1, f2);
    high = AceForJoker(high);
    low = AceForJoker(low);
    // The straight front must be clearly better, otherwise the flush stays. K-4 against Q-J takes
    // the straight, since 13 beats 12 and is above ten. 10-9 against 9-8 keeps the flush. A-10
    // against A-9 also keeps it, because behind an ace the second card must be a jack or better.
    const bool takeStraight =
        (high > h && high > kTen) ||
        (high == h && w < low && ((h == kAce && low >= kJack) || (h < kAce && low >= 9)));
    return takeStraight ? straight : flush;
  }

  Front StraightAndFlushRules() const {
    const int32_t p = pattern_.primary, q = pattern_.secondary;
    const StraightFlushAnalysis& s = analysis_;
    switch (pattern_.pattern) {
      case kNoPairs: return StraightOrFlushFront(false);
      case kPair: return BothPair();
      case kTwoPairs: {
        // The primary pair is tried before the secondary one, and keeping either a straight or a
        // flush behind is enough.
        for (int32_t pr : {p, q}) {
          const Front f = Pick(pr, pr);
          if (RestIsFlush(f) || RestMakesStraight(f)) return f;
        }
        if (p == 6 && (q == 5 || q == 4) && s.top == 6) return FirstTwoNotOfFlushSuit();
        if (p == kAce && q == kKing &&
            (s.straightFlushFlag == 2 || s.flushCount == 6 || b_[5] == kTen ||
             !OfFlushSuit(IndexOf(b_[5], kNone)))) {
          return BestLegalFront();
        }
        // Low pairs are worth less than the flush: 5-5 and 4-4 sum to 9, so the off-suit cards go
        // in front.
        if (p + q < 10) return TwoOffSuit();
        return SplitTwoPair(p, q, e_, d_) ? Pick(q, q) : Pick(e_, d_);
      }
      // The natural ace is found first and the joker second. Without a natural ace the joker
      // answers the first request, the second fails, and Decide moves on to Table A.
      case kThreePairs: return Pick(kAce, kJokerRank);
      case kTrips:
        if (p == kAce && s.top == kAce && Joker() && s.flushCount == 5 && s.runLength == 5) {
          return TwoOffSuit();
        }
        return Pick(p, p);
      case kTripsAndPair:
        if (p == kAce) return Pick(q, q);
        // With an ace-high straight, two of the triple outside the flush suit go in front and the
        // third stays for the five-card hand. Otherwise the pair goes there and the triple stays
        // whole.
        return s.top == kAce ? TwoOfRankNotOfFlushSuit(p) : Pick(q, q);
      case kQuads: return TwoOfRankNotOfFlushSuit(kAce);
      default: return {};
    }
  }

  Front BothPair() const {
    const int32_t p = pattern_.primary;
    const StraightFlushAnalysis& s = analysis_;
    const int32_t* b = b_;
    const Front pair = Pick(p, p);
    if (RestMakesStraight(pair) || RestIsFlush(pair)) return pair;
    if (s.straightFlushFlag == 3 && p == kAce) return AceWithCandidate();
    if (s.straightFlushFlag == 3) {
      const int x = OffSuitSingle(p);
      const int32_t xr = RankAt(x);
      // g and h are the two highest different ranks apart from the off-suit single, which is
      // skipped when it is the highest card.
      int32_t g = b[0], h = b[1] == b[0] ? b[2] : b[1];
      if (b[0] == xr) {
        g = b[1];
        h = b[2] == b[1] ? b[3] : b[2];
      }
      if ((g == kKing && (h == kQueen || h == kJack) && p != kKing) ||
          (g == kQueen && xr < kKing) || (g == kJack && p > 8 && xr < kQueen)) {
        return Pick(kJokerRank, p == b[0] ? b[2] : b[0]);
      }
      // The off-suit single and the pair card outside the suit leave together, so the suited five
      // stay behind.
      return {x, OfFlushSuit(pair.first) ? pair.second : pair.first};
    }
    if (s.straightFlushFlag == 1 && s.flushCount == 5) {
      // Uses the same tests as the one-pair flush rule. Where that rule would give the flush up,
      // the choice follows the straight rules for a pair with the joker instead.
      const bool toJokerRule =
          HasNaturalAceOfFlushSuit() ? FlushCourtBehindAce() : JokerStandsForTheAce(p);
      if (toJokerRule) {
        if (p != kAce) return JokerPairRule(p);
        if ((s.top == kAce && s.runLength == 5) || s.top == 5) return Pick(b[1], b[2]);
        if (s.runLength == 6) return Pick(s.left1, kJokerRank);
        return Pick(kJokerRank, s.top == 7 ? b[1] : b[0]);
      }
    }
    return StraightOrFlushFront(true);
  }

  // A pair of aces (the joker one of them) with a straight flush: the ace
  // goes in front with the card whose leaving keeps a straight or a flush.
  Front AceWithCandidate() const {
    // Excluding the joker makes this the natural ace, and the joker stays among the candidates in
    // the loop.
    const int ace = IndexOf(kAce, joker_);
    int straight = kNone, flush = kNone;
    for (int c = 0; c < kHandSize; ++c) {
      if (c == ace) continue;
      const Front f{ace, c};
      const int32_t rank = AceForJoker(h_.rank[c]);
      // The highest candidate of each kind is kept, and on equal ranks the earlier card stays.
      if (RestMakesStraight(f) && (straight == kNone || rank > AceForJoker(h_.rank[straight]))) {
        straight = c;
      }
      if (RestIsFlush(f) && (flush == kNone || rank > AceForJoker(h_.rank[flush]))) flush = c;
    }
    if (straight != kNone && flush != kNone) {
      const int32_t sr = AceForJoker(h_.rank[straight]);
      // The straight is chosen only when its candidate is both higher and above ten. A jack
      // against a nine takes the straight; a ten against a nine keeps the flush.
      return (sr > AceForJoker(h_.rank[flush]) && sr > kTen) ? Front{ace, straight}
                                                             : Front{ace, flush};
    }
    if (straight != kNone) return {ace, straight};
    if (flush != kNone) return {ace, flush};
    // With no card that keeps either hand, the aces stay together and the next two ranks go in
    // front.
    return Pick(b_[1], b_[2]);
  }

  // Among the legal fronts: one that keeps a straight or better behind, then
  // the strongest front, then the strongest five-card hand.
  Front BestLegalFront() const {
    Front best;
    bool bestKeeps = false;
    int32_t br[5], bs[5];
    for (int i = 0; i < kHandSize; ++i) {
      // Starting j after i tries each of the 21 pairs of positions once.
      for (int j = i + 1; j < kHandSize; ++j) {
        HandValue back;
        if (!IsValidSplit(h_, i, j, &back)) continue;
        int32_t r[5], s[5];
        OtherFive(h_, i, j, r, s);
        const bool keeps = back.type >= kStraight;
        // The first legal split is taken as it is, and one that keeps a straight or better
        // replaces one that doesn't, whatever the fronts. The reverse never happens: both
        // conditions then fail.
        bool better = !best.ok() || (keeps && !bestKeeps);
        if (best.ok() && keeps == bestKeeps) {
          const int front = CompareTwoCardHands(h_.rank[i], h_.rank[j], h_.rank[best.first],
                                                h_.rank[best.second]);
          // br and bs are read only once a best split exists, so they have been filled by then. On
          // a complete tie the earlier positions stay.
          better = front > 0 || (front == 0 && CompareFiveCardHands(r, s, br, bs) > 0);
        }
        if (better) {
          best = {i, j};
          bestKeeps = keeps;
          for (int k = 0; k < 5; ++k) {
            br[k] = r[k];
            bs[k] = s[k];
          }
        }
      }
    }
    return best;
  }

  // A reference, so the hand must outlive this object.
  const SevenCards& h_;
  int joker_ = kNone;
  int32_t b_[kHandSize];  // ranks sorted descending, the joker (1) last
  int32_t a_[kHandSize];  // the same with the joker as an ace
  SevenCardPattern pattern_;
  StraightFlushAnalysis analysis_;
  int32_t pair_[3] = {};  // pair ranks, highest first
  int pairs_ = 0;
  int32_t e_ = 0;  // best single (the joker as an ace)
  int32_t d_ = 0;  // next single
};

}  // namespace

// Builds the rules once and reads both the front and the optional notes from them, so the notes
// describe the analysis that led to the front.
int HouseWay(const SevenCards& banker, HouseWayNotes* notes) {
  const HouseWayRules rules(banker);
  const Front f = rules.Decide();
  if (notes) {
    notes->pattern = rules.pattern();
    PackAnalysis(rules.analysis(), notes->analysis);
  }
  // Positions run from 0 to 6, so each fits one decimal digit: 2 and 5 give 25, while 0 and 3 give
  // 3. The digits follow the order in which the rule picked the cards, not ascending order.
  return f.first * 10 + f.second;
}

}  // namespace pai_gow
