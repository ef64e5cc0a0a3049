/*
 * Decides what one roll of two dice does to each craps stake, moves the point and come points, and
 * judges whether a proposed bet list may be played. A bet index is turned into a kind and a box
 * number by a compile-time table, and one of two resolvers then settles it from the stake, the
 * dice and the state before the roll. Results are whole cents or negative codes, which the booking
 * adds up later. The list check compares the new stakes with tableStake and the previous dice, so
 * both must still describe the last roll when it runs.
 */
#include "games/craps/craps_rules.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace craps {
namespace {

// Entries stand in BetIndex order. A name missing at the end would still compile and leave a null
// pointer, because the array size is fixed at kBetCount.
constexpr const char* kBetNames[kBetCount] = {
    // clang-format off
    "Passline ", "Passline Odds ", "Don't Pass ", "Don't Pass Odds ", "Come Bet ",
    "Come Point 4 ", "Come Point 5 ", "Come Point 6 ", "Come Point 8 ", "Come Point 9 ",
    "Come Point 10 ",
    "Come Point 4 Odds ", "Come Point 5 Odds ", "Come Point 6 Odds ", "Come Point 8 Odds ",
    "Come Point 9 Odds ", "Come Point 10 Odds ",
    "Don't Come Bet ",
    "Don't Come Point 4 ", "Don't Come Point 5 ", "Don't Come Point 6 ", "Don't Come Point 8 ",
    "Don't Come Point 9 ", "Don't Come Point 10 ",
    "Don't Come Point 4 Odds ", "Don't Come Point 5 Odds ", "Don't Come Point 6 Odds ",
    "Don't Come Point 8 Odds ", "Don't Come Point 9 Odds ", "Don't Come Point 10 Odds ",
    "Big 6 ", "Big 8 ", "Field ",
    "Place Win 4 ", "Place Win 5 ", "Place Win 6 ", "Place Win 8 ", "Place Win 9 ",
    "Place Win 10 ",
    "Place Loose 4 ", "Place Loose 5 ", "Place Loose 6 ", "Place Loose 8 ", "Place Loose 9 ",
    "Place Loose 10 ",
    "Buy Bet 4 ", "Buy Bet 5 ", "Buy Bet 6 ", "Buy Bet 8 ", "Buy Bet 9 ", "Buy Bet 10 ",
    "Lay Bet 4 ", "Lay Bet 5 ", "Lay Bet 6 ", "Lay Bet 8 ", "Lay Bet 9 ", "Lay Bet 10 ",
    "Any 7 ", "Hardway 6 ", "Hardway 8 ", "Hardway 10 ", "Hardway 4 ",
    "Horn 2 ", "Horn 12 ", "Horn 3 ", "Horn 11 ", "Any Craps ",
    // clang-format on
};

// Follows the index order kHardway6 to kHardway4, which is 6, 8, 10, 4 and not the rising order of
// kBoxNumbers.
constexpr int kHardwayNumbers[4] = {6, 8, 10, 4};

bool IsBoxNumber(int n) { return n == 4 || n == 5 || n == 6 || n == 8 || n == 9 || n == 10; }

// Exact s * num / den truncated to a multiple of ten cents (the cut to tenths).
Cents Cut(Cents s, Cents num, Cents den) { return s * num / (den * 10) * 10; }

// Pass odds of N, stake included.
Cents PassOdds(int n, Cents s) {
  if (n == 4 || n == 10) return 3 * s;
  // The fraction covers stake and winnings together, so the cut applies to the whole sum: 500 on a
  // 5 gives 500 * 5 / 20 = 125, times 10 = 1250.
  if (n == 5 || n == 9) return Cut(s, 5, 2);
  return Cut(s, 11, 5);
}
// Winnings of odds against N.
Cents DontOddsWin(int n, Cents s) {
  if (n == 4 || n == 10) return Cut(s, 1, 2);
  if (n == 5 || n == 9) return Cut(s, 2, 3);
  return Cut(s, 5, 6);
}
// Place win of N, stake included.
Cents PlaceWin(int n, Cents s) {
  if (n == 4 || n == 10) return Cut(s, 14, 5);
  if (n == 5 || n == 9) return Cut(s, 12, 5);
  // Here the stake stays outside the cut, so its odd cents survive: 505 on a 6 pays 505 + 580 =
  // 1085, while the same stake on a 4 is cut as a whole to 1410.
  return s + Cut(s, 7, 6);
}
Cents PlaceLooseWin(int n, Cents s) {
  if (n == 4 || n == 10) return Cut(s, 5, 11);
  if (n == 5 || n == 9) return Cut(s, 5, 8);
  return Cut(s, 4, 5);
}
// True-odds winnings cut to tenths plus the stake less 5 %. The 5 % is taken in
// whole cents, rounding the returned part down.
Cents BuyPayout(int n, Cents s) {
  // With 701 on a 5, back is 665 (665.95 rounded down) and the winnings are 1051 cut to 1050, so
  // 1715 is paid.
  Cents back = s * 95 / 100;
  if (n == 4 || n == 10) return Cut(s, 2, 1) + back;
  if (n == 5 || n == 9) return Cut(s, 3, 2) + back;
  return Cut(s, 6, 5) + back;
}
// Lay winnings: true odds less 5 %, cut to tenths.
Cents LayWin(int n, Cents s) {
  // Each fraction is the true odds times 19/20, held as one ratio so that there is a single cut:
  // 1/2 becomes 19/40. A stake of 1000 on an 8 wins 19000 / 240 = 79, times 10 = 790.
  if (n == 4 || n == 10) return Cut(s, 19, 40);
  if (n == 5 || n == 9) return Cut(s, 19, 30);
  return Cut(s, 19, 24);
}

// Paid when won, lost when lost, else stays.
Cents Decide(bool won, Cents paid, bool lost) {
  // A win outranks a loss when both flags are set. The hardways rely on this, since a hard 6 also
  // meets their "sum equals the number" losing condition.
  const Cents undecided = lost ? kResultLost : kResultStays;
  return won ? paid : undecided;
}

}  // namespace

