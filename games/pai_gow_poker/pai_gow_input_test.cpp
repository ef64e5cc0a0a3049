// The Pai Gow Poker table's input: the chip entry within the money and the
// maximum, the bet spot's removals, the repeat of the last bet, the keys, the
// close, the player's input ignored while a replay runs, and every change of
// the bet logged so that a replay lays the same bet.
#include <gtest/gtest.h>

#include <vector>

#include "games/pai_gow_poker/pai_gow_client.h"
#include "games/pai_gow_poker/pai_gow_view.h"
#include "games/pai_gow_poker/pai_gow_window.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/sound_record.h"
#include "shell/frame/frame.h"
#include "shell/frame/options.h"
#include "shell/ui/ui_test_support.h"
#include "shell/restore/playback.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_kit.h"

namespace pai_gow {
namespace {

class PaiGowInput : public ui_test::UiSheet {
 protected:
  void SetUp() override {
    UiSheet::SetUp();
    platform::ClearRecordedBoxes();
    platform::ClearRecordedSounds();
    card_table::cardTableCfg = card_table::CardTableCfg{};
    btnLogClient.DeleteAll();
    btnPlaybackClient.Reset();
    btnPlaybackClient.received = 1;
    continueFlag = 0;
    clientStepCounter = 7;
    ProgramFrame().running = 1;
    InstallPaiGowButtons();
    s = NewPaiGowClientState();
    ASSERT_NE(s, nullptr);
    ProgramFrame().clientState = s;
    s->money = 1000;
    s->minBet = 5;
    s->maxBet = 500;
    Open();
  }
  void TearDown() override {
    ProgramFrame().clientState = nullptr;
    DeleteClientState(s);
    ProgramFrame().running = 0;
    card_table::bettingOpen = 0;
    card_table::UseCardTable(nullptr);
    buttonForm = ButtonTableForm{};
    btnLogClient.DeleteAll();
    btnPlaybackClient.Reset();
    UiSheet::TearDown();
  }
  // Betting open, as the client's state 7 has it.
  void Open() {
    card_table::bettingOpen = 1;
    EnableButton(kBetSpotButton);
    ShowBalance(s->money - s->bet);
  }
  static std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const auto& box : platform::RecordedBoxes()) texts.push_back(box.text);
    return texts;
  }
  static std::vector<btnLog> Logged() {
    std::vector<btnLog> out;
    for (int more = btnLogClient.Rewind(); more && btnLogClient.HasCursor();
         more = btnLogClient.Next()) {
      out.push_back(*static_cast<btnLog*>(btnLogClient.GetAtCursor()));
    }
    return out;
  }
  bool Enabled(int id) { return IsButtonEnabled(id) != 0; }
  // The player's keys and close, as the window procedure takes them.
  static void KeyUp(WPARAM key) { PaiGowWndProc(0, WM_KEYUP, key, 0); }
  static void Char(WPARAM character, LPARAM bits) { PaiGowWndProc(0, WM_CHAR, character, bits); }
  static void Close() { PaiGowWndProc(0, WM_CLOSE, 0, 0); }

  PaiGowClientState* s = nullptr;
};

TEST_F(PaiGowInput, ChipsStayWithinTheMaximumAndTheMoney) {
  s->bet = 490;
  PlacePaiGowChip(25);
  EXPECT_DOUBLE_EQ(s->bet, 500);  // only $10 fits
  EXPECT_TRUE(BoxTexts().empty());
  PlacePaiGowChip(1);
  EXPECT_DOUBLE_EQ(s->bet, 500);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"You have bet your maximum"});
  EXPECT_EQ(platform::RecordedBoxes()[0].title, "Bet Error");

  s->bet = 0;
  s->money = 20;
  PlacePaiGowChip(25);  // the free money does not cover it
  EXPECT_DOUBLE_EQ(s->bet, 0);
  PlacePaiGowChip(5);
  EXPECT_DOUBLE_EQ(s->bet, 5);
  EXPECT_TRUE(Enabled(kDealButton));  // the minimum is reached
  PlacePaiGowChip(-100);              // more than the bet: nothing is left
  EXPECT_DOUBLE_EQ(s->bet, 0);
  EXPECT_FALSE(Enabled(kDealButton));

  card_table::bettingOpen = 0;
  PlacePaiGowChip(5);
  EXPECT_DOUBLE_EQ(s->bet, 0);
}

TEST_F(PaiGowInput, ARightPressOnTheBetSpotTakesTheSmallestChipThatLeavesARoundBet) {
  struct Case {
    int bet, taken;
  };
  for (const Case c : {Case{7, 1}, Case{30, 5}, Case{125, 25}, Case{300, 100}, Case{500, 500}}) {
    EXPECT_EQ(BetSpotRemoval(c.bet), c.taken) << c.bet;
    s->bet = c.bet;
    Open();
    PaiGowInputHandler(0, 0, kRightClick, 0, kBetSpotButton);
    EXPECT_DOUBLE_EQ(s->bet, c.bet - c.taken) << c.bet;
  }
}

