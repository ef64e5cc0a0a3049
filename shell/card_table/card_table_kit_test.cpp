// The card-table kit on a test record: the repeat and chip-sound rules, the
// bet spot's rule, the text boxes, the jitter table, the status line with
// the result text, the continue prompt, the requests and the last bet
// through a restore.
#include "shell/card_table/card_table_kit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "shell/frame/app_setup.h"
#include "shell/ui/ui_test_support.h"
#include "shell/restore/playback.h"
#include "shell/ui/button_table.h"
#include "shell/ui/status_line.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_test_support.h"

namespace card_table {
namespace {

using card_table_test::InstalledTable;
using card_table_test::kFontKeyedTable;
using card_table_test::kLowStackTable;
using card_table_test::kMinimumBetTable;
using card_table_test::kOneDollarTable;
using card_table_test::TableRecord;

// The betting flag and the two button logs are globals shared by the whole test program, so they
// are reset both before and after each test. The record is a member, and a fresh fixture is built
// for each test, so no amounts carry over.
class CardTableKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Betting starts open, so an answer of 0 in a test comes from the amounts or the record and
    // not from a closed table.
    bettingOpen = 1;
    btnLogClient.DeleteAll();
    btnPlaybackClient.Reset();
  }
  void TearDown() override {
    bettingOpen = 0;
    btnLogClient.DeleteAll();
    btnPlaybackClient.Reset();
  }
  TableRecord record_;
};

// Each row spoils one condition of the rule. With money 30 and a last bet of 50 the money does not
// cover the bet, so the answer hangs on the bet differing from the money: bet 30 gives 0, bet 0
// gives 1. A flag of 2 gives 0 as well, because only the value 1 means open.
TEST_F(CardTableKitTest, CanRepeatLastBetCases) {
  struct Case {
    const char* name;
    int32_t open;
    double money, lastBet, bet;
    int want;
  };
  // Minimum bet 5.
  const Case cases[] = {
      {"a repeat", 1, 100, 50, 0, 1},
      {"no last bet", 1, 100, 0, 0, 0},
      {"the bet is already the last bet", 1, 100, 50, 50, 0},
      {"money 30, last 50, bet 30", 1, 30, 50, 30, 0},
      {"money 30, last 50, bet 0", 1, 30, 50, 0, 1},
      {"money below the minimum bet", 1, 4, 50, 0, 0},
      {"betting closed", 0, 100, 50, 0, 0},
      {"betting flag other than 1", 2, 100, 50, 0, 0},
  };
  // One installed table serves all the cases: the kit reads the current record at each call, so
  // changing the fields in place is enough.
  InstalledTable table(kMinimumBetTable, &record_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bettingOpen = c.open;
    record_.money = c.money;
    record_.lastBet = c.lastBet;
    record_.bet = c.bet;
    EXPECT_EQ(CanRepeatLastBet(), c.want);
  }
}

// Money 3 is under the minimum bet of 5 and passes, since this form asks for at least 1. It does
// not cover the last bet of 10 either, so the 1 also needs the bet to differ from the money. Money
// 0.5 fails the form's test.
TEST_F(CardTableKitTest, AOneDollarFormNeedsOneDollarInsteadOfTheMinimumBet) {
  InstalledTable table(kOneDollarTable, &record_);
  record_.minBet = 5;
  record_.lastBet = 10;
  record_.money = 3;
  EXPECT_EQ(CanRepeatLastBet(), 1);
  record_.money = 0.5;
  EXPECT_EQ(CanRepeatLastBet(), 0);
}

// Before a game installs its form the kit serves a neutral one: no game's
// title, options file, dialog or music.
TEST(CardTableFormTest, WithoutAGameTheFormIsNeutral) {
  // The installed game is global, so it is taken out first in case an earlier test left one.
  UseCardTable(nullptr);
  const CardTableForm& form = Form();
  EXPECT_STREQ(form.gameTitle, "");
  EXPECT_STREQ(form.optionsFile, "");
  EXPECT_EQ(form.dialogTitle, nullptr);
  EXPECT_STREQ(form.musicFile, "");
  EXPECT_STREQ(form.statusSeparator, " ");
  const CardTableGame game{card_table_test::kOneDollarTable, nullptr};
  UseCardTable(&game);
  EXPECT_STREQ(Form().gameTitle, "One Dollar Table");
  // The kit keeps a pointer to the game, which is a local here, so it must be taken out before the
  // test returns.
  UseCardTable(nullptr);
  EXPECT_STREQ(Form().gameTitle, "");
}