const char* BetName(int index) {
  if (index < 0 || index >= kBetCount) return nullptr;
  return kBetNames[index];
}

namespace {

// How each index is decided, and the number it is bound to (0 when none).
enum class Kind : std::uint8_t {
  // clang-format off
  kPassline, kPasslineOdds, kDontPass, kDontPassOdds, kCome, kComePoint, kComeOdds,
  // ResolveInRange sends kinds up to and including kDontComeOdds to ResolveLineBet and later ones
  // to ResolveTableBet, so a new kind has to be placed on the matching side of that name.
  kDontCome, kDontComePoint, kDontComeOdds, kBig6, kBig8, kField, kPlaceWin, kPlaceLoose,
  kBuy, kLay, kAny7, kHardway, kHorn2, kHorn12, kHorn3, kHorn11, kAnyCraps,
  // clang-format on
};

// The number also indexes comePoint and dontComePoint, so the come families must carry a real box
// number here.
struct BetKind {
  Kind kind;
  std::uint8_t number;
};

// The tests run in rising index order, and each "less than" relies on the lines above having taken
// the lower indices. Index 13 fails i < 11, passes i < 17 and becomes come odds on box(2), the 6.
// Reordering BetIndex means reordering this chain.
constexpr BetKind MakeBetKind(int i) {
  auto box = [](int k) { return static_cast<std::uint8_t>(kBoxNumbers[k]); };
  if (i == kPassline) return {Kind::kPassline, 0};
  if (i == kPasslineOdds) return {Kind::kPasslineOdds, 0};
  if (i == kDontPass) return {Kind::kDontPass, 0};
  if (i == kDontPassOdds) return {Kind::kDontPassOdds, 0};
  if (i == kComeBet) return {Kind::kCome, 0};
  if (i < kComePointOdds4) return {Kind::kComePoint, box(i - kComePoint4)};
  if (i < kDontComeBet) return {Kind::kComeOdds, box(i - kComePointOdds4)};
  if (i == kDontComeBet) return {Kind::kDontCome, 0};
  if (i < kDontComePointOdds4) return {Kind::kDontComePoint, box(i - kDontComePoint4)};
  if (i < kBig6) return {Kind::kDontComeOdds, box(i - kDontComePointOdds4)};
  if (i == kBig6) return {Kind::kBig6, 6};
  if (i == kBig8) return {Kind::kBig8, 8};
  if (i == kField) return {Kind::kField, 0};
  if (i < kPlaceLoose4) return {Kind::kPlaceWin, box(i - kPlaceWin4)};
  if (i < kBuyBet4) return {Kind::kPlaceLoose, box(i - kPlaceLoose4)};
  if (i < kLayBet4) return {Kind::kBuy, box(i - kBuyBet4)};
  if (i < kAny7) return {Kind::kLay, box(i - kLayBet4)};
  if (i == kAny7) return {Kind::kAny7, 0};
  if (i <= kHardway4) {
    return {Kind::kHardway, static_cast<std::uint8_t>(kHardwayNumbers[i - kHardway6])};
  }
  if (i == kHorn2) return {Kind::kHorn2, 0};
  if (i == kHorn12) return {Kind::kHorn12, 0};
  if (i == kHorn3) return {Kind::kHorn3, 0};
  if (i == kHorn11) return {Kind::kHorn11, 0};
  return {Kind::kAnyCraps, 0};
}

// Filled during compilation, so an offset outside kBoxNumbers stops the build instead of reading
// past the array.
struct BetKindTable {
  BetKind at[kBetCount];
  constexpr BetKindTable() : at() {
    for (int i = 0; i < kBetCount; ++i) at[i] = MakeBetKind(i);
  }
};
constexpr BetKindTable kBetKinds;

}  // namespace

