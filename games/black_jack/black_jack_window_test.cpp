// The Black Jack window on the headless backend: chips and the bet spot's
// left and right presses, the maximum, the re-bet, the press log a restore
// replays, New game on Split's place, the keys and closing the window.
#include "games/black_jack/black_jack_window.h"

#include <gtest/gtest.h>

#include <string>

#include "games/black_jack/black_jack_client.h"
#include "games/black_jack/black_jack_view.h"
#include "platform/platform.h"
#include "platform/sound_record.h"
#include "platform/platform_test_support.h"
#include "shell/audio/sound_play.h"
#include "shell/frame/frame.h"
#include "shell/frame/options.h"
#include "shell/restore/playback.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_kit.h"

namespace black_jack {
namespace {

class BlackJackWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseFreshRuntimeDir();
    platform::ClearRecordedBoxes();
    platform::ClearRecordedSounds();
    casinoCfg = CasinoCfg{};
    casinoCfg.midiMusic = 0;
    card_table::cardTableCfg = card_table::CardTableCfg{};
    voiceOption = {card_table::GetVoiceOption, card_table::SetVoiceOption};
    blackJackView = FirstBlackJackView();
    s = NewBlackJackClientState();
    ASSERT_NE(s, nullptr);
    ProgramFrame().clientState = s;
    ProgramFrame().running = 1;
    InstallBlackJackButtons();
    btnLogClient.DeleteAll();
    btnPlaybackClient.Reset();
    btnPlaybackClient.received = 1;  // as after the first message of a start without a replay
    continueFlag = 0;
    WNDCLASS windowClass = {};
    windowClass.lpfnWndProc = BlackJackWndProc;
    windowClass.lpszClassName = "Black Jack";
    ASSERT_TRUE(RegisterClass(&windowClass));
    ProgramFrame().mainWindow =
        CreateWindow("Black Jack", "Black Jack", 0, 0, 0, 640, 480, 0, nullptr, nullptr);
    ASSERT_NE(ProgramFrame().mainWindow, 0u);
    // Betting open with $1000 on a $5 to $500 table.
    s->money = 1000;
    s->minBet = 5;
    s->maxBet = 500;
    s->state = BlackJackClientState::kBetting;
    card_table::bettingOpen = 1;
    for (int id = kFirstChipButton; id <= kExitButton; ++id) EnableButton(id);
    blackJackButtons[kDealButton].enabled = 0;
  }
  void TearDown() override {
    DestroyWindow(ProgramFrame().mainWindow);
    ProgramFrame().mainWindow = 0;
    ProgramFrame().clientState = nullptr;
    DeleteClientState(s);
    card_table::UseCardTable(nullptr);
    card_table::bettingOpen = 0;
    buttonForm = ButtonTableForm{};
    btnLogClient.DeleteAll();
    btnPlaybackClient.Reset();
    ProgramFrame().running = 0;
    voiceOption = {};
  }
  static void Left(int id) { BlackJackInputHandler(0, 0, kLeftClick, 0, id); }
  static void Right(int id) { BlackJackInputHandler(0, 0, kRightClick, 0, id); }
  static int Boxes() { return static_cast<int>(platform::RecordedBoxes().size()); }
  static int TimesPlayed(const char* sound) {
    int n = 0;
    for (const auto& played : platform::RecordedSounds())
      n += played.sound.find(sound) != std::string::npos;
    return n;
  }
  void Key(UINT message, WPARAM key) { SendMessage(ProgramFrame().mainWindow, message, key, 0); }

  BlackJackClientState* s = nullptr;
};