// Betting is open through the fixture, so the 0 comes from the null record: without one there are
// no amounts to compare.
TEST_F(CardTableKitTest, WithoutACurrentRecordNothingRepeats) {
  InstalledTable table(kMinimumBetTable, nullptr);
  EXPECT_EQ(CanRepeatLastBet(), 0);
}

TEST_F(CardTableKitTest, ChipButtonSoundCases) {
  InstalledTable table(kMinimumBetTable, &record_);
  struct Case {
    int code;
    double bet;
    int want;
  };
  // The chip codes run from 4 to 8. Codes 3 and 9 sit just outside and sound even at the maximum
  // of 500, as -3 and -9 do with nothing bet. The bet is compared as it stands before the press,
  // so 499 still sounds and 500 does not.
  const Case cases[] = {
      {6, 500, 0}, {6, 600, 0}, {6, 499, 1}, {4, 500, 0},  {8, 500, 0},
      {-4, 0, 0},  {-8, 0, 0},  {-6, 1, 1},  {12, 500, 1}, {12, 0, 1},
      {3, 500, 1}, {-3, 0, 1},  {9, 500, 1}, {-9, 0, 1},   {0, 0, 1},
  };
  for (const Case& c : cases) {
    record_.bet = c.bet;
    EXPECT_EQ(ChipButtonSound(c.code), c.want) << "code " << c.code << ", bet " << c.bet;
  }
}

// A table of 23 buttons, all enabled.
class BetSpotTest : public CardTableKitTest {
 protected:
  // The base set-up runs first, then the global button form is pointed at this fixture's vector.
  // The form holds a raw pointer and a size, so the vector must not grow or shrink while it is
  // installed.
  void SetUp() override {
    CardTableKitTest::SetUp();
    buttons_.assign(23, ButtonEntry{kButtonHotSpot, 0, 0, {}, 1, 1, 1, 0, 0});
    buttonForm = ButtonTableForm{};
    buttonForm.table = buttons_.data();
    buttonForm.size = static_cast<int>(buttons_.size());
    // Inside this namespace the plain name means card_table's rule, not the shell's global
    // function of the same name.
    buttonForm.enabledRule = IsButtonEnabled;
    // The handler captures nothing and so has no fixture to write to, which is why the list of
    // presses is static. It is emptied below because a static outlives each test.
    buttonForm.inputHandler = [](int, int, int, int, int id) { pressed.push_back(id); };
    pressed.clear();
  }
  void TearDown() override {
    // The form goes back to its empty state while the vector still exists; otherwise the global
    // would point into freed memory once the fixture is gone.
    buttonForm = ButtonTableForm{};
    CardTableKitTest::TearDown();
  }
  std::vector<ButtonEntry> buttons_;
  static inline std::vector<int> pressed;
};

// The bet spot is button 12 in this form and the $1 chip is button 4. The spot needs both flags:
// clearing either one disables it, while button 5 depends on its own flag alone.
TEST_F(BetSpotTest, TheBetSpotIsDisabledWhileTheOneDollarChipIs) {
  InstalledTable table(kMinimumBetTable, &record_);
  EXPECT_EQ(card_table::IsButtonEnabled(12), 1);
  buttons_[4].enabled = 0;
  EXPECT_EQ(card_table::IsButtonEnabled(12), 0);  // its own flag is set
  EXPECT_EQ(card_table::IsButtonEnabled(5), 1);   // other buttons keep their flags
  buttons_[5].enabled = 2;                        // any non-zero flag counts
  EXPECT_EQ(card_table::IsButtonEnabled(5), 1);
  buttons_[4].enabled = 1;
  buttons_[12].enabled = 0;
  EXPECT_EQ(card_table::IsButtonEnabled(12), 0);
  // The table has ids 0 to 22, so 23 is the first id past its end; ids on either side of the range
  // answer 0 and read no entry.
  EXPECT_EQ(card_table::IsButtonEnabled(23), 0);  // no such button
  EXPECT_EQ(card_table::IsButtonEnabled(-1), 0);
}

TEST_F(BetSpotTest, TheShellAndTheReplayOfARestoreFollowTheRule) {
  InstalledTable table(kMinimumBetTable, &record_);
  buttons_[4].enabled = 0;
  // The global function reaches the card-table rule through the form's enabledRule, so the shell
  // and the kit give the same answer.
  EXPECT_EQ(::IsButtonEnabled(12), 0);
  // A logged press of the bet spot waits, and holds back what follows it.
  btnPlaybackClient.AddEntry(12, 1, 0);
  // Button 9 is itself enabled. It stays unpressed only because the waiting press of 12 is ahead
  // of it, which keeps the replayed presses in their logged order.
  btnPlaybackClient.AddEntry(9, 1, 0);
  btnPlaybackClient.ReplayButtons(1);
  EXPECT_TRUE(pressed.empty());
  buttons_[4].enabled = 1;
  // The waiting entries are still queued, so a second replay after the chip is enabled presses
  // both, 12 before 9.
  btnPlaybackClient.ReplayButtons(1);
  EXPECT_EQ(pressed, (std::vector<int>{12, 9}));
}