namespace {

// A roll as the bets read it.
struct Roll {
  // ResolveInRange fills this struct by position, so the order of the fields matters.
  int d1, d2;
  int d;         // their sum
  bool pointOn;  // a point was set before this roll; otherwise a come-out roll
  bool seven;
};

// The line bets: pass, don't pass, come, don't come and their odds.
Cents ResolveLineBet(const CrapsTable& t, BetKind bet, Cents s, const Roll& r) {
  // The table is read as it stood before the roll: t.point is the point the dice were thrown
  // against, not one they set.
  const int d = r.d, n = bet.number;
  const bool pointOn = r.pointOn, comeOut = !r.pointOn, seven = r.seven;
  switch (bet.kind) {
    case Kind::kPassline:
      return Decide((comeOut && (d == 7 || d == 11)) || (pointOn && d == t.point), 2 * s,
                    (comeOut && (d == 2 || d == 3 || d == 12)) || (pointOn && seven));
    case Kind::kPasslineOdds: {
      // Without a Passline stake the odds stay when the point is made, yet a seven still takes
      // them.
      const bool won = pointOn && d == t.point && t.stake[kPassline] != 0;
      return Decide(won, won ? PassOdds(t.point, s) : 0, pointOn && seven);
    }
    case Kind::kDontPass:
      // A come-out 2 is in neither list, so the bet stays on the table.
      return Decide((comeOut && (d == 3 || d == 12)) || (pointOn && seven), 2 * s,
                    (pointOn && d == t.point) || (comeOut && (d == 7 || d == 11)));
    case Kind::kDontPassOdds: {
      const bool won = pointOn && seven && t.stake[kDontPass] != 0;
      return Decide(won, won ? s + DontOddsWin(t.point, s) : 0, pointOn && d == t.point);
    }
    case Kind::kCome:
      // A box number leaves the Come Bet undecided here. MoveTableState then marks that number,
      // and the next bet list has to carry the stake on its Come Point spot.
      return Decide(pointOn && (d == 7 || d == 11), 2 * s,
                    pointOn && (d == 2 || d == 3 || d == 12));
    case Kind::kComePoint: {
      const bool on = t.comePoint[n] == 1;
      return Decide(d == n && on, 2 * s, seven && on);
    }
    case Kind::kComeOdds: {
      // Come odds always work while a point is on; on a come-out roll they need the flag. When
      // they are off, a 7 or their own number hands the stake back: 1000 on the 9 returns code -3
      // on a come-out 7, but with the flag set it is lost on the 7 and pays 2500 on the 9.
      const bool on = t.comePoint[n] == 1;
      const bool working = pointOn || t.workingComeOdds == 1;
      if (d == n && on && working) return PassOdds(n, s);
      if (seven && on && working) return kResultLost;
      if ((seven || d == n) && on && comeOut && t.workingComeOdds == 0) return kResultReturned;
      return kResultStays;
    }
    case Kind::kDontCome:
      return Decide(pointOn && (d == 3 || d == 12), 2 * s, pointOn && (d == 7 || d == 11));
    case Kind::kDontComePoint: {
      const bool on = t.dontComePoint[n] == 1;
      return Decide(seven && on, 2 * s, d == n && on);
    }
    case Kind::kDontComeOdds: {
      // There is no working flag for this side, so the odds are decided on come-out rolls too. 600
      // against the 6 wins 500 and returns 1100 on a seven.
      const bool on = t.dontComePoint[n] == 1;
      return Decide(seven && on, s + DontOddsWin(n, s), d == n && on);
    }
    default: return kResultNone;
  }
}

// The box bets (big 6 and 8, place, buy, lay, hardways) and the one-roll
// bets (field, any 7, horn, any craps).
Cents ResolveTableBet(const CrapsTable& t, BetKind bet, Cents s, const Roll& r) {
  const int d1 = r.d1, d2 = r.d2, d = r.d, n = bet.number;
  const bool pointOn = r.pointOn, seven = r.seven;
  switch (bet.kind) {
    case Kind::kBig6:
    case Kind::kBig8: return Decide(d == n, 2 * s, seven);
    case Kind::kField:
      // The multiples include the stake, so 3 * s is two to one. The sums 5, 6, 7 and 8 fall
      // through to the loss.
      if (d == 2 || d == 12) return 3 * s;
      if (d == 3 || d == 4 || d == 9 || d == 10 || d == 11) return 2 * s;
      return kResultLost;
    case Kind::kPlaceWin: {
      // On a come-out roll with the flag off, neither the number nor a seven decides the bet, and
      // it stays.
      const bool working = pointOn || t.workingPlace == 1;
      return Decide(d == n && working, PlaceWin(n, s), seven && working);
    }
    case Kind::kPlaceLoose: return Decide(seven, s + PlaceLooseWin(n, s), d == n);
    case Kind::kBuy: {
      const bool working = pointOn || t.workingBuy == 1;
      return Decide(d == n && working, BuyPayout(n, s), seven && working);
    }
    case Kind::kLay: return Decide(seven, s + LayWin(n, s), d == n);
    case Kind::kAny7: return seven ? 5 * s : kResultLost;
    case Kind::kHardway: {
      const bool working = pointOn || t.workingHardways == 1;
      // For the hard 8, 4 and 4 win ten times the stake, while 5 and 3 lose like a seven. If the
      // bet is not working, all of these leave it standing.
      const bool hard = d1 == d2 && 2 * d1 == n;
      return Decide(hard && working, (n == 6 || n == 8) ? 10 * s : 8 * s,
                    (seven || d == n) && working);
    }
    case Kind::kHorn2: return (d1 == 1 && d2 == 1) ? 31 * s : kResultLost;
    case Kind::kHorn12: return (d1 == 6 && d2 == 6) ? 31 * s : kResultLost;
    case Kind::kHorn3: return d == 3 ? 16 * s : kResultLost;
    case Kind::kHorn11: return d == 11 ? 16 * s : kResultLost;
    // The cut shows only on stakes that are not round: 101 * 8 = 808 pays 800.
    case Kind::kAnyCraps: return (d == 2 || d == 3 || d == 12) ? Cut(s, 8, 1) : kResultLost;
    default: return kResultNone;
  }
}

// ResolveBet for an index known to be in 0..66.
Cents ResolveInRange(const CrapsTable& t, int index, int d1, int d2) {
  const Cents s = t.stake[index];
  // An empty spot must give kResultNone and not a loss, because ValidateTable pairs a nonzero
  // result with a nonzero tableStake.
  if (s == 0) return kResultNone;
  const Roll roll = {d1, d2, d1 + d2, t.comeOut == 0, d1 + d2 == 7};
  const BetKind bet = kBetKinds.at[index];
  return bet.kind <= Kind::kDontComeOdds ? ResolveLineBet(t, bet, s, roll)
                                         : ResolveTableBet(t, bet, s, roll);
}

}  // namespace