TEST_F(BlackJackWindowTest, ChipsAddAndTakeAwayWithinTheMoneyAndTheMaximum) {
  Left(kFirstChipButton + 1);  // $5: the minimum, Deal comes on
  EXPECT_DOUBLE_EQ(s->bet, 5);
  EXPECT_DOUBLE_EQ(s->stake1, 5);  // the stack on the first stake's spot
  EXPECT_TRUE(IsButtonEnabled(kDealButton));
  Right(kFirstChipButton);  // $1 off: below the minimum, Deal goes off
  EXPECT_DOUBLE_EQ(s->bet, 4);
  EXPECT_FALSE(IsButtonEnabled(kDealButton));
  Right(kFirstChipButton + 2);  // $25 off a bet of 4 takes it all
  EXPECT_DOUBLE_EQ(s->bet, 0);

  // $500 with $300 to the maximum adds $300; at the maximum a chip shows the box.
  s->bet = 200;
  Left(kLastChipButton);
  EXPECT_DOUBLE_EQ(s->bet, 500);
  EXPECT_EQ(Boxes(), 0);
  Left(kFirstChipButton);
  EXPECT_DOUBLE_EQ(s->bet, 500);
  ASSERT_EQ(Boxes(), 1);
  EXPECT_EQ(platform::RecordedBoxes()[0].text, "You have bet your maximum");
  EXPECT_EQ(platform::RecordedBoxes()[0].title, "Bet Error");
  EXPECT_EQ(TimesPlayed("c_max.wav"), 1);

  // A chip the money left cannot cover does nothing, and makes no sound.
  s->bet = 0;
  s->money = 80;
  platform::ClearRecordedSounds();
  EnableButton(kFirstChipButton + 3);
  Left(kFirstChipButton + 3);
  EXPECT_DOUBLE_EQ(s->bet, 0);
  EXPECT_EQ(Boxes(), 1);
}

TEST_F(BlackJackWindowTest, TheBetSpotTakesTheTopChipAndLaysTheLastBetAgain) {
  struct Case {
    double bet;
    int taken;
  };
  for (const Case c :
       {Case{130, -5}, Case{500, -500}, Case{7, -1}, Case{150, -25}, Case{1200, -100}}) {
    EXPECT_EQ(TopChipAmount(c.bet), c.taken) << c.bet;
  }
  s->bet = 130;
  Right(kBetAgainButton);
  EXPECT_DOUBLE_EQ(s->bet, 125);

  // Re-bet of 200 with 150.75 lays 150.
  s->bet = 0;
  s->lastBet = 200;
  s->money = 150.75;
  Left(kBetAgainButton);
  EXPECT_DOUBLE_EQ(s->bet, 150);
  EXPECT_TRUE(IsButtonEnabled(kDealButton));

  // The bet spot counts as enabled only while the $1 chip is.
  blackJackButtons[kFirstChipButton].enabled = 0;
  EXPECT_FALSE(IsButtonEnabled(kBetAgainButton));
  EXPECT_FALSE(IsButtonEnabled(kBetAgainButton + 512));
}