// A right press arrives as the button's id plus 512, and the offset is taken off before the rule
// is applied: 526 counts as 14, this form's bet spot, and 518 as 6. Both rules then hold for right
// presses, the link to the $1 chip and the entry's own flag.
TEST_F(BetSpotTest, RightPressesPastTheOffsetCountAsTheirButton) {
  InstalledTable table(kOneDollarTable, &record_);
  EXPECT_EQ(card_table::IsButtonEnabled(14 + 512), 1);
  buttons_[4].enabled = 0;
  EXPECT_EQ(card_table::IsButtonEnabled(14), 0);
  EXPECT_EQ(card_table::IsButtonEnabled(14 + 512), 0);
  EXPECT_EQ(card_table::IsButtonEnabled(12), 1);  // not this form's bet spot
  buttons_[6].enabled = 0;
  EXPECT_EQ(card_table::IsButtonEnabled(6 + 512), 0);
}

TEST_F(BetSpotTest, TheContinuePromptFollowsTheNewGameOption) {
  InstalledTable table(kLowStackTable, &record_);
  std::strcpy(record_.resultText, "Dealer wins");
  // The button starts disabled, so that an enabled flag later can only come from the prompt.
  buttons_[14].enabled = 0;
  SetNewGameButton(false);
  PromptToContinue(&record_, 14);
  EXPECT_STREQ(savedStatusText, "Press anywhere to continue Dealer wins");
  EXPECT_EQ(record_.statusString, savedStatusText);
  EXPECT_EQ(buttons_[14].enabled, 0);  // the button is left as it was
  SetNewGameButton(true);
  PromptToContinue(&record_, 14);
  EXPECT_STREQ(savedStatusText, "Press new game to continue Dealer wins");
  EXPECT_EQ(buttons_[14].enabled, 1);
  // Id 40 lies past the 23 entries, so no entry may be written for it; the status text is still
  // set.
  PromptToContinue(&record_, 40);  // no such button: the prompt alone
  EXPECT_STREQ(savedStatusText, "Press new game to continue Dealer wins");
  // The option is global and the fixture does not reset it, so it is switched off here for the
  // tests that follow.
  SetNewGameButton(false);
}

// A last bet of 25 is logged as button 10001 with step 10000 + 25 = 10025. The test then moves
// that entry from the log to the playback list by hand, as a restore would have it, and reads the
// bet back.
TEST_F(CardTableKitTest, TheLastBetRidesThroughARestoreAsAPseudoPress) {
  InstalledTable table(kMinimumBetTable, &record_);
  record_.lastBet = 25;
  RecordLastBet(&record_);
  ASSERT_EQ(btnLogClient.Count(), 1);
  btnLogClient.Rewind();
  const btnLog logged = *static_cast<btnLog*>(btnLogClient.GetAtCursor());
  EXPECT_EQ(logged.button, 10001);
  EXPECT_EQ(logged.step, 10025);
  EXPECT_EQ(logged.value, 0.0f);

  // The replay brings it back with the first answer.
  record_.lastBet = 0;
  btnPlaybackClient.AddEntry(logged.button, logged.step, logged.value);
  // Taking the bet back also removes the entry, so the list is empty afterwards and the second
  // call finds nothing and returns 0.
  EXPECT_NE(RestoreLastBet(&record_), 0);
  EXPECT_DOUBLE_EQ(record_.lastBet, 25.00);
  EXPECT_EQ(btnPlaybackClient.Count(), 0);

  // A normal start has none: the last bet stays.
  EXPECT_EQ(RestoreLastBet(&record_), 0);
  EXPECT_DOUBLE_EQ(record_.lastBet, 25.00);
}

