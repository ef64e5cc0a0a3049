// The machine's buttons and keys: the money operations of Insert, Bet 1
// coin, Bet max coins, Cash out, the coin value and Space, the presses they
// log for a restore, and the close that waits for betting.
#include "games/video_poker/video_poker_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/video_poker/video_poker_view.h"
#include "platform/platform.h"
#include "platform/platform_test_support.h"
#include "platform/sound_record.h"
#include "shell/frame/frame.h"
#include "shell/frame/options.h"
#include "shell/graphics/button_map.h"
#include "shell/restore/playback.h"

namespace video_poker {
namespace {

class VideoPokerWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseFreshRuntimeDir();
    platform::ClearRecordedBoxes();
    casinoCfg = CasinoCfg{};
    casinoCfg.animations = 0;
    videoPokerView = FirstVideoPokerView();
    InstallVideoPokerButtons();
    btnLogClient.DeleteAll();
    btnPlaybackClient.Reset();
    btnPlaybackClient.received = 1;
    btnPlaybackClient.ending = 0;
    s = NewVideoPokerClientState();
    ASSERT_NE(s, nullptr);
    coinValue = 100;
    clientStepCounter = 4;
    OpenBetting(10000);

    WNDCLASS windowClass = {};
    windowClass.lpfnWndProc = VideoPokerWndProc;
    windowClass.lpszClassName = "Video Poker";
    RegisterClass(&windowClass);
    ProgramFrame().mainWindow =
        CreateWindow("Video Poker", "Video Poker", 0, 0, 0, 640, 480, 0, nullptr, nullptr);
    ASSERT_NE(ProgramFrame().mainWindow, 0u);
  }
  void TearDown() override {
    bettingOpen = 0;
    DeleteClientState(s);
  }
  // Betting open with the whole balance on the balance meter.
  void OpenBetting(Cents balance) {
    s->meters = CreditMeters{balance, 0, 0};
    s->state = VideoPokerClientState::kBetting;
    bettingOpen = 1;
    UpdateBetButtons(*s);
    ShowMeters(*s);
  }
  void Press(int id) { PressButtonKey(id, kLeftClick); }
  void Char(char c) { SendMessage(ProgramFrame().mainWindow, WM_CHAR, static_cast<WPARAM>(c), 0); }
  std::vector<int> Logged() {
    std::vector<int> ids;
    for (int more = btnLogClient.Rewind(); more; more = btnLogClient.Next()) {
      ids.push_back(static_cast<btnLog*>(btnLogClient.GetAtCursor())->button);
    }
    return ids;
  }
  CreditMeters Meters(Cents balance, Cents credits, int32_t coins) {
    return {balance, credits, coins};
  }

  VideoPokerClientState* s = nullptr;
};

TEST_F(VideoPokerWindowTest, InsertMovesOnlyWhatTheBalanceCovers) {
  OpenBetting(30000);
  EXPECT_FALSE(IsButtonEnabled(kLastInsertButton));  // $500 over a $300 balance
  InsertMoney(s, 50000);
  EXPECT_EQ(s->meters, Meters(30000, 0, 0));
  OpenBetting(10000);
  Press(kFirstInsertButton + 2);  // $25
  EXPECT_EQ(s->meters, Meters(7500, 2500, 0));
  Press(kBetOneButton);
  for (int i = 0; i < 4; ++i) Char('b');
  EXPECT_EQ(s->meters, Meters(7500, 2000, 5));
  EXPECT_FALSE(IsButtonEnabled(kBetOneButton));  // five coins are the most
  EXPECT_TRUE(IsButtonEnabled(kDealButton));
  // Money moves only while betting is open.
  bettingOpen = 0;
  InsertMoney(s, 100);
  CashOutCredits(s);
  EXPECT_EQ(s->meters, Meters(7500, 2000, 5));
}

// A key is a release of its button: the coin is bet without the machine
// button's press sound; a real press down makes it.
TEST_F(VideoPokerWindowTest, AKeyActsWithoutThePressSound) {
  auto machineClicks = [] {
    int n = 0;
    for (const auto& played : platform::RecordedSounds())
      n += played.sound.find("Vp_Btn.wav") != std::string::npos;
    return n;
  };
  Press(kFirstInsertButton + 1);
  platform::ClearRecordedSounds();
  Char('b');
  EXPECT_EQ(s->meters.betCoins, 1);
  EXPECT_EQ(machineClicks(), 0);
  ButtonMap map{0, 0, 1, 1, 4, std::vector<uint8_t>(4, kBetOneButton)};
  ButtonMap* const kept = buttonMap;
  buttonMap = &map;
  VideoPokerInputHandler(0, 0, WM_LBUTTONDOWN, 0, 0);
  VideoPokerInputHandler(0, 0, WM_LBUTTONUP, 0, 0);
  buttonMap = kept;
  EXPECT_EQ(s->meters.betCoins, 2);
  EXPECT_EQ(machineClicks(), 1);
  // A key of a disabled button neither acts nor redraws it.
  ButtonAtId(kCashOutButton)->enabled = 0;
  ButtonAtId(kCashOutButton)->drawn = -1;
  platform::ClearRecordedSounds();
  Press(kCashOutButton);
  EXPECT_EQ(ButtonAtId(kCashOutButton)->drawn, -1);
  EXPECT_EQ(s->meters.betCoins, 2);
  EXPECT_TRUE(platform::RecordedSounds().empty());
}