Cents ResolveBet(const CrapsTable& t, int index, int d1, int d2) {
  if (index < 0 || index >= kBetCount) return kResultNone;
  return ResolveInRange(t, index, d1, d2);
}

namespace {
// Both flags are overwritten, not just set. The old come point on n has been settled by this roll,
// so its mark goes unless a new come bet moves onto the number.
void ComeUpdate(CrapsTable& t, int n) {
  t.comePoint[n] = t.stake[kComeBet] != 0 ? 1 : 0;
  t.dontComePoint[n] = t.stake[kDontComeBet] != 0 ? 1 : 0;
}
}  // namespace

void MoveTableState(CrapsTable& t, int d) {
  // The sums that cannot set a point, which is why 7 and 11 are among them.
  const bool craps = d == 2 || d == 3 || d == 7 || d == 11 || d == 12;
  if (!craps && t.comeOut == 1) {
    // Setting a point leaves the come flags alone: a come point on 6 that a come-out 6 has just
    // paid keeps its mark.
    t.point = d;
    t.comeOut = 0;
  } else if (d == t.point && t.comeOut == 0) {
    t.point = 0;
    t.comeOut = 1;
    ComeUpdate(t, d);
  } else if (t.comeOut == 0 && IsBoxNumber(d)) {
    ComeUpdate(t, d);
  }
  // Runs after the chain above and in either phase, so a come-out seven also clears the come
  // points.
  if (d == 7) {
    t.point = 0;
    t.comeOut = 1;
    for (int n = 0; n < 13; ++n) t.comePoint[n] = t.dontComePoint[n] = 0;
  }
}