TEST_F(BlackJackWindowTest, PressesAreLoggedForARestoreAndReplayAsTheyWere) {
  Left(kFirstChipButton + 2);
  Right(kFirstChipButton);
  Left(kExitButton);  // not logged: it only posts the close
  ASSERT_EQ(btnLogClient.Count(), 2);
  btnLogClient.Rewind();
  const auto* first = static_cast<btnLog*>(btnLogClient.GetAtCursor());
  btnLogClient.Next();
  const auto* second = static_cast<btnLog*>(btnLogClient.GetAtCursor());
  EXPECT_EQ(first->button, kFirstChipButton + 2);
  EXPECT_EQ(first->value, kLeftPressValue);
  // A right press goes into the log as its id plus 512, a press like any other.
  EXPECT_EQ(second->button, kFirstChipButton + 512);
  // The button table and the card-table kit take right presses with the one offset.
  EXPECT_EQ(buttonForm.rightPressOffset, 512);
  EXPECT_EQ(blackJackCardTable.form.rightPressOffset, buttonForm.rightPressOffset);
  EXPECT_EQ(second->value, kLeftPressValue);
  EXPECT_DOUBLE_EQ(s->bet, 24);

  // The same presses replayed take the chip off again; the right press waits
  // while its button is disabled.
  s->bet = 0;
  btnLogClient.DeleteAll();
  btnPlaybackClient.AddEntry(kFirstChipButton + 2, 0, kLeftPressValue);
  btnPlaybackClient.AddEntry(kFirstChipButton + 512, 1, kLeftPressValue);
  btnPlaybackClient.ReplayButtons(0);
  EXPECT_DOUBLE_EQ(s->bet, 25);
  blackJackButtons[kFirstChipButton].enabled = 0;
  btnPlaybackClient.ReplayButtons(1);
  EXPECT_DOUBLE_EQ(s->bet, 25);
  EXPECT_EQ(btnPlaybackClient.Count(), 1);
  blackJackButtons[kFirstChipButton].enabled = 1;
  btnPlaybackClient.ReplayButtons(1);
  EXPECT_DOUBLE_EQ(s->bet, 24);
  EXPECT_EQ(btnPlaybackClient.Count(), 0);
  // Replayed, the presses are logged again as they were.
  ASSERT_EQ(btnLogClient.Count(), 2);
  btnLogClient.Rewind();
  btnLogClient.Next();
  EXPECT_EQ(static_cast<btnLog*>(btnLogClient.GetAtCursor())->button, kFirstChipButton + 512);
}

TEST_F(BlackJackWindowTest, NewGameTakesSplitsPlaceAndAnyKeyOrClickEndsTheResultWithoutIt) {
  blackJackButtons[kSplitButton].enabled = 0;
  blackJackButtons[kNewGameButton].enabled = 1;
  Left(kSplitButton);  // the hit on Split's place is New game
  EXPECT_EQ(continueFlag, 1);
  EXPECT_FALSE(IsButtonEnabled(kNewGameButton));

  // With the New Game option off a key release or a click anywhere continues.
  card_table::SetNewGameButton(false);
  continueFlag = 0;
  Key(WM_KEYUP, 'X');
  EXPECT_EQ(continueFlag, 1);
  continueFlag = 0;
  BlackJackInputHandler(300, 100, WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(continueFlag, 1);
}

TEST_F(BlackJackWindowTest, KeysPressTheirButtons) {
  Key(WM_KEYUP, VK_SPACE);  // re-bet: the minimum was the last bet
  s->lastBet = 25;
  Key(WM_KEYUP, VK_SPACE);
  EXPECT_DOUBLE_EQ(s->bet, 25);
  struct Case {
    WPARAM character;
    int32_t BlackJackClientState::*request;
  };
  s->state = BlackJackClientState::kDecide;
  for (const Case c : {Case{'h', &BlackJackClientState::hitRequest},
                       Case{'S', &BlackJackClientState::standRequest},
                       Case{'u', &BlackJackClientState::doubleRequest},
                       Case{'p', &BlackJackClientState::splitRequest},
                       Case{'D', &BlackJackClientState::dealRequest}}) {
    ClearRequests(s);
    Key(WM_CHAR, c.character);
    EXPECT_EQ(s->*c.request, 1) << static_cast<char>(c.character);
  }
}

TEST_F(BlackJackWindowTest, ClosingWhileAHandIsOpenIsRefused) {
  blackJackButtons[kExitButton].enabled = 0;
  SendMessage(ProgramFrame().mainWindow, WM_CLOSE, 0, 0);
  ASSERT_EQ(Boxes(), 1);
  EXPECT_EQ(platform::RecordedBoxes()[0].text, "You can't quit at this point");
  EXPECT_EQ(platform::RecordedBoxes()[0].title, "Black Jack");
  EXPECT_EQ(s->quitRequest, 0);

  blackJackButtons[kExitButton].enabled = 1;
  SendMessage(ProgramFrame().mainWindow, WM_CLOSE, 0, 0);
  EXPECT_EQ(s->quitRequest, 1);
  EXPECT_EQ(Boxes(), 1);
}

}  // namespace
}  // namespace black_jack
