// The Baccarat window and bet entry on the headless backend: the limits with
// their box, the stake cut to the bet maximum, Deal following the minimum,
// the right press, the chip stepped down to what the balance covers, the
// re-bet and its presses replayed by a restore, the keys.
#include "games/baccarat/baccarat_window.h"

#include <gtest/gtest.h>

#include <string>

#include "games/baccarat/baccarat_bets.h"
#include "games/baccarat/baccarat_client.h"
#include "games/baccarat/baccarat_layout.h"
#include "platform/platform.h"
#include "platform/platform_test_support.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/frame.h"
#include "shell/frame/options.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/restore/playback.h"
#include "shell/restore/restore.h"
#include "shell/ui/status_line.h"
#include "shell/ui/table_kit.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_input.h"
#include "shell/card_table/card_table_kit.h"

namespace baccarat {
namespace {

namespace layout = baccarat_layout;

constexpr uint8_t kKey = 7, kTable = 20;

// Runs the real button table, window procedure and betting code against a fresh client state. Each
// test starts with $3000, a $5 minimum, a $500 bet maximum, a $1000 table limit and the $5 chip
// chosen.
class BaccaratWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseFreshRuntimeDir();
    ASSERT_EQ(sheetDib.Create(layout::kSheetWidth, layout::kSheetHeight), 1);
    sheetDib.Fill(0, 0, layout::kSheetWidth, layout::kSheetHeight, kKey);
    // The sheet is first filled with the key colour, then its top left 640 by 480 becomes plain
    // table, so the background differs from the transparent colour.
    sheetDib.Fill(0, 0, 640, 480, kTable);
    transparentColour = kKey | 0x1000000;
    ASSERT_EQ(screenBuffer.Init(nullptr, &sheetDib, 640, 480), 1);
    statusForm = StatusLineForm{};
    casinoCfg = CasinoCfg{};
    casinoCfg.midiMusic = 0;
    card_table::SetNewGameButton(true);
    restoreMode = 0;
    ProgramFrame().running = 1;
    s_ = NewBaccaratClientState();
    ASSERT_NE(s_, nullptr);
    // The frame and the fixture share this one state; TearDown clears the frame's pointer before
    // deleting it.
    ProgramFrame().clientState = s_;
    InstallBaccaratButtons();
    btnLogClient.DeleteAll();
    btnPlaybackClient.Reset();
    btnPlaybackClient.received = 1;

    WNDCLASS windowClass = {};
    windowClass.lpfnWndProc = BaccaratWndProc;
    windowClass.lpszClassName = "Baccarat";
    ASSERT_TRUE(RegisterClass(&windowClass));
    ProgramFrame().mainWindow =
        CreateWindow("Baccarat", "Baccarat", 0, 0, 0, 640, 480, 0, nullptr, nullptr);
    ASSERT_NE(ProgramFrame().mainWindow, 0u);
    OpenBetting(3000, 5, 500, 1000);
    // Cleared again after OpenBetting, so that tests counting or replaying presses see only their
    // own.
    btnLogClient.DeleteAll();
    platform::ClearRecordedBoxes();
  }

  void TearDown() override {
    btnLogClient.DeleteAll();
    btnPlaybackClient.Reset();
    // The window goes first, while the client state its procedure can reach still exists.
    DestroyWindow(ProgramFrame().mainWindow);
    ProgramFrame().mainWindow = 0;
    ProgramFrame().clientState = nullptr;
    DeleteClientState(s_);
    screenBuffer.Free();
    sheetDib.Free();
    ProgramFrame().running = 0;
    restoreMode = 0;
  }

  // Betting open as in the betting state, with the $5 chip chosen.
  void OpenBetting(double money, double minBet, double maxBet, double maxTable, int chip = 1) {
    s_->money = money;
    s_->minBet = minBet;
    s_->maxBet = maxBet;
    s_->maxTable = maxTable;
    // All four are zeroed together, since totalBets has to equal the sum of the three stakes.
    s_->playerBet = s_->bankerBet = s_->tieBet = s_->totalBets = 0;
    s_->state = BaccaratClientState::kBetting;
    card_table::bettingOpen = 1;
    EnableAreaButtons();
    ShowBalance(money);
    // The same two calls as a chip press makes, so chipChoice may end below the chip asked for.
    ChooseChip(s_, chip);
    SelectAffordableChip(s_);
  }

  // The forced id names the button, so the coordinates stay 0, 0 and no test depends on the
  // layout.
  static void Press(int id, int code = kLeftClick) { BaccaratInputHandler(0, 0, code, 0, id); }
  void Choose(int chip) { Press(kFirstChipButton + chip); }

  static std::string LastBox() {
    const auto& boxes = platform::RecordedBoxes();
    return boxes.empty() ? "" : boxes.back().title + ": " + boxes.back().text;
  }

  // Also checks that totalBets kept in step with the three separate stakes.
  void ExpectStakes(double player, double banker, double tie) const {
    EXPECT_EQ(s_->playerBet, player);
    EXPECT_EQ(s_->bankerBet, banker);
    EXPECT_EQ(s_->tieBet, tie);
    EXPECT_EQ(s_->totalBets, player + banker + tie);
  }