TEST_F(PaiGowInput, TheRepeatLaysTheLastBetOrTheMinimumWhenTheMoneyIsShort) {
  s->lastBet = 40;
  RepeatLastBet();
  EXPECT_DOUBLE_EQ(s->bet, 40);
  s->bet = 0;
  s->money = 30;
  RepeatLastBet();
  EXPECT_DOUBLE_EQ(s->bet, 5);
  card_table::bettingOpen = 0;
  s->bet = 0;
  RepeatLastBet();
  EXPECT_DOUBLE_EQ(s->bet, 0);
}

TEST_F(PaiGowInput, KeysPressTheirButtonsOnlyInTheirOwnCase) {
  EnableButton(kDealButton);
  Char('d', 0);
  EXPECT_EQ(s->dealRequest, 1);
  s->dealRequest = 0;
  Char('D', kKeyRepeatBit);  // an auto-repeat presses nothing
  EXPECT_EQ(s->dealRequest, 0);
  EnableButton(kDoneButton);
  Char('N', 0);
  EXPECT_EQ(s->doneRequest, 1);

  platform::ClearRecordedSounds();
  Char('P', 0);  // help is the small p only
  EXPECT_TRUE(platform::RecordedSounds().empty());
  Char('p', 0);
  EXPECT_FALSE(platform::RecordedSounds().empty());  // the Help button's click
}

TEST_F(PaiGowInput, AnyKeyReleasePressesNewGameOrContinues) {
  EnableButton(kNewGameButton);
  card_table::SetNewGameButton(true);
  KeyUp('X');
  EXPECT_EQ(s->newGameRequest, 1);
  EXPECT_EQ(continueFlag, 1);
  EXPECT_FALSE(Enabled(kNewGameButton));

  continueFlag = 0;
  KeyUp('X');  // New game gone, the option on: nothing continues
  EXPECT_EQ(continueFlag, 0);
  card_table::SetNewGameButton(false);
  KeyUp('X');
  EXPECT_EQ(continueFlag, 1);
}

TEST_F(PaiGowInput, TheCloseQuitsOnlyWhileExitIsEnabled) {
  ButtonAtId(kExitButton)->enabled = 0;
  Close();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"You can't quit at this point"});
  EXPECT_EQ(s->quitRequest, 0);
  EnableButton(kExitButton);
  Close();
  EXPECT_EQ(s->quitRequest, 1);
}

TEST_F(PaiGowInput, ThePlayersInputIsIgnoredWhileAReplayRuns) {
  btnPlaybackClient.playing = 1;
  s->lastBet = 25;
  card_table::SetNewGameButton(false);
  KeyUp(VK_SPACE);
  EXPECT_DOUBLE_EQ(s->bet, 0);
  EXPECT_EQ(continueFlag, 0);
  EnableButton(kDealButton);
  Char('d', 0);
  EXPECT_EQ(s->dealRequest, 0);
  // A close is no press: it is answered as at any time.
  Close();
  EXPECT_EQ(s->quitRequest, 1);
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_TRUE(Logged().empty());
}

// Every way of changing the bet is logged; the replay of the log, from the
// same table, lays the same bet.
TEST_F(PaiGowInput, AReplayOfTheLoggedPressesLaysTheSameBet) {
  s->lastBet = 130;
  KeyUp(VK_SPACE);                                                // 130, as a press of the bet spot
  PaiGowInputHandler(0, 0, kRightClick, 0, kBetSpotButton);       // - 5
  PaiGowInputHandler(0, 0, kLeftClick, 0, kFirstChipButton + 2);  // + 25
  PaiGowInputHandler(0, 0, kRightClick, 0, kFirstChipButton);     // - 1
  ASSERT_DOUBLE_EQ(s->bet, 149);
  const std::vector<btnLog> log = Logged();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].button, kBetSpotButton);
  EXPECT_EQ(log[1].value, kRightPressValue);
  for (const btnLog& press : log) {
    EXPECT_EQ(press.step, 7);
    EXPECT_TRUE(IsLoggablePress(press));
  }

  btnLogClient.DeleteAll();
  s->bet = 0;
  Open();
  for (const btnLog& press : log) btnPlaybackClient.AddEntry(press.button, press.step, press.value);
  btnPlaybackClient.AddEntry(card_table::kLastBetButton, 10130, 0.0f);
  ReplayPaiGowButtons(7);
  EXPECT_DOUBLE_EQ(s->bet, 149);
  EXPECT_EQ(btnPlaybackClient.Count(), 1);  // the last bet waits for its taker
}

TEST_F(PaiGowInput, TheReplayDropsPressesNoRoundLogs) {
  for (const btnLog& press : {btnLog{kOptionsButton, 0, 0}, btnLog{kExitButton, 0, 0},
                              btnLog{kDealButton, 0, kRightPressValue}, btnLog{99, 0, 0},
                              btnLog{kDealButton, -1, 0}, btnLog{kDealButton, 0, 5.0f}}) {
    EXPECT_FALSE(IsLoggablePress(press)) << press.button << " " << press.step;
  }
  btnPlaybackClient.AddEntry(kExitButton, 0, 0);
  btnPlaybackClient.AddEntry(kFirstChipButton + 1, 0, 0);
  ReplayPaiGowButtons(0);
  EXPECT_DOUBLE_EQ(s->bet, 5);
  EXPECT_EQ(btnPlaybackClient.Count(), 0);
}

}  // namespace
}  // namespace pai_gow
