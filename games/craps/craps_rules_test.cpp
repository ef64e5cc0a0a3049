#include "games/craps/craps_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace craps {
namespace {

// One rule row: a bet with a stake, the phases it is tried in, and what every
// roll does to it. Outcome lists are blank-separated tokens:
//   wins:    "SUM=CENTS" (any dice of that sum), "hN=CENTS" (only both dice N/2),
//            "pt=CENTS" (the sum equal to the point)
//   loses / returns: "SUM", "pt", or "*" (every roll not already won)
// Every roll matched by none of them must stay (-1).
struct Row {
  int bet;
  Cents stake;
  const char* phases;  // "C" come-out, "P" every point, or "P4 P6 ..."
  const char* wins;
  const char* loses;
  const char* returns = "";
  int extraBet = -1;     // a second stake on the table (e.g. the line bet under odds)
  int comeFlag = 0;      // comePoint[comeFlag] = 1
  int dontComeFlag = 0;  // dontComePoint[dontComeFlag] = 1
  int working = 0;       // all four working flags
};

const Row kRows[] = {
    {0, 1000, "C", "7=2000 11=2000", "2 3 12"},
    {0, 1000, "P", "pt=2000", "7"},
    {1, 500, "C", "", "", "", 0},
    {1, 500, "P4 P10", "pt=1500", "7", "", 0},
    {1, 500, "P5 P9", "pt=1250", "7", "", 0},
    {1, 500, "P6 P8", "pt=1100", "7", "", 0},
    {1, 500, "P6", "", "7"},  // no Passline: stays when made, lost on 7
    {2, 1000, "C", "3=2000 12=2000", "7 11"},
    {2, 1000, "P", "7=2000", "pt"},
    {3, 600, "C", "", "", "", 2},
    {3, 600, "P4 P10", "7=900", "pt", "", 2},
    {3, 600, "P5 P9", "7=1000", "pt", "", 2},
    {3, 600, "P6 P8", "7=1100", "pt", "", 2},
    {3, 600, "P4", "", "pt"},  // no Don't Pass: stays on 7
    {4, 1000, "C", "", ""},
    {4, 1000, "P", "7=2000 11=2000", "2 3 12"},
    {5, 1000, "C P", "4=2000", "7", "", -1, 4},
    {6, 1000, "C P", "5=2000", "7", "", -1, 5},
    {7, 1000, "C P", "6=2000", "7", "", -1, 6},
    {8, 1000, "C P", "8=2000", "7", "", -1, 8},
    {9, 1000, "C P", "9=2000", "7", "", -1, 9},
    {10, 1000, "C P", "10=2000", "7", "", -1, 10},
    {7, 1000, "C P", "", ""},  // no come point on 6
    {11, 1000, "P", "4=3000", "7", "", -1, 4},
    {12, 1000, "P", "5=2500", "7", "", -1, 5},
    {13, 1000, "P", "6=2200", "7", "", -1, 6},
    {14, 1000, "P", "8=2200", "7", "", -1, 8},
    {15, 1000, "P", "9=2500", "7", "", -1, 9},
    {16, 1000, "P", "10=3000", "7", "", -1, 10},
    {15, 1000, "C", "", "", "7 9", -1, 9},
    {15, 1000, "C", "9=2500", "7", "", -1, 9, 0, 1},
    {17, 1000, "C", "", ""},
    {17, 1000, "P", "3=2000 12=2000", "7 11"},
    {18, 1000, "C P", "7=2000", "4", "", -1, 0, 4},
    {19, 1000, "C P", "7=2000", "5", "", -1, 0, 5},
    {20, 1000, "C P", "7=2000", "6", "", -1, 0, 6},
    {21, 1000, "C P", "7=2000", "8", "", -1, 0, 8},
    {22, 1000, "C P", "7=2000", "9", "", -1, 0, 9},
    {23, 1000, "C P", "7=2000", "10", "", -1, 0, 10},
    {23, 1000, "C P", "", ""},
    {24, 600, "C P", "7=900", "4", "", -1, 0, 4},
    {25, 600, "C P", "7=1000", "5", "", -1, 0, 5},
    {26, 600, "C P", "7=1100", "6", "", -1, 0, 6},
    {27, 600, "C P", "7=1100", "8", "", -1, 0, 8},
    {28, 600, "C P", "7=1000", "9", "", -1, 0, 9},
    {29, 600, "C P", "7=900", "10", "", -1, 0, 10},
    {30, 1000, "C P", "6=2000", "7"},
    {31, 1000, "C P", "8=2000", "7"},
    {32, 1000, "C P", "2=3000 12=3000 3=2000 4=2000 9=2000 10=2000 11=2000", "5 6 7 8"},
    // Place Win: 9:5, 7:5, 7:6. $3 on 4 pays exactly 8.40; $45 on 10 126.00; $9 on 5 21.60.
    {33, 300, "P", "4=840", "7"},
    {33, 300, "C", "", ""},
    {33, 300, "C", "4=840", "7", "", -1, 0, 0, 1},
    {34, 900, "P", "5=2160", "7"},
    {34, 500, "P", "5=1200", "7"},
    {35, 600, "P", "6=1300", "7"},
    {36, 500, "P", "8=1080", "7"},
    {37, 1000, "P", "9=2400", "7"},
    {38, 4500, "P", "10=12600", "7"},
    {39, 1100, "C P", "7=1600", "4"},
    {40, 800, "C P", "7=1300", "5"},
    {41, 500, "C P", "7=900", "6"},
    {42, 1000, "C P", "7=1800", "8"},
    {43, 1000, "C P", "7=1620", "9"},
    {44, 1000, "C P", "7=1450", "10"},
    // Buy: true odds cut to tenths plus 95 % of the stake in whole cents.
    {45, 500, "P", "4=1475", "7"},
    {45, 500, "C", "", ""},
    {45, 500, "C", "4=1475", "7", "", -1, 0, 0, 1},
    {46, 1000, "P", "5=2450", "7"},
    {46, 701, "P", "5=1715", "7"},
    {47, 500, "P", "6=1075", "7"},
    {48, 1000, "P", "8=2150", "7"},
    {49, 1000, "P", "9=2450", "7"},
    {50, 1000, "P", "10=2950", "7"},
    // Lay: winnings true odds less 5 %, cut to tenths.
    {51, 2000, "C P", "7=2950", "4"},
    {51, 1200, "C P", "7=1770", "4"},
    {52, 900, "C P", "7=1470", "5"},
    {53, 2400, "C P", "7=4300", "6"},
    {54, 1000, "C P", "7=1790", "8"},
    {55, 900, "C P", "7=1470", "9"},
    {56, 1000, "C P", "7=1470", "10"},
    {57, 1000, "C P", "7=5000", "*"},
    {58, 1000, "P", "h6=10000", "7 6"},
    {59, 1000, "P", "h8=10000", "7 8"},
    {60, 1000, "P", "h10=8000", "7 10"},
    {61, 1000, "P", "h4=8000", "7 4"},
    {59, 1000, "C", "", ""},
    {59, 1000, "C", "h8=10000", "7 8", "", -1, 0, 0, 1},
    {62, 1000, "C P", "2=31000", "*"},
    {63, 1000, "C P", "12=31000", "*"},
    {64, 1000, "C P", "3=16000", "*"},
    {65, 1000, "C P", "11=16000", "*"},
    {66, 1000, "C P", "2=8000 3=8000 12=8000", "*"},
    {66, 105, "C P", "2=840 3=840 12=840", "*"},
    {66, 101, "C P", "2=800 3=800 12=800", "*"},
};

std::vector<std::string> Tokens(const char* text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

std::vector<int> PointsOf(const char* phases) {
  std::vector<int> points;
  for (const std::string& t : Tokens(phases)) {
    if (t == "C") points.push_back(0);
    else if (t == "P") points.insert(points.end(), {4, 5, 6, 8, 9, 10});
    else points.push_back(std::stoi(t.substr(1)));
  }
  return points;
}

// Does token name this roll? (sum or "pt"; "hN" only for doubles)
bool Names(const std::string& tok, int d1, int d2, int point) {
  const int d = d1 + d2;
  if (tok == "*") return true;
  if (tok == "pt") return d == point;
  if (tok[0] == 'h') return d1 == d2 && d == std::stoi(tok.substr(1));
  return d == std::stoi(tok);
}

Cents Expected(const Row& row, int d1, int d2, int point) {
  for (const std::string& w : Tokens(row.wins)) {
    const size_t eq = w.find('=');
    if (Names(w.substr(0, eq), d1, d2, point)) return std::stoll(w.substr(eq + 1));
  }
  for (const std::string& l : Tokens(row.loses)) {
    if (Names(l, d1, d2, point)) return kResultLost;
  }
  for (const std::string& r : Tokens(row.returns)) {
    if (Names(r, d1, d2, point)) return kResultReturned;
  }
  return kResultStays;
}

TEST(CrapsRulesTest, EveryBetOnEveryRollInEveryPhase) {
  bool seen[kBetCount] = {};
  for (const Row& row : kRows) {
    seen[row.bet] = true;
    for (int point : PointsOf(row.phases)) {
      CrapsTable t;
      t.comeOut = point == 0 ? 1 : 0;
      t.point = point;
      t.stake[row.bet] = row.stake;
      if (row.extraBet >= 0) t.stake[row.extraBet] = 1000;
      t.comePoint[row.comeFlag] = row.comeFlag != 0;
      t.dontComePoint[row.dontComeFlag] = row.dontComeFlag != 0;
      t.workingBuy = t.workingPlace = t.workingComeOdds = t.workingHardways = row.working;
      for (int d1 = 1; d1 <= 6; ++d1) {
        for (int d2 = 1; d2 <= 6; ++d2) {
          EXPECT_EQ(ResolveBet(t, row.bet, d1, d2), Expected(row, d1, d2, point))
              << BetName(row.bet) << "$" << FormatCents2(row.stake) << " point " << point
              << " dice " << d1 << "," << d2 << " working " << row.working;
        }
      }
    }
  }
  for (int i = 0; i < kBetCount; ++i) EXPECT_TRUE(seen[i]) << "no rule row for bet " << i;
}

TEST(CrapsRulesTest, BetNamesKeepTrailingBlankAndOrder) {
  EXPECT_STREQ(BetName(0), "Passline ");
  EXPECT_STREQ(BetName(16), "Come Point 10 Odds ");
  EXPECT_STREQ(BetName(29), "Don't Come Point 10 Odds ");
  EXPECT_STREQ(BetName(39), "Place Loose 4 ");
  EXPECT_STREQ(BetName(58), "Hardway 6 ");
  EXPECT_STREQ(BetName(61), "Hardway 4 ");
  EXPECT_STREQ(BetName(66), "Any Craps ");
  EXPECT_EQ(BetName(-1), nullptr);
  EXPECT_EQ(BetName(67), nullptr);
}

TEST(CrapsRulesTest, ComeOutSixWithComePointOnSix) {
  CrapsTable t;
  t.comePoint[6] = 1;
  t.stake[kComePoint4 + 2] = 1000;
  t.die1 = 2;
  t.die2 = 4;
  ResolveRoll(t);
  EXPECT_EQ(t.result[kComePoint4 + 2], 2000);
  EXPECT_EQ(t.comeOut, 0);
  EXPECT_EQ(t.point, 6);
  EXPECT_EQ(t.comePoint[6], 1);
  EXPECT_EQ(t.tableStake[kComePoint4 + 2], 1000);
}

TEST(CrapsRulesTest, ComeBetMovesOntoNumberAndOldComePointClears) {
  for (bool comeBet : {true, false}) {
    CrapsTable t;
    t.comeOut = 0;
    t.point = 8;
    t.comePoint[5] = 1;
    t.stake[kComePoint4 + 1] = 1000;
    if (comeBet) t.stake[kComeBet] = 1000;
    t.die1 = 1;
    t.die2 = 4;
    ResolveRoll(t);
    EXPECT_EQ(t.result[kComePoint4 + 1], 2000);
    EXPECT_EQ(t.result[kComeBet], comeBet ? kResultStays : kResultNone);
    EXPECT_EQ(t.comePoint[5], comeBet ? 1 : 0);
    EXPECT_EQ(t.point, 8);
    EXPECT_EQ(t.comeOut, 0);
  }
}

TEST(CrapsRulesTest, PointMovesOnMadePointAndSevenOut) {
  // Point made with a don't-come bet: the don't-come point lands on the number.
  CrapsTable t;
  t.comeOut = 0;
  t.point = 9;
  t.stake[kDontComeBet] = 500;
  t.comePoint[4] = 1;
  MoveTableState(t, 9);
  EXPECT_EQ(t.comeOut, 1);
  EXPECT_EQ(t.point, 0);
  EXPECT_EQ(t.dontComePoint[9], 1);
  EXPECT_EQ(t.comePoint[9], 0);
  EXPECT_EQ(t.comePoint[4], 1);
  // Come-out craps and 11 leave the table alone; a seven clears everything.
  for (int d : {2, 3, 11, 12}) {
    CrapsTable c = t;
    MoveTableState(c, d);
    EXPECT_EQ(c.comeOut, 1);
    EXPECT_EQ(c.point, 0);
    EXPECT_EQ(c.comePoint[4], 1);
  }
  CrapsTable s = t;
  s.comeOut = 0;
  s.point = 4;
  MoveTableState(s, 7);
  EXPECT_EQ(s.comeOut, 1);
  EXPECT_EQ(s.point, 0);
  for (int n = 0; n < 13; ++n) EXPECT_EQ(s.comePoint[n] + s.dontComePoint[n], 0);
  // A 2 while the point is on touches no come point.
  CrapsTable two;
  two.comeOut = 0;
  two.point = 5;
  two.stake[kComeBet] = 500;
  MoveTableState(two, 2);
  EXPECT_EQ(two.point, 5);
  for (int n = 0; n < 13; ++n) EXPECT_EQ(two.comePoint[n], 0);
}

TEST(CrapsRulesTest, BookingIsNetOfWinsAndLosses) {
  CrapsTable t;
  t.stake[kField] = 500;
  t.stake[kDontPass] = 500;  // a come-out 2 leaves it standing
  t.stake[kHorn12] = 100;
  t.die1 = 1;
  t.die2 = 1;
  ResolveRoll(t);
  CrapsBooking b = BookingOf(t);
  EXPECT_EQ(b.winTotal, 1500);
  EXPECT_EQ(b.stakeTotal, 600);
  EXPECT_EQ(b.net, 900);
  EXPECT_EQ(t.result[kDontPass], kResultStays);

  CrapsTable seven;
  seven.stake[kField] = 500;
  seven.die1 = 3;
  seven.die2 = 4;
  ResolveRoll(seven);
  b = BookingOf(seven);
  EXPECT_EQ(b.winTotal, 0);
  EXPECT_EQ(b.stakeTotal, 500);
  EXPECT_EQ(b.net, -500);

  // Returned come odds book nothing.
  CrapsTable ret;
  ret.comePoint[9] = 1;
  ret.stake[kComePointOdds4 + 4] = 1000;
  ret.die1 = 3;
  ret.die2 = 4;
  ResolveRoll(ret);
  EXPECT_EQ(ret.result[kComePointOdds4 + 4], kResultReturned);
  EXPECT_EQ(BookingOf(ret).net, 0);
}

CrapsTable LimitTable() {
  CrapsTable t;
  t.limits = {5, 500, 1, 500, 3, 20, 15, 17, 20, 25};
  return t;
}

constexpr Cents kRich = 100000000;

TEST(CrapsRulesTest, StakeLimitsAtTheirBoundaries) {
  struct Case {
    int bet;
    Cents stake;
    int ok;
  } cases[] = {
      {kField, 500, 1},      {kField, 499, 0},     {kField, 50000, 1},   {kField, 50001, 0},
      {kAny7, 100, 1},       {kAny7, 99, 0},       {kHorn12, 1700, 1},   {kHorn12, 1701, 0},
      {kHorn2, 1701, 0},     {kHorn3, 1500, 1},    {kHorn11, 1501, 0},   {kHardway4, 2000, 1},
      {kHardway10, 2001, 0}, {kHardway6, 2500, 1}, {kHardway8, 2501, 0}, {kAnyCraps, 2000, 1},
      {kAnyCraps, 2001, 0},  {kPlaceWin4, 300, 0},
  };
  for (const Case& c : cases) {
    CrapsTable t = LimitTable();
    t.stake[c.bet] = c.stake;
    EXPECT_EQ(CheckCrapsBets(t, kRich), c.ok) << BetName(c.bet) << FormatCents2(c.stake);
  }
}

TEST(CrapsRulesTest, TableMaximumTruncatesRunningTotal) {
  CrapsTable t = LimitTable();
  for (int i : {kField, kBig6, kBig8, kPlaceWin4, kPlaceLoose4}) t.stake[i] = 10050;
  EXPECT_EQ(CheckCrapsBets(t, kRich), 1);  // 502.50 counts as 500
  t.stake[kLayBet4] = 100;
  EXPECT_EQ(CheckCrapsBets(t, kRich), 0);
}

TEST(CrapsRulesTest, BalanceMustCoverEveryStake) {
  CrapsTable t = LimitTable();
  t.stake[kField] = 1000;
  t.stake[kAny7] = 250;
  EXPECT_EQ(CheckCrapsBets(t, 1250), 1);
  EXPECT_EQ(CheckCrapsBets(t, 1249), 0);
}

TEST(CrapsRulesTest, LineAndOddsRules) {
  // Come-out: no odds, no come bets.
  for (int bet : {kPasslineOdds, kDontPassOdds, kComeBet, kDontComeBet}) {
    CrapsTable t = LimitTable();
    t.stake[kPassline] = t.stake[kDontPass] = 500;
    t.stake[bet] = 500;
    EXPECT_EQ(CheckCrapsBets(t, kRich), 0) << BetName(bet);
  }
  // Point on: odds up to three times the line bet that is present.
  CrapsTable t = LimitTable();
  t.comeOut = 0;
  t.point = 6;
  t.tableStake[kPassline] = 500;
  t.stake[kPassline] = 500;
  t.stake[kPasslineOdds] = 1500;
  EXPECT_EQ(CheckCrapsBets(t, kRich), 1);
  t.stake[kPasslineOdds] = 1501;
  EXPECT_EQ(CheckCrapsBets(t, kRich), 0);
  t.stake[kPasslineOdds] = 500;
  t.stake[kComeBet] = 500;
  EXPECT_EQ(CheckCrapsBets(t, kRich), 1);
  // The Passline may neither be taken down, raised, lowered nor newly made.
  for (Cents s : {Cents{0}, Cents{600}, Cents{400}}) {
    CrapsTable c = t;
    c.stake[kPassline] = s;
    c.stake[kPasslineOdds] = 0;
    EXPECT_EQ(CheckCrapsBets(c, kRich), 0) << s;
  }
  CrapsTable fresh = t;
  fresh.tableStake[kPassline] = 0;
  fresh.stake[kPasslineOdds] = 0;
  EXPECT_EQ(CheckCrapsBets(fresh, kRich), 0);
  // Don't Pass may be lowered or taken down, not raised.
  CrapsTable dp = LimitTable();
  dp.comeOut = 0;
  dp.point = 4;
  dp.tableStake[kDontPass] = 1000;
  for (auto [s, ok] : {std::pair<Cents, int>{1000, 1}, {500, 1}, {0, 1}, {1001, 0}}) {
    dp.stake[kDontPass] = s;
    EXPECT_EQ(CheckCrapsBets(dp, kRich), ok) << s;
  }
  // Come point odds need their point in the list.
  CrapsTable co = LimitTable();
  co.stake[kComePointOdds4 + 1] = 500;
  EXPECT_EQ(CheckCrapsBets(co, kRich), 0);
}

TEST(CrapsRulesTest, ComePointMustFollowTheMovedComeBet) {
  // Last roll: Come Bet $10 with the point on; P is the sum of that roll.
  struct Case {
    int p;
    Cents comeLast;   // last roll's Come Bet
    Cents pointLast;  // last roll's Come Point 5
    Cents now;        // Come Point 5 in this list
    int ok;
  } cases[] = {
      {5, 1000, 0, 1000, 1},  // moved onto 5
      {5, 1000, 0, 0, 0},     // moved bet missing
      {5, 1000, 0, 1500, 0},  // moved bet changed
      {6, 1000, 0, 1000, 0},  // nothing moved onto 5
      {6, 0, 1000, 1000, 1},  // standing come point stays
      {6, 0, 1000, 0, 0},     // standing come point taken down
      {6, 0, 1000, 2000, 0},  // standing come point changed
      {5, 0, 1000, 1000, 0},  // won on 5: gone unless a new come bet moved
      {5, 0, 1000, 0, 1},
      {7, 0, 1000, 0, 1},  // lost on 7
      {7, 0, 1000, 1000, 0},
      {5, 1000, 1000, 1000, 1},  // paid and replaced by the moved come bet
      {7, 1000, 1000, 1000, 0},
  };
  for (const Case& c : cases) {
    for (int family : {kComePoint4, kDontComePoint4}) {
      CrapsTable t = LimitTable();
      t.comeOut = 0;
      t.point = 8;
      t.previousDie1 = 1;
      t.previousDie2 = c.p - 1;
      t.tableStake[family == kComePoint4 ? kComeBet : kDontComeBet] = c.comeLast;
      t.tableStake[family + 1] = c.pointLast;
      t.stake[family + 1] = c.now;
      const int expected = (family == kDontComePoint4 && c.now == 0) ? 1 : c.ok;
      EXPECT_EQ(CheckCrapsBets(t, kRich), expected)
          << BetName(family + 1) << " P " << c.p << " C " << c.comeLast << " T " << c.pointLast
          << " now " << c.now;
    }
  }
}

TEST(CrapsRulesTest, NegativeStakeRefused) {
  CrapsTable t = LimitTable();
  t.stake[kAny7] = -500;
  EXPECT_EQ(CheckCrapsBets(t, kRich), 0);
}

TEST(CrapsRulesTest, FormatsResults) {
  EXPECT_EQ(FormatResult(1475), "14.750000");
  EXPECT_EQ(FormatResult(kResultStays), "-1.000000");
  EXPECT_EQ(FormatResult(kResultLost), "-2.000000");
  EXPECT_EQ(FormatResult(kResultReturned), "-3.000000");
}

TEST(CrapsRulesTest, RecordFloatsConvertOnlyWholeCents) {
  Cents c = 0;
  EXPECT_TRUE(CentsFromRecordFloat(100.5f, false, &c));
  EXPECT_EQ(c, 10050);
  EXPECT_TRUE(CentsFromRecordFloat(RecordFloatFromCents(665), false, &c));
  EXPECT_EQ(c, 665);
  EXPECT_TRUE(CentsFromRecordFloat(-2.0f, true, &c));
  EXPECT_EQ(c, kResultLost);
  EXPECT_FALSE(CentsFromRecordFloat(-2.0f, false, &c));
  EXPECT_FALSE(CentsFromRecordFloat(0.004f, false, &c));
  EXPECT_FALSE(CentsFromRecordFloat(std::numeric_limits<float>::quiet_NaN(), true, &c));
  EXPECT_FALSE(CentsFromRecordFloat(std::numeric_limits<float>::infinity(), false, &c));
  EXPECT_FALSE(CentsFromRecordFloat(-4.0f, true, &c));
}

TEST(CrapsRulesTest, ValidateTableRefusesInconsistentState) {
  CrapsTable good = LimitTable();
  good.comeOut = 0;
  good.point = 5;
  good.comePoint[6] = 1;
  good.tableStake[kField] = 500;
  good.result[kField] = kResultLost;
  ASSERT_TRUE(ValidateTable(good));
  std::vector<void (*)(CrapsTable&)> breaks = {
      [](CrapsTable& t) { t.comeOut = 2; },
      [](CrapsTable& t) { t.point = 7; },
      [](CrapsTable& t) { t.comeOut = 1; },  // point 5 on a come-out
      [](CrapsTable& t) { t.workingBuy = 3; },
      [](CrapsTable& t) { t.comePoint[7] = 1; },
      [](CrapsTable& t) { t.dontComePoint[6] = 2; },
      [](CrapsTable& t) {
        t.die1 = 7;
        t.die2 = 1;
      },
      [](CrapsTable& t) { t.previousDie1 = 3; },
      [](CrapsTable& t) { t.stake[kAny7] = -1; },
      [](CrapsTable& t) { t.stake[68] = 100; },
      [](CrapsTable& t) { t.result[kField] = -4; },
      [](CrapsTable& t) { t.result[kField] = kResultNone; },
      [](CrapsTable& t) { t.result[kAny7] = kResultLost; },
      [](CrapsTable& t) { t.limits.maxBet = std::nan(""); },
      [](CrapsTable& t) { t.limits.maxTable = -1; },
  };
  for (size_t i = 0; i < breaks.size(); ++i) {
    CrapsTable t = good;
    breaks[i](t);
    EXPECT_FALSE(ValidateTable(t)) << "break " << i;
  }
}

}  // namespace
}  // namespace craps