  BaccaratClientState* s_ = nullptr;
};

TEST_F(BaccaratWindowTest, TheTableLimitRefusesAChipThatWouldPassIt) {
  OpenBetting(3000, 5, 500, 500);
  // 300 already staked plus the $500 chip makes 800, over this test's table limit of 500, so the
  // press is refused whole and not cut down.
  s_->playerBet = s_->totalBets = 300;
  Choose(4);
  Press(kBankerAreaButton);
  ExpectStakes(300, 0, 0);
  EXPECT_EQ(LastBox(), "Bet Error: You have bet your maximum");
  // During a restore the call-out sounds but no box stops the replay.
  platform::ClearRecordedBoxes();
  restoreMode = 1;
  Press(kBankerAreaButton);
  EXPECT_TRUE(platform::RecordedBoxes().empty());
}

// 400 plus the $500 chip would be 900, so the stake is cut to the maximum of 500 without a box.
// After that even the $1 chip is refused, on the other two areas as well, though the total of 500
// is under the table limit of 1000.
TEST_F(BaccaratWindowTest, AStakeIsCutToTheBetMaximumAndThenEveryChipIsRefused) {
  s_->playerBet = s_->totalBets = 400;
  Choose(4);
  Press(kPlayerAreaButton);
  ExpectStakes(500, 0, 0);
  EXPECT_TRUE(platform::RecordedBoxes().empty());
  for (int area : {kPlayerAreaButton, kBankerAreaButton, kTieAreaButton}) {
    platform::ClearRecordedBoxes();
    Choose(0);
    Press(area);
    EXPECT_EQ(LastBox(), "Bet Error: You have bet your maximum") << area;
  }
  ExpectStakes(500, 0, 0);
}

// The bet maximum applies to each area by itself: 400 on Player leaves room for a full 500 on
// Banker, and the total of 900 stays within the table limit of 1000.
TEST_F(BaccaratWindowTest, AFullChipOnAnotherAreaIsTaken) {
  s_->playerBet = s_->totalBets = 400;
  Choose(4);
  Press(kBankerAreaButton);
  ExpectStakes(400, 500, 0);
  EXPECT_TRUE(platform::RecordedBoxes().empty());
}

// Follows the Tie stake around the $5 minimum: 1 leaves Deal off, 1 + 5 = 6 turns it on, and 6 - 5
// = 1 turns it off again. Taking 5 from the last 1 stops at 0 and never goes negative.
TEST_F(BaccaratWindowTest, DealFollowsTheMinimumAndARightPressTakesTheChipOff) {
  Choose(0);
  Press(kTieAreaButton);
  ExpectStakes(0, 0, 1);
  EXPECT_EQ(baccaratButtons[kDealButton].enabled, 0);
  Choose(1);
  Press(kTieAreaButton);
  ExpectStakes(0, 0, 6);
  EXPECT_EQ(baccaratButtons[kDealButton].enabled, 1);
  Press(kTieAreaButton, kRightClick);
  ExpectStakes(0, 0, 1);
  EXPECT_EQ(baccaratButtons[kDealButton].enabled, 0);
  Press(kTieAreaButton, kRightClick);  // more than the stake: the whole stake
  ExpectStakes(0, 0, 0);
  Press(kPlayerAreaButton, kRightClick);  // nothing on it: nothing happens
  ExpectStakes(0, 0, 0);
}

TEST_F(BaccaratWindowTest, TheChoiceStepsDownToAChipTheBalanceCovers) {
  struct Case {
    double money;
    int chip, chosen;
  };
  // A balance of 60 steps the $500 chip down to the $25 one, 7 steps down to the $5 one, and 0.5
  // covers no chip at all, which gives kNoChip.
  for (const Case c : {Case{60, 4, 2}, Case{3000, 4, 4}, Case{7, 3, 1}, Case{0.5, 0, kNoChip}}) {
    OpenBetting(c.money, 5, 500, 1000, c.chip);
    EXPECT_EQ(s_->chipChoice, c.chosen) << c.money;
  }
  // The index is that of the largest chip not above the amount: 499 falls short of chip 4 and
  // gives 3, and 0 gives -1.
  EXPECT_EQ(ChipIndexForAmount(500), 4);
  EXPECT_EQ(ChipIndexForAmount(499), 3);
  EXPECT_EQ(ChipIndexForAmount(25), 2);
  EXPECT_EQ(ChipIndexForAmount(5), 1);
  EXPECT_EQ(ChipIndexForAmount(1), 0);
  EXPECT_EQ(ChipIndexForAmount(0), -1);
}