// The step is a whole number, so 37.99 is logged as 10037 and the cents are lost. The negative
// amount, the NaN and 1e12, which does not fit a 32-bit step, add no entry, so the count stays at
// 1.
TEST_F(CardTableKitTest, LastBetStepsAreTruncatedAndBadOnesRefused) {
  InstalledTable table(kMinimumBetTable, &record_);
  record_.lastBet = 37.99;
  RecordLastBet(&record_);
  for (double bad : {-1.0, std::nan(""), 1e12}) {
    record_.lastBet = bad;
    RecordLastBet(&record_);
  }
  ASSERT_EQ(btnLogClient.Count(), 1);
  btnLogClient.Rewind();
  EXPECT_EQ(static_cast<btnLog*>(btnLogClient.GetAtCursor())->step, 10037);

  // A logged step below 10000 holds no last bet: it is taken out, and the
  // last bet stays.
  record_.lastBet = 5;
  // Step 42 would give 42 - 10000, a negative bet. It is refused, yet the entry is still removed,
  // so it cannot hold back later entries of the replay.
  btnPlaybackClient.AddEntry(kLastBetButton, 42, 0);
  EXPECT_EQ(RestoreLastBet(&record_), 0);
  EXPECT_DOUBLE_EQ(record_.lastBet, 5);
  EXPECT_EQ(btnPlaybackClient.Count(), 0);
}

TEST_F(CardTableKitTest, ClearRequestsLeavesTheQuitRequest) {
  InstalledTable table(kMinimumBetTable, &record_);
  // Every flag is set beforehand, so a 0 afterwards can only come from the clearing and the
  // remaining 1 shows that quit was left out of it.
  record_.deal = record_.newGame = record_.done = record_.quit = 1;
  for (int32_t& card : record_.cards) card = 1;
  for (int32_t& slot : record_.slots) slot = 1;
  ClearRequests(&record_);
  EXPECT_EQ(record_.deal + record_.newGame + record_.done, 0);
  for (int32_t card : record_.cards) EXPECT_EQ(card, 0);
  for (int32_t slot : record_.slots) EXPECT_EQ(slot, 0);
  EXPECT_EQ(record_.quit, 1);
}

// The rows are read in the order balance, minimum, maximum, in cents: 123456 becomes 1234.56 and
// 1000 becomes 10. The old last bet of 40 gives way to the minimum, and the bet of 25 goes to 0.
TEST_F(CardTableKitTest, TheOpeningsAmountsGoToTheirRolesAndTheBetStartsAfresh) {
  InstalledTable table(kOneDollarTable, &record_);
  record_.bet = 25;
  record_.lastBet = 40;
  const Cents read[] = {123456, 1000, 100000};
  TakeTableLimits(&record_, read);
  EXPECT_EQ(record_.money, 1234.56);
  EXPECT_EQ(record_.minBet, 10.0);
  EXPECT_EQ(record_.maxBet, 1000.0);
  EXPECT_EQ(record_.lastBet, 10.0);
  EXPECT_EQ(record_.bet, 0.0);

  // A short read leaves the record as it was.
  record_.bet = 25;
  const Cents shortRead[] = {999, 100};
  // Two rows are too few, and the length is checked before anything is written: the balance row is
  // there, but 999 does not reach the money.
  TakeTableLimits(&record_, shortRead);
  EXPECT_EQ(record_.money, 1234.56);
  EXPECT_EQ(record_.minBet, 10.0);
  EXPECT_EQ(record_.bet, 25.0);
}

TEST(CardTableRolesTest, NamedRolesPointAtTheRecordAndRequestsStopAtTheirMost) {
  TableRecord record;
  CardTableRoles roles = NamedRoles(&record);
  EXPECT_EQ(roles.bet, &record.bet);
  EXPECT_EQ(roles.lastBet, &record.lastBet);
  EXPECT_EQ(roles.money, &record.money);
  EXPECT_EQ(roles.minBet, &record.minBet);
  EXPECT_EQ(roles.maxBet, &record.maxBet);
  EXPECT_EQ(roles.resultText, record.resultText);
  EXPECT_EQ(roles.statusString, &record.statusString);
  EXPECT_EQ(roles.requestCount, 0);

  // Calls append to the list: the two flags take slots 0 and 1 and the seven cards take slots 2 to
  // 8, which makes nine.
  AddRequests(&roles, {&record.deal, &record.done});
  AddRequests(&roles, record.cards);
  ASSERT_EQ(roles.requestCount, 9);
  EXPECT_EQ(roles.requests[1], &record.done);
  EXPECT_EQ(roles.requests[2], &record.cards[0]);
  EXPECT_EQ(roles.requests[8], &record.cards[6]);
  // Past the most the roles hold, flags are left out and nothing is written
  // beyond the list.
  int32_t more[10] = {};
  AddRequests(&roles, more);
  EXPECT_EQ(roles.requestCount, kMaxRequestFlags);
  // Nine slots are taken, so more[0] goes to slot 9 and the last slot, kMaxRequestFlags - 1, gets
  // more[kMaxRequestFlags - 10]. The flags after that one are dropped.
  EXPECT_EQ(roles.requests[kMaxRequestFlags - 1], &more[kMaxRequestFlags - 10]);
  AddRequests(&roles, {&record.quit});
  EXPECT_EQ(roles.requestCount, kMaxRequestFlags);
}

