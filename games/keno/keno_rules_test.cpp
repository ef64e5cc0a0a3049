// The Keno rules: every line of the pay tables, the counts that pay nothing,
// the draw from the generator and the strict reading of a bet list.
#include "games/keno/keno_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace keno {
namespace {

// Every paying line: spots, hits and the amounts of the $1, $5 and $10 bets.
struct PayLine {
  // A line pays the listed whole-dollar amounts for one round; a spots and hits pair with no line
  // is expected to pay nothing.
  int spots, hits, one, five, ten;
};
// Spelled out by hand so the tests do not compare the table under test with itself. The amounts
// stop at 100000, so the $5 and $10 columns are not always multiples of the first: 7 of 7 pays
// 12500 and 62500, but 100000 where ten times the $1 amount would be 125000.
constexpr PayLine kPayLines[] = {
    // clang-format off
    {3, 3, 50, 250, 500},          {3, 2, 2, 10, 20},
    {4, 4, 100, 500, 1000},        {4, 3, 5, 25, 50},
    {4, 2, 2, 10, 20},             {5, 5, 400, 2000, 4000},
    {5, 4, 20, 100, 200},          {5, 3, 5, 25, 50},
    {6, 6, 2000, 10000, 20000},    {6, 5, 50, 250, 500},
    {6, 4, 10, 50, 100},           {6, 3, 2, 10, 20},
    {7, 7, 12500, 62500, 100000},  {7, 6, 250, 1250, 2500},
    {7, 5, 25, 125, 250},          {7, 4, 5, 25, 50},
    {8, 8, 80000, 100000, 100000}, {8, 7, 1500, 7500, 15000},
    {8, 6, 100, 500, 1000},        {8, 5, 10, 50, 100},
    {9, 9, 90000, 100000, 100000}, {9, 8, 5000, 25000, 50000},
    {9, 7, 500, 2500, 5000},       {9, 6, 50, 250, 500},
    {9, 5, 5, 25, 50},             {10, 10, 100000, 100000, 100000},
    {10, 9, 5000, 25000, 50000},   {10, 8, 1000, 5000, 10000},
    {10, 7, 200, 1000, 2000},      {10, 6, 20, 100, 200},
    {10, 5, 5, 25, 50},
    // clang-format on
};

// A linear search that returns a pointer into the constant table, valid for the whole run. Null
// means that the pair pays nothing, and both tests that call it rely on that.
const PayLine* LineOf(int spots, int hits) {
  for (const PayLine& line : kPayLines) {
    if (line.spots == spots && line.hits == hits) return &line;
  }
  return nullptr;
}

// For every count of marks and every hit count: the listed amount, or 0.
TEST(KenoRulesTest, PayoutOfEveryMarkAndHitCount) {
  // Starting at 0 takes in the counts below the minimum of 3 spots, which have no line and so must
  // pay 0 on each bet.
  for (int spots = 0; spots <= kKenoMaxSpots; ++spots) {
    for (int hits = 0; hits <= spots; ++hits) {
      SCOPED_TRACE(testing::Message() << spots << " spots, " << hits << " hits");
      const PayLine* line = LineOf(spots, hits);
      EXPECT_EQ(KenoPayout(spots, hits, 1), line ? line->one : 0);
      EXPECT_EQ(KenoPayout(spots, hits, 5), line ? line->five : 0);
      EXPECT_EQ(KenoPayout(spots, hits, 10), line ? line->ten : 0);
    }
  }
}

// The depth counts from all hit downward, so it describes the table only while the paying hit
// counts have no gap. The count here would not notice a gap; the payout test above does, because
// it checks each hit count by itself.
TEST(KenoRulesTest, DepthMatchesTheLinesThatPay) {
  for (int spots = 0; spots <= kKenoMaxSpots; ++spots) {
    int paying = 0;
    // For 8 spots the lines are 8, 7, 6 and 5 hits, so the expected depth is 4; for 0 to 2 spots
    // it is 0.
    for (int hits = 0; hits <= spots; ++hits) paying += LineOf(spots, hits) ? 1 : 0;
    EXPECT_EQ(KenoPayDepth[spots], paying) << spots;
  }
  // 10 spots with 4 hits lies just below the depth of 6.
  EXPECT_EQ(KenoPayout(10, 4, 10), 0);
}

TEST(KenoRulesTest, OtherBetsAndCountsOffTheTablePayNothing) {
  // Values next to and between the three real bets, along with zero and negatives, so that neither
  // rounding to a near bet nor dropping a sign goes unnoticed.
  const int bets[] = {0, 2, 3, 4, 6, 9, 11, 100, -1, -5};
  for (int bet : bets) EXPECT_EQ(KenoPayout(3, 3, bet), 0) << bet;
  // With the row taken as 10 - spots, 11 spots would give row -1 and -1 spots would give row 11,
  // both outside the ten rows.
  EXPECT_EQ(KenoPayout(11, 11, 1), 0);
  EXPECT_EQ(KenoPayout(-1, 0, 1), 0);
  EXPECT_EQ(KenoPayout(3, 4, 1), 0);  // more hits than spots
  // Here 3 - (-1) gives 4 misses, which is a column of the table, so a check of the column range
  // alone does not rule this case out.
  EXPECT_EQ(KenoPayout(3, -1, 1), 0);
}

// The C library generator's values in order, each taken modulo 80 plus 1 and
// passed over while it repeats a number of the round.
TEST(KenoRulesTest, DrawTakesTheGeneratorInOrderAndSkipsRepeats) {
  for (unsigned seed : {1u, 2u, 12345u}) {
    SCOPED_TRACE(seed);
    // The same seed is set again before the real draw, so both runs take the same sequence of
    // values.
    CrtSrand(seed);
    std::vector<int> expected;
    while (expected.size() < kKenoDrawn) {
      // The remainder is 0 to 79, so a value of 79 gives 80 and a value of 80 gives 1.
      const int n = CrtRand() % 80 + 1;
      if (std::find(expected.begin(), expected.end(), n) == expected.end()) expected.push_back(n);
    }
    // Read before the generator is seeded again: this is the value right after the last one the
    // round needs, repeats included. A draw that took one value too many or too few would leave a
    // different value next.
    const int next = CrtRand();
    CrtSrand(seed);
    int32_t drawn[kKenoDrawn];
    DrawKenoRound(drawn);
    EXPECT_EQ(std::vector<int>(drawn, drawn + kKenoDrawn), expected);
    EXPECT_EQ(CrtRand(), next);  // no value taken beyond the round
  }
}

TEST(KenoRulesTest, ManyDrawsStayDistinctOnTheBoard) {
  CrtSrand(99);
  // The generator is seeded once and runs on, so the rounds differ while the test stays
  // repeatable.
  for (int round = 0; round < 2000; ++round) {
    int32_t drawn[kKenoDrawn];
    DrawKenoRound(drawn);
    // A set drops repeats, so a size of 20 proves the numbers distinct. It is also sorted, so
    // checking its first and last elements bounds all the others.
    std::set<int> seen(drawn, drawn + kKenoDrawn);
    ASSERT_EQ(seen.size(), 20u);
    ASSERT_GE(*seen.begin(), 1);
    ASSERT_LE(*seen.rbegin(), 80);
  }
}

TEST(KenoRulesTest, HitsCountDrawnNumbersAmongTheMarked) {
  const int32_t drawn[kKenoDrawn] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                     11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  // 5 and 17 are drawn and 42 is not, which gives 2 hits. The zeros are empty slots and match
  // nothing, since a draw holds no 0.
  const int32_t numbers[kKenoMaxSpots] = {5, 17, 42, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(CountHits(numbers, drawn), 2);
  const int32_t none[kKenoMaxSpots] = {};
  EXPECT_EQ(CountHits(none, drawn), 0);
}

TEST(KenoRulesTest, WinListIsTwentyTwoIntegers) {
  // 80 comes first and 1 last, so the expected text also shows that the draw order is kept and not
  // sorted.
  const int32_t drawn[kKenoDrawn] = {80, 2,  3,  4,  5,  6,  7,  8,  9,  10,
                                     11, 12, 13, 14, 15, 16, 17, 18, 19, 1};
  EXPECT_EQ(FormatWinList(drawn, 2, 10), "80,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,1,2,10");
}

TEST(KenoRulesTest, AWinListReadsBackWhatWasWritten) {
  int32_t drawn[kKenoDrawn];
  CrtSrand(11);
  DrawKenoRound(drawn);
  EXPECT_TRUE(DrawnNumbersValid(drawn));
  KenoWinList list;
  // The temporary string lives until the end of the full expression, so the pointer stays valid
  // during the parse. The 3 and 50 are plain values to carry through and need not fit the draw.
  ASSERT_TRUE(ParseKenoWinList(FormatWinList(drawn, 3, 50).c_str(), &list));
  EXPECT_EQ(std::vector<int32_t>(list.drawn, list.drawn + kKenoDrawn),
            std::vector<int32_t>(drawn, drawn + kKenoDrawn));
  EXPECT_EQ(list.hits, 3);
  EXPECT_EQ(list.pay, 50);
  // The same strict form as a bet list: no more, no fewer, no other spelling.
  const std::string good = FormatWinList(drawn, 3, 50);
  // In turn: 23 integers, 21 integers, a space at the end, a leading zero on the first number, and
  // an empty text.
  for (const std::string& bad :
       {good + ",1", good.substr(0, good.rfind(',')), good + " ", "0" + good, std::string("")}) {
    // A marker that a failed read must leave alone. With ",1" added, all 22 values are readable
    // before the fault is reached, so a parser that stored them as it went would overwrite the 77.
    list.hits = 77;
    EXPECT_FALSE(ParseKenoWinList(bad.c_str(), &list)) << bad;
    EXPECT_EQ(list.hits, 77);
  }
  EXPECT_FALSE(ParseKenoWinList(nullptr, &list));
}

TEST(KenoRulesTest, DrawnNumbersAreTwentyDistinctOnTheBoard) {
  int32_t drawn[kKenoDrawn];
  for (int i = 0; i < kKenoDrawn; ++i) drawn[i] = 61 + i;  // 61..80
  EXPECT_TRUE(DrawnNumbersValid(drawn));
  for (int32_t bad : {0, 81, -1, 61}) {
    int32_t copy[kKenoDrawn];
    std::copy(drawn, drawn + kKenoDrawn, copy);
    // Only the last slot changes, so the first 19 numbers are valid and the check must run to the
    // end to find the fault.
    copy[19] = bad;  // 61 repeats the first
    EXPECT_FALSE(DrawnNumbersValid(copy)) << bad;
  }
}

TEST(KenoRulesTest, ABetListIsWrittenAsTheServerReadsIt) {
  KenoBetList play;
  play.spots = 3;
  play.bet = 5;
  play.rounds = 10;
  // Three slots are filled and the other seven keep their default 0, which the text must still
  // list to reach thirteen integers.
  play.numbers[0] = 5;
  play.numbers[1] = 17;
  play.numbers[2] = 80;
  EXPECT_EQ(FormatBetList(play), "3,5,10,5,17,80,0,0,0,0,0,0,0");
  KenoBetList read;
  ASSERT_TRUE(ParseKenoBetList(FormatBetList(play).c_str(), &read));
  EXPECT_EQ(read.rounds, 10);
  EXPECT_EQ(read.numbers[2], 80);
}

TEST(KenoRulesTest, BetListReadsThirteenIntegers) {
  KenoBetList list;
  ASSERT_TRUE(ParseKenoBetList("3,1,5,5,17,42,0,0,0,0,0,0,0", &list));
  EXPECT_EQ(list.spots, 3);
  EXPECT_EQ(list.bet, 1);
  EXPECT_EQ(list.rounds, 5);
  EXPECT_EQ(std::vector<int32_t>(list.numbers, list.numbers + 10),
            (std::vector<int32_t>{5, 17, 42, 0, 0, 0, 0, 0, 0, 0}));
  // Values outside the game's ranges are read; the server refuses them.
  ASSERT_TRUE(ParseKenoBetList("-2,2147483647,-2147483648,81,0,0,0,0,0,0,0,0,0", &list));
  EXPECT_EQ(list.spots, -2);
  EXPECT_EQ(list.bet, 2147483647);
  // Written as a subtraction because 2147483648 does not fit a 32-bit int, so its negation would
  // not be an int constant.
  EXPECT_EQ(list.rounds, -2147483647 - 1);
}

TEST(KenoRulesTest, MalformedBetListsAreRefused) {
  const char* texts[] = {
      "",
      "3,1,1,5,17,42",                  // fewer than thirteen
      "3,1,1,5,17,42,0,0,0,0,0,0,0,0",  // more than thirteen
      "3,1,1,5,17,42,0,0,0,0,0,0,0,",   // a comma at the end
      ",3,1,1,5,17,42,0,0,0,0,0,0,0",
      "3,,1,5,17,42,0,0,0,0,0,0,0",
      " 3,1,1,5,17,42,0,0,0,0,0,0,0",  // spaces
      "3, 1,1,5,17,42,0,0,0,0,0,0,0",
      "3,1,1,5,17,42,0,0,0,0,0,0,0 ",
      "3,1,1,5,17,042,0,0,0,0,0,0,0",  // octal to one reader, decimal to another
      "3,1,1,0x5,17,42,0,0,0,0,0,0,0",
      "+3,1,1,5,17,42,0,0,0,0,0,0,0",
      "3,1,1,5,17,42.0,0,0,0,0,0,0,0",
      "3,1,1,5,17,4e1,0,0,0,0,0,0,0",
      "3,1,1,5,17,-,0,0,0,0,0,0,0",
      "3,1,1,5,17,nan,0,0,0,0,0,0,0",
      "3,2147483648,1,5,17,42,0,0,0,0,0,0,0",  // beyond 32 bits
      "3,1,-2147483649,5,17,42,0,0,0,0,0,0,0",
      "3,1,1,5,17,99999999999999999999,0,0,0,0,0,0,0",
      "3;1;1;5;17;42;0;0;0;0;0;0;0",
  };
  for (const char* text : texts) {
    KenoBetList list;
    // The spots come first in the text and are readable in many of these cases, so the 77 shows
    // that nothing is stored before the whole text is accepted.
    list.spots = 77;
    EXPECT_FALSE(ParseKenoBetList(text, &list)) << text;
    EXPECT_EQ(list.spots, 77) << text;
  }
  KenoBetList list;
  EXPECT_FALSE(ParseKenoBetList(nullptr, &list));
}

TEST(KenoRulesTest, MarkedNumbersMustBeOnTheBoardAndDistinct) {
  struct Case {
    // Slots a case leaves out are zero-initialized and count as empty.
    int32_t numbers[kKenoMaxSpots];
    int32_t count;
    bool valid;
  };
  // The count and the validity are independent: 5, 5, 42 counts 3 marks yet is invalid. Empty
  // slots may lie between marks, as in the second case, and the last case puts its repeat at the
  // two ends, so comparing neighbours alone would miss it.
  const Case cases[] = {
      {{5, 17, 42}, 3, true},
      {{0, 80, 0, 1}, 2, true},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10, true},
      {{5, 5, 42}, 3, false},
      {{5, 17, 81}, 3, false},
      {{-5, 17, 42}, 3, false},
      {{80, 0, 0, 0, 0, 0, 0, 0, 0, 80}, 2, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MarkedCount(c.numbers), c.count);
    EXPECT_EQ(MarkedNumbersValid(c.numbers), c.valid) << c.numbers[0] << "," << c.numbers[2];
  }
}

}  // namespace
}  // namespace keno