// All results are worked out before the state moves, since they depend on the old point and flags.
// The stakes are copied but not cleared, and die1 and die2 are not carried into the previous pair
// that the bet check reads.
void ResolveRoll(CrapsTable& t) {
  for (int i = 0; i < kBetCount; ++i) {
    t.result[i] = ResolveInRange(t, i, t.die1, t.die2);
    t.tableStake[i] = t.stake[i];
  }
  // ValidateTable refuses a record with anything in these spare slots.
  for (int i = kBetCount; i < kBetSlots; ++i) t.result[i] = t.tableStake[i] = 0;
  MoveTableState(t, t.die1 + t.die2);
}

CrapsBooking BookingOf(const CrapsTable& t) {
  CrapsBooking b;
  for (int i = 0; i < kBetCount; ++i) {
    const Cents r = t.result[i];
    // A positive result already contains the stake, so a won bet's stake is counted on the other
    // side as well. Field 500 paying 1500 beside a lost 100 gives 1500 - 600 = 900. Bets that stay
    // or are returned add nothing.
    const bool won = r > 0;
    b.winTotal += won ? r : 0;
    b.stakeTotal += (won || r == kResultLost) ? t.tableStake[i] : 0;
  }
  b.net = b.winTotal - b.stakeTotal;
  return b;
}

Cents TotalStake(const CrapsTable& t) {
  Cents total = 0;
  for (int i = 0; i < kBetCount; ++i) total += t.stake[i] > 0 ? t.stake[i] : 0;
  return total;
}