// A record that keeps its bet under a name of its own and no last bet.
struct AnteRecord {
  // The bet has no name the kit looks for, so its address is passed in. The fields below keep the
  // common names, because the roles for money, limits and texts are taken from them.
  double ante = 0;
  double money = 0;
  double minBet = 0, maxBet = 0;
  char resultText[kResultTextBytes] = "";
  std::string statusString;
  int32_t deal = 0, fold = 0;
};

// A null last bet stays null in the roles. The record type needs no bet or lastBet member to be
// used this way, since both addresses come from the caller.
TEST(CardTableRolesTest, RolesWithABetOfItsOwnNameKeepTheNamedFieldsAndTheRequests) {
  AnteRecord r;
  const CardTableRoles roles = RolesWithBet(&r, &r.ante, nullptr, {&r.deal, &r.fold});
  EXPECT_EQ(roles.bet, &r.ante);
  EXPECT_EQ(roles.lastBet, nullptr);
  EXPECT_EQ(roles.money, &r.money);
  EXPECT_EQ(roles.minBet, &r.minBet);
  EXPECT_EQ(roles.maxBet, &r.maxBet);
  EXPECT_EQ(roles.resultText, r.resultText);
  EXPECT_EQ(roles.statusString, &r.statusString);
  ASSERT_EQ(roles.requestCount, 2);
  EXPECT_EQ(roles.requests[0], &r.deal);
  EXPECT_EQ(roles.requests[1], &r.fold);

  // A last bet given is the kit's.
  TableRecord t;
  EXPECT_EQ(RolesWithBet(&t, &t.bet, &t.lastBet, {}).lastBet, &t.lastBet);
}

TEST_F(CardTableKitTest, FillRandomOffsetsRefillsTheWholeTableFromTheSharedGenerator) {
  InstalledTable table(kMinimumBetTable, &record_);
  CrtSrand(99);
  std::vector<int> want;
  // The expected values are drawn in the order the fill uses, row by row, 12 x 20 = 240 draws.
  // CrtRand gives no negative numbers, so % 3 - 1 yields -1, 0 or 1.
  for (int i = 0; i < kJitterRows * kJitterEntries; ++i) want.push_back(CrtRand() % 3 - 1);
  // This is draw 241. Getting it from Random() after the fill shows that the fill took exactly 240
  // numbers and that both functions share one sequence.
  const int next = CrtRand();
  const std::vector<int8_t> craps(chipOffsets, chipOffsets + kChipOffsetCount);
  CrtSrand(99);
  FillRandomOffsets();
  for (int row = 0; row < kJitterRows; ++row) {
    for (int i = 0; i < kJitterEntries; ++i) {
      ASSERT_EQ(chipJitter[row][i], want[row * kJitterEntries + i]) << row << "," << i;
    }
  }
  EXPECT_EQ(Random(), next);
  // The reference game's 20-entry table is not touched.
  EXPECT_EQ(std::vector<int8_t>(chipOffsets, chipOffsets + kChipOffsetCount), craps);
}

TEST_F(CardTableKitTest, AStartedClientInstallsTheGameAndBindsTheBalanceToItsChips) {
  const CardTableGame game{kLowStackTable, card_table_test::RolesOfTable};
  // Starting a client writes into the global balance form, so a copy is kept and put back at the
  // end of the test.
  const BalanceForm saved = balanceForm;
  for (auto& row : chipJitter) row[0] = 7;  // no fill leaves a 7
  CrtSrand(5);
  StartCardTableClient(&game, 4);
  EXPECT_EQ(cardTable, &game);
  EXPECT_EQ(std::vector<int>(balanceForm.chipIds, balanceForm.chipIds + chips::kChipCount),
            (std::vector<int>{4, 5, 6, 7, 8}));
  EXPECT_EQ(balanceForm.bettingOpen, &IsBettingOpen);
  // The first fill is copied out before the second one overwrites the table. The same seed must
  // give the same 240 entries, which shows that the start refilled all of them.
  std::vector<int8_t> filled(&chipJitter[0][0], &chipJitter[0][0] + kJitterRows * kJitterEntries);
  CrtSrand(5);
  FillRandomOffsets();
  EXPECT_EQ(filled, std::vector<int8_t>(&chipJitter[0][0],
                                        &chipJitter[0][0] + kJitterRows * kJitterEntries));
  balanceForm = saved;
  UseCardTable(nullptr);
}

