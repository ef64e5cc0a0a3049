// Chips placed and taken off through the bet entry checks: the limits, the
// table rules, the minimum at the roll, the quit test, and that what the
// client lets through is what the server's check accepts.
#include "games/craps/craps_bet_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "games/craps/craps_client_test_support.h"
#include "games/craps/craps_rules.h"
#include "shell/kits/chip_values.h"

namespace craps_test {
namespace {

using namespace craps;

// The tests write stakes straight into the record s, which leaves totalBet as it was, so a test in
// which the total matters sets both.
class BetEntry : public ClientTable {
 protected:
  void SetUp() override {
    ClientTable::SetUp();
    OpenTable(3000);
  }
  // The table with a point of 6 on, after a roll that left these stakes.
  void PointOn(int point, int d1, int d2) {
    // Call this after the stakes are written: it copies them into previousStake, and a stake
    // changed later then counts as a change since the roll. A pass line of 5 set after the call
    // would look like a raise from 0.
    s->comeOut = 0;
    s->point = point;
    s->die1 = d1;
    s->die2 = d2;
    for (int i = 0; i < kBetCount; ++i) s->previousStake[i] = s->stake[i];
  }
  std::string LastBoxText() const {
    const auto& boxes = platform::RecordedBoxes();
    return boxes.empty() ? "" : boxes.back().text;
  }
};

TEST_F(BetEntry, ChipIsCutToTheBetMaximumThenRefused) {
  s->stake[kPassline] = 495;
  s->totalBet = 495;
  // Only 5 of the 25 fits under the maximum of 500. The cut chip still counts as placed, and the
  // total rises by 5, not by 25.
  EXPECT_EQ(PlaceCrapsChip(25, kPassline), 1);
  EXPECT_FLOAT_EQ(s->stake[kPassline], 500);
  EXPECT_FLOAT_EQ(s->totalBet, 500);

  EXPECT_EQ(PlaceCrapsChip(25, kPassline), 0);
  EXPECT_FLOAT_EQ(s->stake[kPassline], 500);
  EXPECT_TRUE(Played("c_max.wav"));
  // The single box also proves that the cut chip before it raised none.
  ASSERT_EQ(BoxCount(), 1);
  EXPECT_EQ(platform::RecordedBoxes()[0].title, "BET ERROR");
  EXPECT_EQ(platform::RecordedBoxes()[0].flags, static_cast<UINT>(MB_OK)) << "a plain box";
  EXPECT_EQ(LastBoxText(), "You have bet your maximum");
}

TEST_F(BetEntry, NothingHappensBeyondTheFreeBalanceOrWhileBettingIsClosed) {
  // The free balance is money less totalBet, here 20 - 18 = 2. The $5 chip is refused whole, not
  // cut to 2 as at the bet maximum, while a $1 chip fits and brings the field to 19.
  s->money = 20;
  s->stake[kField] = 18;
  s->totalBet = 18;
  EXPECT_EQ(PlaceCrapsChip(5, kField), 0);  // free balance 2
  EXPECT_EQ(PlaceCrapsChip(1, kField), 1);
  // Closed betting blocks taking chips off as well as adding them, and none of these refusals
  // shows a box.
  bettingOpen = 0;
  EXPECT_EQ(PlaceCrapsChip(1, kField), 0);
  EXPECT_EQ(PlaceCrapsChip(-1, kField), 0);
  EXPECT_FLOAT_EQ(s->stake[kField], 19);
  EXPECT_EQ(BoxCount(), 0);
}

TEST_F(BetEntry, RefusedChipIsUndoneWithItsText) {
  struct Case {
    const char* name;
    int bet;
    int amount;
    bool pointOn;
    int code;
  };
  // The pass line holds 5 in each case, which fixes the amounts: three times 5 is 15, so odds of
  // 16 are one dollar over, and 18 on horn 12 is one over its limit of 17.
  const Case cases[] = {
      {"odds on the come-out", kPasslineOdds, 5, false, kErrOdds},
      {"odds above three times", kPasslineOdds, 16, true, kErrOddsMaximum},
      {"come bet on the come-out", kComeBet, 5, false, kErrComeOnComeOut},
      {"don't come on the come-out", kDontComeBet, 5, false, kErrDontComeOnComeOut},
      {"pass line raised with a point on", kPassline, 5, true, kErrPassLine},
      {"horn 12 above its limit", kHorn12, 18, false, kErrHorn12},
      {"come odds without a come point", kComePointOdds4 + 2, 5, true, kErrOdds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new table, or stakes of the case before would count in this one. The table
    // from the fixture's own SetUp is closed first, and the last one is left for the closing
    // TearDown.
    ClientTable::TearDown();
    SetUp();
    s->stake[kPassline] = 5;
    if (c.pointOn) PointOn(6, 2, 4);
    const float before = s->stake[c.bet];
    EXPECT_EQ(PlaceCrapsChip(c.amount, c.bet), 0);
    EXPECT_FLOAT_EQ(s->stake[c.bet], before);
    EXPECT_EQ(LastBoxText(), BetErrorText(c.code));
  }
}

TEST_F(BetEntry, TextsOfTheRefusalCodes) {
  DefaultLimits();
  // The codes are written as plain numbers, so renumbering the enum fails here. The blank that
  // ends the limit texts is part of them.
  EXPECT_STREQ(BetErrorText(2), "The tables maximum is 500 dollars");
  EXPECT_STREQ(BetErrorText(9), "You can't remove your pass line bet at this point");
  EXPECT_STREQ(BetErrorText(10), "You can't remove your come bet at this point");
  EXPECT_STREQ(BetErrorText(12), "The maximum bet on Any Craps is $65 ");
  EXPECT_STREQ(BetErrorText(14), "The maximum bet on Horn 11 is $35 ");
  EXPECT_STREQ(BetErrorText(16), "The maximum bet on Horn 12 is $17 ");
  EXPECT_STREQ(BetErrorText(18), "The maximum bet on Hard way 10 is $65 ");
  EXPECT_STREQ(BetErrorText(20), "The maximum bet on Hard way 6 is $50 ");
  // Null is expected for 0, which is no refusal, for 11, a gap in the enum, and for 21, one past
  // the last code.
  EXPECT_EQ(BetErrorText(0), nullptr);
  EXPECT_EQ(BetErrorText(11), nullptr);
  EXPECT_EQ(BetErrorText(21), nullptr);
}

TEST_F(BetEntry, TableMaximumPlaysItsCallAndShowsItsBox) {
  // Neither spot is above 500 by itself, but together they use up the table maximum, so even $1 on
  // an empty spot would make 501.
  s->stake[kField] = 300;
  s->stake[kBig6] = 200;
  s->totalBet = 500;
  EXPECT_EQ(PlaceCrapsChip(1, kBig8), 0);
  EXPECT_FLOAT_EQ(s->stake[kBig8], 0);
  EXPECT_TRUE(Played("c_maxtab.wav"));
  EXPECT_TRUE(Played("c_500.wav"));
  EXPECT_EQ(LastBoxText(), "The tables maximum is 500 dollars");
  EXPECT_EQ(platform::RecordedBoxes().back().title, "BET ERROR");
  EXPECT_EQ(platform::RecordedBoxes().back().flags, static_cast<UINT>(MB_OK)) << "a plain box";
}

TEST_F(BetEntry, PassLineStandsWhileThePointIsOn) {
  s->stake[kPassline] = 10;
  EXPECT_EQ(PlaceCrapsChip(-5, kPassline), 1);  // on the come-out a chip comes off
  EXPECT_FLOAT_EQ(s->stake[kPassline], 5);
  PointOn(6, 2, 4);
  EXPECT_EQ(PlaceCrapsChip(-5, kPassline), 0);
  EXPECT_FLOAT_EQ(s->stake[kPassline], 5);
  EXPECT_EQ(LastBoxText(), BetErrorText(kErrRemovePassLine));
}

TEST_F(BetEntry, ComeBetThatJustMovedCannotComeOff) {
  s->stake[kComePoint4 + 1] = 10;  // the come bet moved onto the 5
  // These fields are set by hand because PointOn would copy the stakes after the move. The
  // previous stakes must still show 10 on the come bet, and the dice 2 and 3 add up to the 5 it
  // moved to.
  s->previousStake[kComeBet] = 10;
  s->comeOut = 0;
  s->point = 8;
  s->die1 = 2;
  s->die2 = 3;
  s->stake[kPassline] = 5;
  s->previousStake[kPassline] = 5;
  s->stake[kComePointOdds4 + 1] = 10;
  EXPECT_EQ(PlaceCrapsChip(-5, kComePointOdds4 + 1), 1);  // its odds may come off
  // The odds left here, $5, have no come bet under them either, yet the code expected is the one
  // for the removed come bet.
  s->stake[kComePoint4 + 1] = 0;
  EXPECT_EQ(CheckBetPlacement(), kErrRemoveCome);
}

TEST_F(BetEntry, RemovingTheLastChipRelightsTheSpots) {
  s->stake[kBig8] = 5;
  s->totalBet = 5;
  // The button is switched off by hand, so finding it on afterwards shows that taking the last
  // chip did it.
  buttons_[ButtonOfBet(kPassline)].enabled = 0;
  EXPECT_EQ(PlaceCrapsChip(-25, kBig8), 1);  // a larger chip takes what is there
  EXPECT_FLOAT_EQ(s->stake[kBig8], 0);
  EXPECT_FLOAT_EQ(s->totalBet, 0);
  EXPECT_EQ(buttons_[ButtonOfBet(kPassline)].enabled, 1);
}

TEST_F(BetEntry, MinimumAtTheRoll) {
  s->stake[kField] = 3;
  EXPECT_EQ(CheckMinimumBets(s), 0);
  EXPECT_EQ(failedMinimumIndex, kField);
  EXPECT_STREQ(MinimumBetText(*s, failedMinimumIndex), "Minimum bet is $5 on the Field ");

  // The field is raised to its minimum first, so that the horn bet is the one reported; its own
  // minimum is $2, not $5.
  s->stake[kField] = 5;
  s->stake[kHorn2] = 1;
  EXPECT_EQ(CheckMinimumBets(s), 0);
  EXPECT_EQ(failedMinimumIndex, kHorn2);
  EXPECT_STREQ(MinimumBetText(*s, failedMinimumIndex), "Minimum bet is $2 on the Horn 2 ");

  s->stake[kHorn2] = 2;
  EXPECT_EQ(CheckMinimumBets(s), 1);
}

TEST_F(BetEntry, QuitWithoutForfeit) {
  s->stake[kPassline] = 10;
  EXPECT_EQ(MayQuit(), 1);
  PointOn(4, 1, 3);
  EXPECT_EQ(MayQuit(), 0);
  s->stake[kPassline] = 0;
  // Offset 3 in the box numbers 4, 5, 6, 8, 9, 10 is the 8. This stake alone blocks the quit,
  // while the field bet below does not, although the point is still on.
  s->stake[kDontComePoint4 + 3] = 5;
  EXPECT_EQ(MayQuit(), 0);
  s->stake[kDontComePoint4 + 3] = 0;
  s->stake[kField] = 5;
  EXPECT_EQ(MayQuit(), 1);
}

// A fresh record (before "CLIENTINITANSWER") may be asked at once.
TEST(BetEntryFresh, NewRecordAllowsQuitting) {
  craps::CrapsClientState* s = craps::NewCrapsClientState();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(craps::MayQuit(*s), 1);
  craps::DeleteClientState(s);
}

// The server's check as it would run on the list the client sends.
int ServerAccepts(const CrapsClientState& s) {
  CrapsTable table;
  // The limits are filled in by position, so this order must follow the fields of the table's
  // limits. They are passed as they stand, while stakes and money are converted to cents.
  table.limits = {s.minBet,         s.maxBet,         s.minBetProp,         s.maxTable,
                  s.maxOdds,        s.anyCraps,       s.threeOrElevenCraps, s.twoOrTwelveCraps,
                  s.fourOrTenCraps, s.sixOrEightCraps};
  table.comeOut = s.comeOut;
  table.point = s.point;
  table.previousDie1 = s.die1;
  table.previousDie2 = s.die2;
  for (int i = 0; i < kBetCount; ++i) {
    table.stake[i] = CentsFromDollars(s.stake[i]);
    table.tableStake[i] = CentsFromDollars(s.previousStake[i]);
  }
  return CheckCrapsBets(table, CentsFromDollars(s.money));
}

// Random chips on random spots, on the come-out and with a point on: every
// list the client lets through to the roll passes the server's check.
TEST_F(BetEntry, ListsTheClientPassesAreAcceptedByTheServer) {
  // The fixed seed gives the same rounds on each run, so a round number in a failure message can
  // be run again.
  CrtSrand(7);
  int passed = 0;
  for (int round = 0; round < 400; ++round) {
    ClientTable::TearDown();
    SetUp();
    s->money = 50 + CrtRand() % 1000;
    if (round % 2 == 1) {
      s->stake[kPassline] = static_cast<float>(5 + CrtRand() % 20);
      s->stake[kDontPass] = static_cast<float>(CrtRand() % 2 ? 10 : 0);
      s->stake[kComePoint4 + CrtRand() % 6] = 10;
      s->stake[kDontComePoint4 + CrtRand() % 6] = 10;
      // A last roll that touched no box number: the point and the come
      // points stood before it and still stand.
      static constexpr int kQuietRolls[4][2] = {{1, 1}, {1, 2}, {6, 6}, {5, 6}};
      const int* roll = kQuietRolls[CrtRand() % 4];
      PointOn(kBoxNumbers[CrtRand() % 6], roll[0], roll[1]);
      // The stakes above were written directly, so the total has to be summed again before chips
      // are pressed against the free balance.
      s->totalBet = 0;
      for (int i = 0; i < kBetCount; ++i) s->totalBet += s->stake[i];
    }
    PressRandomSpots(12, chips::kChipValues, chips::kChipCount);
    // A list that fails here is skipped, as only lists fit for the roll are compared. The total
    // needs its own test: the stakes set up above can reach 24 + 10 + 10 + 10 = 54 while money may
    // be only 50.
    if (CheckMinimumBets(s) && s->totalBet <= s->money) {
      ++passed;
      std::string list;
      BuildBetList(*s, &list);
      EXPECT_EQ(ServerAccepts(*s), 1) << "round " << round << " " << list << " dice " << s->die1
                                      << s->die2 << " point " << s->point << " money " << s->money;
    }
  }
  // Without this floor the test would also pass if nearly all rounds were skipped and the server's
  // check hardly ran.
  EXPECT_GT(passed, 100);
}

}  // namespace
}  // namespace craps_test