namespace {

// A spot left empty: refused where the last roll left a bet on it (or one
// moving to it) that may not be taken down.
bool EmptySpotAllowed(const CrapsTable& t, int i) {
  const bool pointOn = t.comeOut == 0;
  const int p = t.previousDie1 + t.previousDie2;
  const Cents* last = t.tableStake;
  // The Don't Pass has no such rule and may be taken down while a point is on.
  if (i == kPassline && pointOn && last[kPassline] > 0) return false;
  if (i >= kComePoint4 && i < kComePoint4 + 6) {
    const int n = kBoxNumbers[i - kComePoint4];
    // A Come Bet that met this number has moved here and must appear. A come point that stood here
    // must also reappear, unless the last roll paid it (p == n) or lost it (p == 7).
    if (last[kComeBet] > 0 && p == n) return false;
    if (last[i] > 0 && p != n && p != 7) return false;
  }
  return true;
}

// A Come Point or Don't Come Point stake: the bet that moved there with the
// last roll, or the one that stood there and still stands.
bool ComePointAllowed(const CrapsTable& t, int i, Cents s) {
  const int p = t.previousDie1 + t.previousDie2;
  const Cents* last = t.tableStake;
  const bool comePoint = i >= kComePoint4 && i < kComePoint4 + 6;
  const int n = kBoxNumbers[i - (comePoint ? kComePoint4 : kDontComePoint4)];
  const Cents c = last[comePoint ? kComeBet : kDontComeBet];
  const Cents tlast = last[i];
  // The stake does not match a moved Come Bet, so it can only be the bet that stood here,
  // unchanged and not decided by the last roll.
  if (c <= 0 || s != c) return s == tlast && p != 7 && p != n;
  // The stake matches both the old bet and the come bet. On p == n the new one has replaced the
  // paid one, and on other sums the old one still stands; only a seven removes both.
  if (s == tlast) return p != 7;
  return p == n;
}

// The limit of a proposition that has its own; null for any other bet.
const double* PropositionLimit(const CrapsLimits& lim, int i) {
  if (i == kHardway6 || i == kHardway8) return &lim.sixOrEight;
  if (i == kHardway10 || i == kHardway4) return &lim.fourOrTen;
  if (i == kHorn2 || i == kHorn12) return &lim.twoOrTwelve;
  if (i == kHorn3 || i == kHorn11) return &lim.threeOrEleven;
  if (i == kAnyCraps) return &lim.anyCraps;
  return nullptr;
}

// A stake above zero on spot i: within the bet's limits, and allowed by
// what the last roll left on the table.
bool StakeAllowed(const CrapsTable& t, int i, Cents s) {
  const CrapsLimits& lim = t.limits;
  const bool pointOn = t.comeOut == 0;
  const Cents* last = t.tableStake;
  const Cents minBet = CentsFromDollars(lim.minBet);
  const Cents minProp = CentsFromDollars(lim.minBetProp);
  const Cents maxBet = CentsFromDollars(lim.maxBet);
  // maxOdds may be a fraction, so the comparison is made in double. With a multiple of 3, a base
  // of 500 allows 1500 and refuses 1501.
  auto withinOdds = [&lim](Cents odds, Cents base) {
    return static_cast<double>(odds) <= static_cast<double>(base) * lim.maxOdds;
  };
  if (s < (i < kFirstProposition ? minBet : minProp) || s > maxBet) return false;

  // As s is above zero here, this also refuses a new Passline bet made after the point is set.
  if (i == kPassline && pointOn && s != last[kPassline]) return false;
  if (i == kDontPass && pointOn && (last[kDontPass] <= 0 || s > last[kDontPass])) return false;
  if (i == kPasslineOdds || i == kDontPassOdds) {
    // Each line bet sits one index before its odds. The base comes from the new list, so lowering
    // a Don't Pass lowers its permitted odds too.
    const Cents base = t.stake[i - 1];
    if (!pointOn || base <= 0 || !withinOdds(s, base)) return false;
  }
  if ((i == kComeBet || i == kDontComeBet) && !pointOn) return false;
  if ((i >= kComePoint4 && i < kComePoint4 + 6) ||
      (i >= kDontComePoint4 && i < kDontComePoint4 + 6)) {
    if (!ComePointAllowed(t, i, s)) return false;
  }
  if ((i >= kComePointOdds4 && i < kComePointOdds4 + 6) ||
      (i >= kDontComePointOdds4 && i < kDontComePointOdds4 + 6)) {
    // Each odds family starts six indices after its point family, so index 13 finds its base at 7,
    // both on the 6.
    const Cents base = t.stake[i - 6];
    if (base <= 0 || !withinOdds(s, base)) return false;
  }
  const double* propMax = PropositionLimit(lim, i);
  return propMax == nullptr || s <= CentsFromDollars(*propMax);
}

}  // namespace