TEST_F(BaccaratWindowTest, SpaceLaysTheLastStakesAndTheirPressesReplayThem) {
  s_->lastPlayerBet = 130;
  s_->lastBankerBet = 0;
  s_->lastTieBet = 6;
  EXPECT_EQ(CanRepeatLastBet(), 1);
  // The presses are logged under this step, and ReplayButtons(4) below has to name the same one.
  clientStepCounter = 4;
  SendMessage(ProgramFrame().mainWindow, WM_KEYUP, VK_SPACE, 0);
  ExpectStakes(130, 0, 6);
  EXPECT_EQ(s_->chipChoice, 1) << "the chip chosen before";
  EXPECT_EQ(baccaratButtons[kDealButton].enabled, 1);
  // With stakes now lying on the table, the re-bet is no longer offered.
  EXPECT_EQ(CanRepeatLastBet(), 0);

  // The logged presses, replayed on a bare table, lay the same stakes and
  // leave the same chip chosen.
  btnPlaybackClient.DeleteAll();
  // Copies the log entry by entry into the playback list, as a restore would receive it; Rewind
  // and Next return 0 when there is no further entry.
  for (int more = btnLogClient.Rewind(); more; more = btnLogClient.Next()) {
    const auto* e = static_cast<const btnLog*>(btnLogClient.GetAtCursor());
    btnPlaybackClient.AddEntry(e->button, e->step, e->value);
  }
  EXPECT_GT(btnPlaybackClient.Count(), 5);
  // Sets the stakes back to zero, so what is found afterwards can only come from the replay.
  OpenBetting(3000, 5, 500, 1000, 1);
  btnPlaybackClient.ReplayButtons(4);
  // Replayed entries are used up; one left over would mean a press the replay did not reach.
  EXPECT_EQ(btnPlaybackClient.Count(), 0);
  ExpectStakes(130, 0, 6);
  EXPECT_EQ(s_->chipChoice, 1);
}

// The Player stake alone reaches the maximum of 500, a point at which ordinary presses are refused
// everywhere. The re-bet must still lay 100 on Banker, for a total of 600, and its logged presses
// must do the same when replayed.
TEST_F(BaccaratWindowTest, AReBetWithAStakeAtTheMaximumReplaysWhole) {
  s_->lastPlayerBet = 500;
  s_->lastBankerBet = 100;
  s_->lastTieBet = 0;
  clientStepCounter = 4;
  SendMessage(ProgramFrame().mainWindow, WM_KEYUP, VK_SPACE, 0);
  ExpectStakes(500, 100, 0);
  btnPlaybackClient.DeleteAll();
  for (int more = btnLogClient.Rewind(); more; more = btnLogClient.Next()) {
    const auto* e = static_cast<const btnLog*>(btnLogClient.GetAtCursor());
    btnPlaybackClient.AddEntry(e->button, e->step, e->value);
  }
  OpenBetting(3000, 5, 500, 1000, 1);
  btnPlaybackClient.ReplayButtons(4);
  ExpectStakes(500, 100, 0);
  EXPECT_EQ(s_->chipChoice, 1);
}

TEST_F(BaccaratWindowTest, RightPressesAreLoggedAsRightPresses) {
  clientStepCounter = 3;
  Press(kBankerAreaButton);
  Press(kBankerAreaButton, kRightClick);
  ASSERT_EQ(btnLogClient.Count(), 2);
  ASSERT_EQ(btnLogClient.Rewind(), 1);
  ASSERT_EQ(btnLogClient.Next(), 1);
  const auto* second = static_cast<const btnLog*>(btnLogClient.GetAtCursor());
  EXPECT_EQ(second->button, kBankerAreaButton);
  // Both presses carry the same button id, so only the value tells a replay to take chips off and
  // not add them.
  EXPECT_EQ(second->value, kRightPressValue);
}

TEST_F(BaccaratWindowTest, KeysPressChipsDealAndNewGame) {
  // The number keys count from 1 while chips count from 0, so '4' chooses chip 3.
  SendMessage(ProgramFrame().mainWindow, WM_CHAR, '4', 0);
  EXPECT_EQ(s_->chipChoice, 3);
  // Puts a stake above the minimum down first, since Deal is not enabled without one.
  Press(kPlayerAreaButton);
  SendMessage(ProgramFrame().mainWindow, WM_CHAR, 'd', 0);
  EXPECT_EQ(s_->dealRequest, 1);
  baccaratButtons[kNewGameButton].enabled = 1;
  continueRequested = 0;
  SendMessage(ProgramFrame().mainWindow, WM_KEYUP, 'X', 0);
  EXPECT_EQ(continueRequested, 1);
  EXPECT_EQ(baccaratButtons[kNewGameButton].enabled, 0);
}

// While Exit is disabled, closing the window only brings up a box with the window form's title.
// Once it is enabled, the close becomes an exit request on the client state.
TEST_F(BaccaratWindowTest, CloseIsTakenOnlyWhileExitIsEnabled) {
  baccaratButtons[kExitButton].enabled = 0;
  SendMessage(ProgramFrame().mainWindow, WM_CLOSE, 0, 0);
  EXPECT_EQ(LastBox(), "Baccarat: You can't quit at this point");
  EXPECT_EQ(s_->exitRequest, 0);
  baccaratButtons[kExitButton].enabled = 1;
  SendMessage(ProgramFrame().mainWindow, WM_CLOSE, 0, 0);
  EXPECT_EQ(s_->exitRequest, 1);
}

}  // namespace
}  // namespace baccarat