TEST_F(CardTableKitTest, ANewClientServesItsGameAndItsChipsFollowTheBettingTime) {
  const BalanceForm before = balanceForm;
  const CardTableGame game{kMinimumBetTable, card_table_test::RolesOfTable};
  CrtSrand(7);
  std::vector<int8_t> want;
  for (int i = 0; i < kJitterRows * kJitterEntries; ++i) want.push_back(CrtRand() % 3 - 1);
  CrtSrand(7);
  StartCardTableClient(&game, 12);
  // The roles are found through the installed game, so this holds only once the start has
  // installed it.
  EXPECT_EQ(RolesOf(&record_).bet, &record_.bet);
  EXPECT_EQ(std::vector<int8_t>(&chipJitter[0][0], &chipJitter[0][0] + want.size()), want);
  for (int i = 0; i < chips::kChipCount; ++i) EXPECT_EQ(balanceForm.chipIds[i], 12 + i);
  ASSERT_TRUE(balanceForm.bettingOpen);
  bettingOpen = 0;
  // The form holds the function and not a copy of the flag, so the display sees a change of
  // betting made after the start.
  EXPECT_EQ(balanceForm.bettingOpen(), 0);
  bettingOpen = 1;
  EXPECT_EQ(balanceForm.bettingOpen(), 1);
  UseCardTable(nullptr);
  balanceForm = before;
}

class StatusWithResultTest : public CardTableKitTest {
 protected:
  // The status text and its pending mark are globals, so they are cleared to make sure that what a
  // test reads was set by its own call.
  void SetUp() override {
    CardTableKitTest::SetUp();
    savedStatusText[0] = '\0';
    statusPending = 0;
  }
};

// The three forms join with two spaces, " - " and one space. The separator is added even when the
// result text is empty, which is why the first text ends in two spaces. Each block ends its
// installed table before the next begins, while the record keeps its result text from the second
// block to the third.
TEST_F(StatusWithResultTest, TextSeparatorAndResultPerForm) {
  {
    InstalledTable table(kMinimumBetTable, &record_);
    SetStatusWithResult(&record_, "Press new game to continue");
    EXPECT_STREQ(savedStatusText, "Press new game to continue  ");
    EXPECT_EQ(record_.statusString, "Press new game to continue  ");
    EXPECT_EQ(statusPending, 1);
  }
  {
    InstalledTable table(kOneDollarTable, &record_);
    std::strcpy(record_.resultText, "Player wins $10.00");
    SetStatusWithResult(&record_, "Press %s to continue", "anywhere");
    EXPECT_STREQ(savedStatusText, "Press anywhere to continue - Player wins $10.00");
    EXPECT_EQ(record_.statusString, savedStatusText);
  }
  {
    InstalledTable table(kLowStackTable, &record_);
    SetStatusWithResult(&record_, "Done");
    EXPECT_STREQ(savedStatusText, "Done Player wins $10.00");
  }
}

TEST_F(StatusWithResultTest, TheContinuePromptFollowsTheNewGameOption) {
  InstalledTable table(kOneDollarTable, &record_);
  std::strcpy(record_.resultText, "Player wins $10.00");
  const ButtonTableForm kept = buttonForm;
  const bool option = NewGameButtonOn();
  ButtonEntry buttons[2] = {};
  // The global form points at a local array here, so the kept form must be put back before the
  // test returns.
  buttonForm = ButtonTableForm{.table = buttons, .size = 2};
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    // The flag is cleared in each round; otherwise the 1 from the first round would still be there
    // when the option is off.
    buttons[1].enabled = 0;
    SetNewGameButton(on);
    PromptToContinue(&record_, 1);
    EXPECT_EQ(buttons[1].enabled, on ? 1 : 0);
    EXPECT_STREQ(savedStatusText, on ? "Press new game to continue - Player wins $10.00"
                                     : "Press anywhere to continue - Player wins $10.00");
  }
  SetNewGameButton(option);
  buttonForm = kept;
}

// Only the caller's text is formatted: "%d%%" with 50 gives "50%". The result text is joined on
// afterwards and must never act as a format, since its %s and %n would read and write through
// arguments that were not passed.
TEST_F(StatusWithResultTest, APercentInTheResultTextIsShownAsItStands) {
  InstalledTable table(kMinimumBetTable, &record_);
  std::strcpy(record_.resultText, "100% %s%n%d");
  SetStatusWithResult(&record_, "%d%%", 50);
  EXPECT_STREQ(savedStatusText, "50%  100% %s%n%d");
}

