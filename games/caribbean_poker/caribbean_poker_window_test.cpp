// The Caribbean Poker window and ante entry on the headless backend: the
// one-third rule and the limits with their boxes, the chip a right press
// takes, the re-ante, the presses logged for a restore (Space and right
// presses among them) and replayed as they were, New game on Surrender's
// place, the keys and closing the window.
#include "games/caribbean_poker/caribbean_poker_window.h"

#include <gtest/gtest.h>

#include <string>

#include "games/caribbean_poker/caribbean_poker_ante.h"
#include "games/caribbean_poker/caribbean_poker_client.h"
#include "games/caribbean_poker/caribbean_poker_layout.h"
#include "platform/platform.h"
#include "platform/sound_record.h"
#include "platform/platform_test_support.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/frame.h"
#include "shell/frame/options.h"
#include "shell/graphics/button_map.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/restore/playback.h"
#include "shell/restore/restore.h"
#include "shell/ui/status_line.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_input.h"
#include "shell/card_table/card_table_kit.h"

namespace caribbean_poker {
namespace {

namespace layout = caribbean_poker_layout;

constexpr uint8_t kKey = 7, kTable = 20, kDealLit = 50;

class CaribbeanWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseFreshRuntimeDir();
    ASSERT_EQ(sheetDib.Create(layout::kSheetWidth, layout::kSheetHeight), 1);
    sheetDib.Fill(0, 0, layout::kSheetWidth, layout::kSheetHeight, kKey);
    sheetDib.Fill(0, 0, 640, 480, kTable);
    sheetDib.Fill(641, 1, 57, 36, kDealLit);
    transparentColour = kKey | 0x1000000;
    ASSERT_EQ(screenBuffer.Init(nullptr, &sheetDib, 640, 480), 1);
    statusForm = StatusLineForm{};
    casinoCfg = CasinoCfg{};
    casinoCfg.midiMusic = 0;
    card_table::SetNewGameButton(true);
    restoreMode = 0;
    ProgramFrame().running = 1;
    s_ = NewCaribbeanClientState();
    ASSERT_NE(s_, nullptr);
    ProgramFrame().clientState = s_;
    InstallCaribbeanButtons();
    btnLogClient.DeleteAll();
    btnPlaybackClient.Reset();
    btnPlaybackClient.received = 1;

    WNDCLASS windowClass = {};
    windowClass.lpfnWndProc = CaribbeanWndProc;
    windowClass.lpszClassName = "Caribbean Poker";
    ASSERT_TRUE(RegisterClass(&windowClass));
    ProgramFrame().mainWindow =
        CreateWindow("Caribbean Poker", "Caribbean Poker", 0, 0, 0, 640, 480, 0, nullptr, nullptr);
    ASSERT_NE(ProgramFrame().mainWindow, 0u);
    OpenBetting(100, 5, 500);
    platform::ClearRecordedBoxes();
  }

  void TearDown() override {
    btnLogClient.DeleteAll();
    btnPlaybackClient.Reset();
    DestroyWindow(ProgramFrame().mainWindow);
    ProgramFrame().mainWindow = 0;
    ProgramFrame().clientState = nullptr;
    DeleteClientState(s_);
    screenBuffer.Free();
    sheetDib.Free();
    ProgramFrame().running = 0;
  }

  // Betting open as in the betting state: the balance shown enables the
  // chips it covers and with them the ante spot.
  void OpenBetting(double money, double minBet, double maxBet) {
    s_->money = money;
    s_->minBet = minBet;
    s_->maxBet = maxBet;
    s_->ante = 0;
    s_->state = CaribbeanClientState::kBetting;
    caribbeanButtons[kAnteSpotButton].enabled = 1;
    caribbeanButtons[kExitButton].enabled = 1;
    card_table::bettingOpen = 1;
    ShowBalance(money);
  }

  static void Press(int id, int code = kLeftClick) { CaribbeanInputHandler(0, 0, code, 0, id); }
  // The mouse pressed and released over the button (a map of one pixel that
  // is the button): the press-down has its sound, a key press has none.
  static void Click(int id, int code = kLeftClick) {
    ButtonMap map{0, 0, 1, 1, 4, {static_cast<uint8_t>(id), 0, 0, 0}};
    ButtonMap* const before = buttonMap;
    buttonMap = &map;
    const bool right = code == kRightClick;
    CaribbeanInputHandler(drawOriginX, drawOriginY, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN,
                          right ? MK_RBUTTON : MK_LBUTTON, 0);
    CaribbeanInputHandler(drawOriginX, drawOriginY, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, 0);
    buttonMap = before;
  }

  static std::string LastBox() {
    const auto& boxes = platform::RecordedBoxes();
    return boxes.empty() ? "" : boxes.back().title + ": " + boxes.back().text;
  }