TEST_F(VideoPokerWindowTest, BetMaxBetsWhatTheCreditsPayForAndDeals) {
  OpenBetting(300);
  Press(kFirstInsertButton);
  Press(kFirstInsertButton);
  Press(kFirstInsertButton);
  ASSERT_EQ(s->meters, Meters(0, 300, 0));
  // Bet max stays on with a coin's credit: it bets what is paid for.
  ASSERT_TRUE(IsButtonEnabled(kBetMaxButton));
  Char('m');
  EXPECT_EQ(s->meters, Meters(0, 0, 3));
  EXPECT_EQ(s->dealRequest, 1);
  EXPECT_FALSE(IsButtonEnabled(kBetMaxButton));
  // With no coin paid for, Bet max neither bets nor is on.
  s->dealRequest = 0;
  s->meters = Meters(0, 50, 0);
  UpdateBetButtons(*s);
  EXPECT_FALSE(IsButtonEnabled(kBetMaxButton));
  AddCoins(s, kMaxCoins);
  EXPECT_EQ(s->meters, Meters(0, 50, 0));
}

TEST_F(VideoPokerWindowTest, ANewCoinValueGivesTheBetBack) {
  Press(kLastInsertButton - 1);  // $100
  Press(kLastCoinValueButton);   // $5 a coin
  Press(kBetOneButton);
  Press(kBetOneButton);
  ASSERT_EQ(s->meters, Meters(0, 9000, 2));
  Press(kFirstCoinValueButton);  // $0.25
  EXPECT_EQ(coinValue, 25);
  EXPECT_EQ(s->meters, Meters(0, 10000, 0));
  Char('c');  // cash out
  EXPECT_EQ(s->meters, Meters(10000, 0, 0));
  EXPECT_FALSE(IsButtonEnabled(kCashOutButton));
}

TEST_F(VideoPokerWindowTest, SpaceLaysTheLastDealsCoinsAgainAndLogsThemAsPresses) {
  Press(kFirstInsertButton + 1);  // $5
  for (int i = 0; i < 3; ++i) Press(kBetOneButton);
  Char('d');
  EXPECT_EQ(s->repeatCoins, 3);
  // The next round: one coin already bet, Space makes it three again.
  s->dealRequest = 0;
  s->meters = Meters(9500, 400, 1);
  UpdateBetButtons(*s);
  btnLogClient.DeleteAll();
  Char(' ');
  EXPECT_EQ(s->meters, Meters(9500, 200, 3));
  EXPECT_EQ(Logged(), (std::vector<int>{kFirstCoinValueButton + 1, kBetOneButton, kBetOneButton,
                                        kBetOneButton}));
  // Those presses lay the same bet from the meters before it.
  s->meters = Meters(9500, 400, 1);
  UpdateBetButtons(*s);
  for (int id : Logged()) ReplayButton(id);
  EXPECT_EQ(s->meters, Meters(9500, 200, 3));

  // Too little credit for three coins: the box, and nothing changes.
  s->meters = Meters(9800, 200, 0);
  UpdateBetButtons(*s);
  Char(' ');
  ASSERT_EQ(platform::RecordedBoxes().size(), 1u);
  EXPECT_EQ(platform::RecordedBoxes()[0].text, "No credit to bet specified amount");
  EXPECT_EQ(platform::RecordedBoxes()[0].title, "Video Poker");
  EXPECT_EQ(s->meters, Meters(9800, 200, 0));
}

TEST_F(VideoPokerWindowTest, PressesAreLoggedWithTheStepButHelpOptionsAndExitAreNot) {
  platform::QueueDialogScript("press 2");
  Press(kOptionsButton);
  Press(kFirstInsertButton);
  Press(kExitButton);
  Press(kBetOneButton);
  EXPECT_EQ(Logged(), (std::vector<int>{kFirstInsertButton, kBetOneButton}));
  btnLogClient.Rewind();
  EXPECT_EQ(static_cast<btnLog*>(btnLogClient.GetAtCursor())->step, 4);
  // A disabled button neither acts nor logs.
  Press(kFirstHoldButton);
  EXPECT_EQ(Logged().size(), 2u);
  EXPECT_EQ(s->holdRequests[0], 0);
}

TEST_F(VideoPokerWindowTest, CloseIsRefusedWhileCardsMayBeHeldAndWaitsForBetting) {
  EnableButton(kFirstHoldButton);
  SendMessage(ProgramFrame().mainWindow, WM_CLOSE, 0, 0);
  ASSERT_EQ(platform::RecordedBoxes().size(), 1u);
  EXPECT_EQ(platform::RecordedBoxes()[0].text, "You can't quit at this point!");
  EXPECT_EQ(s->quitRequest, 0);
  ButtonAtId(kFirstHoldButton)->enabled = 0;
  SendMessage(ProgramFrame().mainWindow, WM_KEYUP, VK_ESCAPE, 0);
  MSG message;
  while (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  EXPECT_EQ(s->quitRequest, 1);
}

}  // namespace
}  // namespace video_poker