TEST_F(StatusWithResultTest, AResultTextWithoutItsEndIsReadWithinItsField) {
  InstalledTable table(kOneDollarTable, &record_);
  // The field is filled to its last byte with no terminator, so the read has to stop at
  // kResultTextBytes by itself.
  std::memset(record_.resultText, 'x', sizeof record_.resultText);
  SetStatusWithResult(&record_, "A");
  EXPECT_EQ(record_.statusString, "A - " + std::string(kResultTextBytes, 'x'));
  // The status line keeps its 280 characters.
  const std::string longText(400, 'y');
  SetStatusWithResult(&record_, "%s", longText.c_str());
  // The 299 limit applies to the formatted text alone: of 400 characters 299 stay, then come the 3
  // of " - " and the whole result text. The record keeps this full string, while the displayed
  // copy is cut further.
  EXPECT_EQ(record_.statusString.size(), 299u + 3u + kResultTextBytes);
  EXPECT_EQ(std::strlen(savedStatusText), static_cast<size_t>(kStatusTextMax));
}

// The kit's drawing on the UI test sheet, with a text-box strip of colour 9
// at (0, 530): a test form cuts its boxes from there.
class TextBoxTest : public ui_test::UiSheet {
 protected:
  static constexpr uint8_t kStrip = 9;
  // The base builds the test sheet first, and the strip is then painted onto it.
  void SetUp() override {
    UiSheet::SetUp();
    sheetDib.Fill(0, 530, 200, 20, kStrip);
  }
  // The form is taken by value, so the shared test forms keep their own strip position.
  static CardTableForm WithStrip(CardTableForm form) {
    form.textBoxSourceX = 0;
    form.textBoxSourceY = 530;
    return form;
  }
  TableRecord record_;
};

using ui_test::Shown;

// The box begins 4 left of and 1 above the text and is 7 wider than it: 10 + 7 = 17 columns, 96 to
// 112, and rows 49 to 58. Column 113 and row 59 are the first ones outside.
TEST_F(TextBoxTest, TheBoxFramesTheTextAndStaysUntilErased) {
  InstalledTable table(WithStrip(kMinimumBetTable), &record_);
  // Glyphs are 4 wide: "AB" measures 10, so the box is 17 x 10 at (96, 49).
  DrawTextBox(100, 50, "%c%c", 'A', 'B');
  EXPECT_EQ(Shown(96, 49), kStrip);
  EXPECT_EQ(Shown(112, 58), kStrip);
  EXPECT_EQ(Shown(113, 50), ui_test::kTable);
  EXPECT_EQ(Shown(96, 59), ui_test::kTable);
  EXPECT_EQ(Shown(100, 50), ui_test::kGlyph);
  EXPECT_EQ(Shown(103, 57), ui_test::kGlyph);
  EXPECT_EQ(Shown(104, 50), kStrip);  // the blank column between the glyphs
  EXPECT_EQ(Shown(105, 50), ui_test::kGlyph);
  // The box lies in the background: the frame's sprites go, the box stays.
  screenBuffer.Invalidate(1);
  EXPECT_EQ(Shown(96, 49), kStrip);

  // The erase reaches 3 columns further than the box.
  screenBuffer.DrawToBackground(113, 49, &sheetDib, 0, 530, 3, 1, -1);
  // Strip pixels now lie at 113 to 115, within the erase of 17 + 3 = 20 columns from 96, and at
  // 116 to 118, just past it.
  screenBuffer.DrawToBackground(116, 49, &sheetDib, 0, 530, 3, 1, -1);
  // The erase measures the formatted text, so "AB" matches the box that was drawn from "%c%c".
  EraseTextBox(100, 50, "AB");
  for (int x = 96; x < 116; ++x) {
    for (int y = 49; y < 59; ++y) ASSERT_EQ(Shown(x, y), ui_test::kTable) << x << "," << y;
  }
  EXPECT_EQ(Shown(116, 49), kStrip);
}

TEST_F(TextBoxTest, TheTextIsKeyedOnIndexZeroOrOnTheFontsKeyColour) {
  // The blank glyph is all key colour: drawn with index 0 as the key it
  // shows, keyed on the font's key colour it does not.
  {
    InstalledTable table(WithStrip(kMinimumBetTable), &record_);
    DrawTextBox(100, 50, "A A");
    EXPECT_EQ(Shown(105, 50), ui_test::kKey);
  }
  {
    InstalledTable table(WithStrip(kFontKeyedTable), &record_);
    // This text is drawn 30 rows lower, because the first box is still in the background at row
    // 50.
    DrawTextBox(100, 80, "A A");
    EXPECT_EQ(Shown(105, 80), kStrip);
    EXPECT_EQ(Shown(100, 80), ui_test::kGlyph);
  }
}