  CaribbeanClientState* s_ = nullptr;
};

TEST_F(CaribbeanWindowTest, AnteStaysWithinAThirdOfTheBalance) {
  s_->ante = 30;
  Press(5);  // $5: 100 / 35 < 3
  EXPECT_EQ(s_->ante, 30);
  EXPECT_EQ(LastBox(), "Invalid Ante: Ante must be 1/3 of total money!");
  platform::ClearRecordedBoxes();
  Press(4);  // $1: 100 / 31 >= 3
  EXPECT_EQ(s_->ante, 31);
  EXPECT_TRUE(platform::RecordedBoxes().empty());
  EXPECT_EQ(caribbeanButtons[kDealButton].enabled, 1);
}

TEST_F(CaribbeanWindowTest, AnteIsCutToTheMaximumThenRefused) {
  OpenBetting(5000, 5, 500);
  s_->ante = 480;
  Press(6);  // $25 adds only 20
  EXPECT_EQ(s_->ante, 500);
  EXPECT_TRUE(platform::RecordedBoxes().empty());
  Press(4);
  EXPECT_EQ(s_->ante, 500);
  EXPECT_EQ(LastBox(), "Bet Error: You have bet your maximum");
  // During a restore the call-out sounds but no box stops the replay.
  platform::ClearRecordedBoxes();
  restoreMode = 1;
  Press(4);
  EXPECT_TRUE(platform::RecordedBoxes().empty());
}

TEST_F(CaribbeanWindowTest, DealNeedsTheMinimumAnte) {
  Press(4);
  EXPECT_EQ(s_->ante, 1);
  EXPECT_EQ(caribbeanButtons[kDealButton].enabled, 0);
  Press(5);
  EXPECT_EQ(s_->ante, 6);
  EXPECT_EQ(caribbeanButtons[kDealButton].enabled, 1);
  EXPECT_EQ(*screenBuffer.background.PixelAddress(210, 430), kDealLit) << "Deal drawn lit";
  Press(5, kRightClick);  // takes the $5 off: below the minimum again
  EXPECT_EQ(s_->ante, 1);
  EXPECT_EQ(caribbeanButtons[kDealButton].enabled, 0);
  Press(6, kRightClick);  // $25 off an ante of 1 takes the whole ante
  EXPECT_EQ(s_->ante, 0);
}

TEST_F(CaribbeanWindowTest, RightPressOnTheAnteTakesTheTopChip) {
  OpenBetting(5000, 5, 500);
  struct Case {
    double ante, left;
  };
  for (const Case c :
       {Case{37, 36}, Case{125, 100}, Case{500, 0}, Case{105, 100}, Case{200, 100}}) {
    s_->ante = c.ante;
    Press(kAnteSpotButton, kRightClick);
    EXPECT_EQ(s_->ante, c.left) << c.ante;
  }
}

TEST_F(CaribbeanWindowTest, ReAnteLaysTheLastAnteOrAThirdOfTheBalance) {
  OpenBetting(120, 5, 500);
  s_->lastBet = 50;
  EXPECT_EQ(CanRepeatLastBet(), 1);
  Press(kAnteSpotButton);
  EXPECT_EQ(s_->ante, 40);
  EXPECT_EQ(caribbeanButtons[kDealButton].enabled, 1);

  OpenBetting(300, 5, 500);
  s_->lastBet = 50;
  Press(kAnteSpotButton);
  EXPECT_EQ(s_->ante, 50);
  EXPECT_EQ(CanRepeatLastBet(), 0);  // already laid
}

TEST_F(CaribbeanWindowTest, SpaceAndRightPressesAreLoggedAndReplayedAsTheyWere) {
  s_->lastBet = 20;
  clientStepCounter = 4;
  SendMessage(ProgramFrame().mainWindow, WM_KEYUP, VK_SPACE, 0);
  EXPECT_EQ(s_->ante, 20);
  Press(kAnteSpotButton, kRightClick);  // takes 5
  Press(4);
  EXPECT_EQ(s_->ante, 16);
  ASSERT_EQ(btnLogClient.Count(), 3);
  ASSERT_EQ(btnLogClient.Rewind(), 1);
  btnLog* first = static_cast<btnLog*>(btnLogClient.GetAtCursor());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->button, kAnteSpotButton);
  EXPECT_EQ(first->step, 4);
  EXPECT_EQ(first->value, kLeftPressValue);
  ASSERT_EQ(btnLogClient.Next(), 1);
  btnLog* second = static_cast<btnLog*>(btnLogClient.GetAtCursor());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->button, kAnteSpotButton);
  EXPECT_EQ(second->value, kRightPressValue);

  // The same presses replayed lay the same ante.
  OpenBetting(100, 5, 500);
  btnPlaybackClient.DeleteAll();
  btnPlaybackClient.AddEntry(kAnteSpotButton, 4, kLeftPressValue);
  btnPlaybackClient.AddEntry(kAnteSpotButton, 4, kRightPressValue);
  btnPlaybackClient.AddEntry(4, 4, kLeftPressValue);
  btnPlaybackClient.ReplayButtons(4);
  EXPECT_EQ(s_->ante, 16);
  EXPECT_EQ(btnPlaybackClient.Count(), 0);
}

