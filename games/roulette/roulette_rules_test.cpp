// Every spot's numbers and odds against the winning spots of every result,
// the rows in their answer order, and the bet and win lists.
#include "games/roulette/roulette_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace roulette {
namespace {

// One bet spot as the tests expect it. An id that is no spot keeps the defaults, no numbers and
// odds 0, which is also what the odds table must hold there.
struct Spot {
  std::vector<int> numbers;  // 37 stands for 00
  int odds = 0;
};

// The layout as a player reads it: the twelve places of an inside row r
// cover these numbers, counted from 3r.
const struct {
  // Offsets 1 to 3 lie in row r itself and 4 to 6 in the row after it, so places 6 to 11 need a
  // following row. In row 4 (3r = 12) place 7 covers 13, 14, 16 and 17.
  std::vector<int> offsets;
  int odds;
} kInsidePlaces[12] = {
    {{1}, 35},    {{1, 2}, 17},      {{2}, 35},    {{2, 3}, 17},
    {{3}, 35},    {{1, 2, 3}, 11},   {{1, 4}, 17}, {{1, 2, 4, 5}, 8},
    {{2, 5}, 17}, {{2, 3, 5, 6}, 8}, {{3, 6}, 17}, {{1, 2, 3, 4, 5, 6}, 5},
};

// The numbers from first up to and including last: Every(1, 3, 34) gives the twelve numbers of the
// first column.
std::vector<int> Every(int first, int step, int last) {
  std::vector<int> out;
  for (int n = first; n <= last; n += step) out.push_back(n);
  return out;
}

// Every bet spot with its numbers and odds, by id.
std::vector<Spot> SpotTable() {
  std::vector<Spot> spots(kSpotSlots);
  for (int r = 0; r < 12; ++r) {
    // Row 11 stops after place 5: a place 6 there would get id 170, which belongs to the first
    // column bet, and would cover numbers past 36.
    for (int k = 0; k < (r == 11 ? 6 : 12); ++k) {
      // The id is worked out here without InsideSpot, so a slip in that function shows up as a
      // difference. Row 5, place 2 is 32 + 60 + 2 = 94, the straight on 15 + 2 = 17.
      Spot& spot = spots[32 + 12 * r + k];
      for (int offset : kInsidePlaces[k].offsets) spot.numbers.push_back(3 * r + offset);
      spot.odds = kInsidePlaces[k].odds;
    }
  }
  // Listed apart from kRedNumbers, which BuildNumberRow uses to pick red or black; a wrong entry
  // there makes the winning rows disagree with this table.
  const std::vector<int> red = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
  std::vector<int> black;
  for (int n = 1; n <= 36; ++n) {
    // Black is whatever of 1 to 36 is not red, so 0 and 37 belong to neither colour.
    if (std::find(red.begin(), red.end(), n) == red.end()) black.push_back(n);
  }
  spots[170] = {Every(1, 3, 34), 2};
  spots[171] = {Every(2, 3, 35), 2};
  spots[172] = {Every(3, 3, 36), 2};
  spots[173] = {Every(1, 1, 12), 2};
  spots[174] = {Every(13, 1, 24), 2};
  spots[175] = {Every(25, 1, 36), 2};
  spots[176] = {Every(1, 1, 18), 1};
  spots[177] = {Every(2, 2, 36), 1};
  spots[178] = {red, 1};
  spots[179] = {black, 1};
  spots[180] = {Every(1, 2, 35), 1};
  spots[181] = {Every(19, 1, 36), 1};
  spots[182] = {{0}, 35};
  spots[183] = {{0, 37}, 17};
  spots[184] = {{37}, 35};
  spots[185] = {{0, 37, 1, 2, 3}, 6};
  return spots;
}

// The row of a result up to its 0.
std::vector<BetSpot> WinningRow(int result) {
  std::vector<BetSpot> row;
  // 0 can end the row because it is no spot id. A row has 18 slots for at most 17 spots, so at
  // least one 0 is left.
  for (BetSpot id : WinningSpotTable[result]) {
    if (id == 0) break;
    row.push_back(id);
  }
  return row;
}

TEST(RouletteSpotTest, OddsOfEverySpot) {
  const std::vector<Spot> spots = SpotTable();
  // Starts at 0 rather than kFirstSpot so that the button ids are checked for odds of 0 as well.
  for (int id = 0; id < kSpotSlots; ++id)
    EXPECT_EQ(SpotOddsTable[id], spots[id].odds) << "id " << id;
  int count = 0;
  // Checks the expected table itself: 11 x 12 + 6 = 138 inside spots, 12 outside spots and the 4
  // around the zeros make 154.
  for (int id = 0; id < kSpotSlots; ++id) count += spots[id].odds > 0;
  EXPECT_EQ(count, 154);
}

TEST(RouletteSpotTest, EveryResultWinsExactlyTheSpotsThatCoverIt) {
  const std::vector<Spot> spots = SpotTable();
  for (int result = 0; result < kResults; ++result) {
    // The spots that must win, found by searching each spot's numbers, the opposite direction to
    // BuildNumberRow, which goes from a number to its spots.
    std::set<BetSpot> covering;
    for (int id = kFirstSpot; id <= kLastSpot; ++id) {
      const auto& n = spots[id].numbers;
      if (std::find(n.begin(), n.end(), result) != n.end()) covering.insert(id);
    }
    const std::vector<BetSpot> row = WinningRow(result);
    EXPECT_EQ(std::set<BetSpot>(row.begin(), row.end()), covering) << "result " << result;
    // The set comparison above hides a repeated id, which SettleSpin would pay twice; the sizes
    // differ if there is one.
    EXPECT_EQ(row.size(), covering.size()) << "a spot listed twice for " << result;
    EXPECT_LE(row.size(), 17u);
    // SettleSpin stops at the first 0, so a spot placed after it would never be paid.
    for (size_t i = row.size(); i < kWinningRowSize; ++i) EXPECT_EQ(WinningSpotTable[result][i], 0);
  }
}

TEST(RouletteSpotTest, RowsListTheirSpotsInAnswerOrder) {
  const struct {
    int result;
    std::vector<BetSpot> row;
  } cases[] = {
      {0, {182, 183, 185}},
      {37, {183, 184, 185}},
      {1, {32, 33, 38, 39, 37, 43, 185, 176, 173, 180, 178, 170}},
      {5, {39, 40, 41, 45, 46, 47, 51, 52, 53, 43, 49, 55, 176, 173, 180, 178, 171}},
      {6, {41, 42, 43, 47, 48, 49, 53, 54, 55, 176, 173, 177, 179, 172}},
      {34, {158, 159, 164, 165, 163, 169, 181, 175, 177, 178, 170}},
      {36, {161, 162, 163, 167, 168, 169, 181, 175, 177, 178, 172}},
  };
  for (const auto& c : cases) EXPECT_EQ(WinningRow(c.result), c.row) << "result " << c.result;
}

TEST(RouletteSpotTest, RedAndBlack) {
  int red = 0;
  // Runs to 37 on purpose: kRedNumbers ends at index 36, so IsRed has to reject 37 before it looks
  // in the table.
  for (int n = 0; n <= 37; ++n) red += IsRed(n);
  EXPECT_EQ(red, 18);
  EXPECT_TRUE(IsRed(1));
  EXPECT_FALSE(IsRed(17));
  EXPECT_FALSE(IsRed(0));
  EXPECT_FALSE(IsRed(37));
}

TEST(RouletteBetListTest, ReadsPairsUpToTheClosingPair) {
  const struct {
    const char* text;
    std::vector<std::pair<int, int>> bets;
  } cases[] = {
      {"0,0", {}},
      {"0,0,", {}},
      {"94,5,178,10,0,0", {{94, 5}, {178, 10}}},
      {"185,1,32,7,0,0,", {{185, 1}, {32, 7}}},
      {"094,05,0,0", {{94, 5}}},
      {"170,1000000000,0,0", {{170, 1000000000}}},
  };
  for (const auto& c : cases) {
    int32_t bets[kSpotSlots];
    // The array starts full of 9s, so the comparison below also proves that spots not in the list
    // are set to 0, not just left alone.
    std::fill(std::begin(bets), std::end(bets), 9);
    int64_t total = -1;
    ASSERT_TRUE(ParseBetList(c.text, bets, &total)) << c.text;
    int64_t sum = 0;
    int32_t expected[kSpotSlots] = {};
    for (const auto& [id, amount] : c.bets) {
      expected[id] = amount;
      sum += amount;
    }
    for (int id = 0; id < kSpotSlots; ++id)
      EXPECT_EQ(bets[id], expected[id]) << c.text << " id " << id;
    EXPECT_EQ(total, sum) << c.text;
  }
}

TEST(RouletteBetListTest, RefusesMalformedListsAndWritesNothing) {
  // Most entries break one rule each. 1000000001 has ten digits and is read, then fails the amount
  // limit; 99999999999 has eleven and already fails in ReadNumber.
  const char* cases[] = {
      "",
      "0",
      "0,",
      "0,5",           // the closing pair is 0,0
      "0,0,32,5,0,0",  // text after the close
      "0,0x",
      "20,5,0,0",  // a button id
      "31,5,0,0",
      "186,5,0,0",
      "94,5",      // the last amount lacks its comma
      "94,5,",     // no closing pair
      "94,0,0,0",  // an amount of 0
      "94,-5,0,0",
      "94,+5,0,0",
      "94, 5,0,0",
      "94,5,94,5,0,0",  // a spot given twice
      "94,1000000001,0,0",
      "94,99999999999,0,0",
      "99999999999,5,0,0",
      "94;5,0,0",
  };
  for (const char* text : cases) {
    int32_t bets[kSpotSlots];
    std::fill(std::begin(bets), std::end(bets), 9);
    int64_t total = -1;
    EXPECT_FALSE(ParseBetList(text, bets, &total)) << text;
    EXPECT_EQ(total, -1) << text;
    // Some lists hold a valid bet on 94 before their error. The 9 survives because ParseBetList
    // collects into its own array and copies only at the end.
    EXPECT_EQ(bets[94], 9) << text;
  }
  int32_t bets[kSpotSlots] = {};
  int64_t total = 0;
  EXPECT_FALSE(ParseBetList(nullptr, bets, &total));
}

TEST(RouletteSettleTest, WinListAndReturnOfAResult) {
  int32_t bets[kSpotSlots] = {};
  bets[94] = 5;    // straight 17
  bets[178] = 10;  // red
  // 17 is black, so the 10 on red is lost. The list carries the win without the stake, 5 x 35 =
  // 175, while returned includes it, 5 x 36 = 180.
  SpinOutcome out = SettleSpin(17, bets);
  EXPECT_EQ(out.winList, "17,94,175,0,0");
  EXPECT_EQ(out.returned, 180);

  // 00: only 183, 184 and 185 win; the outside bets lose.
  int32_t zeros[kSpotSlots] = {};
  zeros[182] = 1;
  zeros[183] = 2;
  zeros[184] = 3;
  zeros[185] = 4;
  zeros[176] = 50;
  zeros[178] = 50;
  zeros[36] = 5;  // straight 3
  out = SettleSpin(37, zeros);
  EXPECT_EQ(out.winList, "37,183,34,184,105,185,24,0,0");
  EXPECT_EQ(out.returned, 18 * 2 + 36 * 3 + 7 * 4);
  out = SettleSpin(0, zeros);
  EXPECT_EQ(out.winList, "0,182,35,183,34,185,24,0,0");
  // 3 is covered by its straight, the five numbers, low and red, so all four bets win, listed in
  // row order: 175, 24, 50 and 50.
  out = SettleSpin(3, zeros);
  EXPECT_EQ(out.winList, "3,36,175,185,24,176,50,178,50,0,0");
  EXPECT_EQ(out.returned, 36 * 5 + 7 * 4 + 2 * 50 + 2 * 50);

  int32_t none[kSpotSlots] = {};
  // With no bets the list is still well formed: the result followed at once by the closing pair.
  out = SettleSpin(5, none);
  EXPECT_EQ(out.winList, "5,0,0");
  EXPECT_EQ(out.returned, 0);
}

TEST(RouletteSettleTest, EveryWinningSpotPaysItsOdds) {
  // $1 on every spot: each result returns (odds + 1) on each spot of its row.
  int32_t bets[kSpotSlots] = {};
  // With a stake of 1 the win written for a spot equals its odds, so the expected text can be
  // built straight from the two tables.
  for (int id = kFirstSpot; id <= kLastSpot; ++id) bets[id] = 1;
  for (int result = 0; result < kResults; ++result) {
    std::string expected = std::to_string(result) + ",";
    int64_t returned = 0;
    for (BetSpot id : WinningRow(result)) {
      expected += std::to_string(id) + "," + std::to_string(SpotOddsTable[id]) + ",";
      returned += SpotOddsTable[id] + 1;
    }
    expected += "0,0";
    const SpinOutcome out = SettleSpin(result, bets);
    EXPECT_EQ(out.winList, expected);
    EXPECT_EQ(out.returned, returned);
  }
}

TEST(RouletteBetListTest, BuildsTheListTheServerReads) {
  int32_t bets[kSpotSlots] = {};
  EXPECT_EQ(BuildBetList(bets), "0,0");
  bets[185] = 7;
  bets[32] = 1;
  bets[178] = 500;
  // BuildBetList starts at kFirstSpot, so this entry is not written and the total read back is 1 +
  // 500 + 7 = 508.
  bets[20] = 9;  // a button id is never a spot
  EXPECT_EQ(BuildBetList(bets), "32,1,178,500,185,7,0,0");
  int32_t read[kSpotSlots] = {};
  int64_t total = 0;
  ASSERT_TRUE(ParseBetList(BuildBetList(bets).c_str(), read, &total));
  EXPECT_EQ(total, 508);
  EXPECT_EQ(read[185], 7);
  EXPECT_EQ(read[20], 0);
}

TEST(RouletteWinListTest, ReadsEveryListTheServerWrites) {
  int32_t bets[kSpotSlots] = {};
  // Each spot gets a different stake, so a win credited to the wrong spot would upset the sum
  // below.
  for (int id = kFirstSpot; id <= kLastSpot; ++id) bets[id] = id;
  for (int result = 0; result < kResults; ++result) {
    const SpinOutcome out = SettleSpin(result, bets);
    WinList read;
    ASSERT_TRUE(ParseWinList(out.winList.c_str(), &read)) << out.winList;
    EXPECT_EQ(read.result, result);
    int64_t returned = 0;
    for (int id = 0; id < kSpotSlots; ++id) {
      // A win above 0 marks a winning spot, since every spot has a stake and odds of at least 1.
      // Adding the stake back turns the listed win into what SettleSpin counts as returned.
      if (read.wins[id] > 0) returned += read.wins[id] + bets[id];
    }
    EXPECT_EQ(returned, out.returned);
  }
}

TEST(RouletteWinListTest, EndsAtAZeroWithOrWithoutItsComma) {
  for (const char* text : {"17,94,175,0,0", "17,94,175,0,0,", "17,94,175,0", "17,94,175,0,",
                           "17,94,175,178,0", "17,94,175,178,0,", "5,0,0", "0,0"}) {
    WinList read;
    EXPECT_TRUE(ParseWinList(text, &read)) << text;
  }
  WinList read;
  // A win of 0 ends the list just as an id of 0 does, so 178 is read but gets no win, and the 175
  // before it is kept.
  ASSERT_TRUE(ParseWinList("17,94,175,178,0", &read));
  EXPECT_EQ(read.wins[94], 175);
  EXPECT_EQ(read.wins[178], 0);
}

TEST(RouletteWinListTest, RefusesAResultOffTheWheelAndMalformedLists) {
  // A result outside 0..37 would index the wheel's tables: the list is refused.
  for (const char* text :
       {"38,0,0", "99,0,0", "-1,0,0", "4294967296,0,0", "", "17", "17,", "17,94,175",
        "17,94,175,0,5", "17,94,175,0,0,0", "17,94,175,94,35,0,0", "17,20,5,0,0", "17,186,5,0,0",
        "17,94,99999999999,0,0", "17,94,36000000000,0,0", "17,94,,0,0", "17,94,175,0,0x",
        " 17,94,175,0,0"}) {
    WinList read;
    // 99 is no result of the wheel, so finding it afterwards shows that nothing was written. The
    // entry 4294967296 would become 0 if cut to 32 bits; it is refused because the result is
    // compared at 64 bits first.
    read.result = 99;
    EXPECT_FALSE(ParseWinList(text, &read)) << text;
    EXPECT_EQ(read.result, 99) << text;
  }
  WinList read;
  EXPECT_FALSE(ParseWinList(nullptr, &read));
}

}  // namespace
}  // namespace roulette