TEST_F(TextBoxTest, TheTextIsCutToTheFormsBuffer) {
  InstalledTable table(WithStrip(kOneDollarTable), &record_);
  // 20 bytes: 19 glyphs, 95 pixels, so the box is 102 wide.
  DrawTextBox(20, 50, "%s", "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  // The box starts at 16, 4 left of the text, so with 102 columns its last one is 117 and the
  // table shows again at 118.
  EXPECT_EQ(Shown(16 + 101, 50), kStrip);
  EXPECT_EQ(Shown(16 + 102, 50), ui_test::kTable);
}

// The area is 34 x 84 from (303, y), and only y depends on the form. A larger patch is painted
// around it, so the opposite corners show that the area was restored and the four pixels just
// outside show that nothing more was.
TEST_F(TextBoxTest, ClearBetStackAreaRestoresTheAreaOfTheForm) {
  for (const auto& [form, y] : {std::pair{&kMinimumBetTable, 94}, {&kLowStackTable, 176}}) {
    InstalledTable table(*form, &record_);
    screenBuffer.background.Fill(290, y - 10, 60, 100, kStrip);
    ClearBetStackArea();
    EXPECT_EQ(Shown(303, y), ui_test::kTable);
    EXPECT_EQ(Shown(303 + 33, y + 83), ui_test::kTable);
    EXPECT_EQ(Shown(302, y), kStrip);
    EXPECT_EQ(Shown(303 + 34, y), kStrip);
    EXPECT_EQ(Shown(303, y - 1), kStrip);
    EXPECT_EQ(Shown(303, y + 84), kStrip);
  }
}

TEST(CardTableRecordTest, NamedRolesPointAtTheFieldsAndKeepTheRequestsInOrder) {
  TableRecord r;
  const CardTableRoles roles = NamedRoles(&r, {&r.deal, &r.done, &r.newGame});
  EXPECT_EQ(roles.bet, &r.bet);
  EXPECT_EQ(roles.lastBet, &r.lastBet);
  EXPECT_EQ(roles.money, &r.money);
  EXPECT_EQ(roles.minBet, &r.minBet);
  EXPECT_EQ(roles.maxBet, &r.maxBet);
  EXPECT_EQ(roles.resultText, r.resultText);
  EXPECT_EQ(roles.statusString, &r.statusString);
  ASSERT_EQ(roles.requestCount, 3);
  EXPECT_EQ(roles.requests[0], &r.deal);
  EXPECT_EQ(roles.requests[1], &r.done);
  EXPECT_EQ(roles.requests[2], &r.newGame);

  // More flags than the roles hold: the first ones are kept.
  int32_t flags[kMaxRequestFlags + 2] = {};
  // The list names two flags more than the roles hold. The count must stop at kMaxRequestFlags,
  // with the flags in their given order up to the last slot.
  const CardTableRoles cut =
      NamedRoles(&r, {&flags[0], &flags[1], &flags[2], &flags[3], &flags[4], &flags[5], &flags[6],
                      &flags[7], &flags[8], &flags[9], &flags[10], &flags[11], &flags[12],
                      &flags[13], &flags[14], &flags[15], &flags[16], &flags[17]});
  ASSERT_EQ(cut.requestCount, kMaxRequestFlags);
  EXPECT_EQ(cut.requests[kMaxRequestFlags - 1], &flags[kMaxRequestFlags - 1]);
}

TEST(CardTableRecordTest, AStartedRecordHasItsGameItsChipsAndFreshJitter) {
  // The game has no roles function: a start only installs the game, fills the table and sets the
  // balance form, so it needs none.
  const CardTableGame game{kOneDollarTable, nullptr};
  for (auto& row : chipJitter) {
    for (int8_t& entry : row) entry = 7;
  }
  balanceForm = BalanceForm{};
  // A value the start has no reason to touch; finding it again below shows that only the chip ids
  // and the betting function were set.
  balanceForm.y = 442;
  StartCardTableClient(&game, 4);
  EXPECT_EQ(cardTable, &game);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(balanceForm.chipIds[i], 4 + i);
  EXPECT_EQ(balanceForm.bettingOpen, &IsBettingOpen);
  EXPECT_EQ(balanceForm.y, 442);  // the rest of the display is the game's
  std::vector<int> seen(3, 0);
  for (const auto& row : chipJitter) {
    for (const int8_t entry : row) {
      ASSERT_GE(entry, -1);
      ASSERT_LE(entry, 1);
      // The entries -1, 0 and 1 are counted at indexes 0, 1 and 2; the range checks above are
      // fatal, so the index cannot leave the vector.
      ++seen[entry + 1];
    }
  }
  for (const int count : seen) EXPECT_GT(count, 0);
  UseCardTable(nullptr);
  balanceForm = BalanceForm{};
}

}  // namespace
}  // namespace card_table