TEST_F(CaribbeanWindowTest, SurrendersPlaceIsNewGameWhileNewGameIsEnabled) {
  caribbeanButtons[kSurrenderButton].enabled = 1;
  caribbeanButtons[kNewGameButton].enabled = 1;
  continueRequested = 0;
  Press(kSurrenderButton);
  EXPECT_EQ(continueRequested, 1);
  EXPECT_EQ(s_->surrenderRequest, 0);
  EXPECT_EQ(caribbeanButtons[kNewGameButton].enabled, 0);
  Press(kSurrenderButton);
  EXPECT_EQ(s_->surrenderRequest, 1);
}

TEST_F(CaribbeanWindowTest, AnyKeyReleasePressesNewGame) {
  caribbeanButtons[kNewGameButton].enabled = 1;
  continueRequested = 0;
  SendMessage(ProgramFrame().mainWindow, WM_KEYUP, 'X', 0);
  EXPECT_EQ(continueRequested, 1);
  // With the New Game button off a key or a click anywhere continues.
  card_table::SetNewGameButton(false);
  continueRequested = 0;
  SendMessage(ProgramFrame().mainWindow, WM_KEYUP, 'X', 0);
  EXPECT_EQ(continueRequested, 1);
  continueRequested = 0;
  CaribbeanInputHandler(600, 300, WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(continueRequested, 1);
}

TEST_F(CaribbeanWindowTest, DealKeyCopiesTheAnteIntoTheLastBet) {
  Press(6);
  SendMessage(ProgramFrame().mainWindow, WM_CHAR, 'd', 0);
  EXPECT_EQ(s_->lastBet, 25);
  EXPECT_EQ(s_->dealRequest, 1);
}

TEST_F(CaribbeanWindowTest, CloseIsTakenOnlyWhileExitIsEnabled) {
  caribbeanButtons[kExitButton].enabled = 0;
  SendMessage(ProgramFrame().mainWindow, WM_CLOSE, 0, 0);
  EXPECT_EQ(s_->exitRequest, 0);
  EXPECT_EQ(LastBox(), "Caribbean Poker: You can't quit at this point");
  caribbeanButtons[kExitButton].enabled = 1;
  SendMessage(ProgramFrame().mainWindow, WM_CLOSE, 0, 0);
  EXPECT_EQ(s_->exitRequest, 1);
}

// The chip sound of a press: a chip adds while the ante is below the
// maximum, a right press takes only from an ante; the re-ante sounds when it
// would lay something new; Deal and Exit click.
TEST_F(CaribbeanWindowTest, PressesSoundAsTheyChangeTheAnte) {
  OpenBetting(5000, 5, 500);
  casinoCfg.soundEffects = 1;
  auto sounds = [] {
    std::string out;
    for (const auto& s : platform::RecordedSounds()) {
      const size_t slash = s.sound.rfind('/');
      out += s.sound.substr(slash == std::string::npos ? 0 : slash + 1) + " ";
    }
    platform::ClearRecordedSounds();
    return out;
  };
  platform::ClearRecordedSounds();
  Click(4, kRightClick);  // nothing to take
  EXPECT_EQ(sounds(), "");
  Click(4);
  EXPECT_EQ(sounds(), "c_chip.wav ");
  Click(4, kRightClick);
  EXPECT_EQ(sounds(), "c_chip.wav ");
  s_->ante = 500;
  Click(4);  // at the maximum: no chip sound (the call-out is a voice sample)
  EXPECT_EQ(sounds().find("c_chip.wav"), std::string::npos);
  s_->ante = 0;
  s_->lastBet = 50;
  Click(kAnteSpotButton);
  EXPECT_EQ(sounds(), "c_chip.wav ");
  Click(kAnteSpotButton);  // the same ante again: silent
  EXPECT_EQ(sounds(), "");
  // A key lays the last ante again as the release alone, without the sound.
  s_->ante = 0;
  Press(kAnteSpotButton);
  EXPECT_EQ(sounds(), "");
  EXPECT_EQ(s_->ante, 50);
  Click(kDealButton);
  EXPECT_EQ(sounds(), "c_button.wav ");
}

}  // namespace
}  // namespace caribbean_poker