int CheckCrapsBets(const CrapsTable& t, Cents balanceCents) {
  Cents runningDollars = 0;  // whole dollars, truncated after each addition, in cents
  for (int i = 0; i < kBetCount; ++i) {
    const Cents s = t.stake[i];
    // The upper bound comes before any arithmetic, which keeps the running sum and the limit
    // checks within small numbers.
    if (s < 0 || s > kMaxAmountCents) return 0;
    if (s == 0) {
      if (!EmptySpotAllowed(t, i)) return 0;
      continue;
    }
    if (!StakeAllowed(t, i, s)) return 0;
    // Five bets of 10050 run 10000, 20000 and so on to 50000, so they pass a table limit of 500
    // dollars. The balance check below uses the exact 50250.
    runningDollars = (runningDollars + s) / 100 * 100;
  }
  if (runningDollars > CentsFromDollars(t.limits.maxTable)) return 0;
  if (TotalStake(t) > balanceCents) return 0;
  return 1;
}

std::string FormatResult(Cents result) {
  // Four zeros extend the two decimals to the six that "%f" prints. Codes and zero take the other
  // path because they are not cents and must not be divided by 100.
  if (result > 0) return FormatCents2(result) + "0000";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%lld.000000", static_cast<long long>(result));
  return buf;
}

float RecordFloatFromCents(Cents cents) {
  if (cents < 0) return static_cast<float>(cents);  // a result code
  return static_cast<float>(static_cast<double>(cents) / 100.0);
}

bool CentsFromRecordFloat(float value, bool allowCodes, Cents* out) {
  // Exact comparison works because these small whole numbers have exact float forms. Other
  // negative values go on to ReadSavedMoney, which is asked for non-negative amounts.
  if (allowCodes && (value == -1.0f || value == -2.0f || value == -3.0f)) {
    *out = static_cast<Cents>(value);
    return true;
  }
  return ReadSavedMoney(value, SavedMoneyType::kFloat32, MoneySign::kNonNegative, kMaxAmountCents,
                        out);
}

bool ValidateTable(const CrapsTable& t) {
  auto flag = [](int v) { return v == 0 || v == 1; };
  if (!flag(t.comeOut) || !flag(t.workingBuy) || !flag(t.workingPlace) ||
      !flag(t.workingComeOdds) || !flag(t.workingHardways)) {
    return false;
  }
  // On a come-out roll the point must be 0; otherwise it must be a box number, as ResolveLineBet
  // takes it for the number to hit.
  if (t.comeOut == 1 ? t.point != 0 : !IsBoxNumber(t.point)) return false;
  for (int n = 0; n < 13; ++n) {
    if (!flag(t.comePoint[n]) || !flag(t.dontComePoint[n])) return false;
    if (!IsBoxNumber(n) && (t.comePoint[n] != 0 || t.dontComePoint[n] != 0)) return false;
  }
  auto diePair = [](int a, int b) {
    // A pair is either wholly unset (0, 0) or two real dice; a half-filled pair such as 3, 0 is
    // refused.
    return (a == 0 && b == 0) || (a >= 1 && a <= 6 && b >= 1 && b <= 6);
  };
  if (!diePair(t.die1, t.die2) || !diePair(t.previousDie1, t.previousDie2)) return false;
  for (int i = 0; i < kBetSlots; ++i) {
    const bool used = i < kBetCount;
    if (t.stake[i] < 0 || t.stake[i] > kMaxAmountCents || (!used && t.stake[i] != 0)) return false;
    if (t.tableStake[i] < 0 || t.tableStake[i] > kMaxAmountCents ||
        (!used && t.tableStake[i] != 0)) {
      return false;
    }
    const Cents r = t.result[i];
    // The largest payout in ResolveTableBet is 31 times the stake, so a bound of 64 times the
    // maximum amount leaves room for it.
    if (r < kResultReturned || r > 64 * kMaxAmountCents) return false;
    // A result and a last-roll stake must both be there or both be absent, as ResolveRoll writes
    // them together.
    if ((r != kResultNone) != (t.tableStake[i] != 0)) return false;
  }
  const double limits[] = {t.limits.minBet,        t.limits.maxBet,      t.limits.minBetProp,
                           t.limits.maxTable,      t.limits.maxOdds,     t.limits.anyCraps,
                           t.limits.threeOrEleven, t.limits.twoOrTwelve, t.limits.fourOrTen,
                           t.limits.sixOrEight};
  for (double v : limits) {
    // The finite test is needed because a NaN would pass both comparisons.
    if (!std::isfinite(v) || v < 0 || v > 1e12) return false;
  }
  return true;
}

}  // namespace craps
