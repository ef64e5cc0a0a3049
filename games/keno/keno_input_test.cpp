// The Keno button table and window: the bets a balance covers, marking and
// unmarking numbers, New Game over Play ten rounds' place, the Play buttons
// and their refusals, Space and Esc, presses that slip off their button, the
// window's mouse and the placement a close keeps, and the server's fatal box
// shown once.
#include <gtest/gtest.h>

#include "games/keno/keno_display_test_support.h"
#include "games/keno/keno_input.h"
#include "games/keno/keno_server.h"
#include "games/keno/keno_window.h"
#include "shell/comm/comm.h"
#include "shell/graphics/button_map.h"
#include "shell/graphics/screen_buffer.h"

namespace keno_test {
namespace {

using namespace keno;

class Input : public DisplayTable {
 protected:
  static void Press(int id) { PressButtonKey(id, kLeftClick); }
  static void Enable(std::initializer_list<int> ids, bool on = true) {
    for (int id : ids) ButtonAtId(id)->enabled = on ? 1 : 0;
  }
};

TEST_F(Input, ABetTheBalanceCannotCoverFallsToTheNextSmaller) {
  struct Case {
    double money;
    int button;
    int bet;
  } cases[] = {{7, kBetTenButton, 5},   {3, kBetTenButton, 1},   {0.5, kBetTenButton, 0},
               {10, kBetTenButton, 10}, {5, kBetFiveButton, 5},  {4.99, kBetFiveButton, 1},
               {1, kBetOneButton, 1},   {0.99, kBetOneButton, 0}};
  for (const Case& c : cases) {
    OpenBoard(c.money);
    s->bet = 99;
    Press(c.button);
    EXPECT_EQ(s->bet, c.bet) << c.money << " " << c.button;
  }
  // The bet is lit, the others not.
  OpenBoard(100);
  Press(kBetFiveButton);
  EXPECT_EQ(ButtonAtId(kBetFiveButton)->drawn, 1);
  EXPECT_EQ(ButtonAtId(kBetOneButton)->drawn, 0);
  EXPECT_EQ(ButtonAtId(kBetTenButton)->drawn, 0);
}

// A key or a simulated press is a release: it acts, with the action's own
// sound but not the press's click; a real press down clicks.
TEST_F(Input, ASimulatedPressActsWithoutThePressClick) {
  OpenBoard(100);
  platform::ClearRecordedSounds();
  Press(kBetFiveButton);
  EXPECT_EQ(s->bet, 5);
  Press(kFirstCellButton + 6);
  EXPECT_EQ(s->marked[7], 7);
  EXPECT_EQ(TimesPlayed("c_button.wav"), 0);
  EXPECT_EQ(TimesPlayed("c_chip.wav"), 1) << "marking's own sound";
  ButtonMap map{0, 0, 1, 1, 4, std::vector<uint8_t>(4, kBetTenButton)};
  ButtonMap* const kept = buttonMap;
  buttonMap = &map;
  KenoInputHandler(0, 0, WM_LBUTTONDOWN, 0, 0);
  KenoInputHandler(0, 0, WM_LBUTTONUP, 0, 0);
  buttonMap = kept;
  EXPECT_EQ(TimesPlayed("c_button.wav"), 1);
  EXPECT_EQ(s->bet, 10);
  // A simulated press of a disabled button holds nothing and draws nothing.
  Enable({kPlayOneButton}, false);
  ButtonAtId(kPlayOneButton)->drawn = -1;
  Press(kPlayOneButton);
  EXPECT_EQ(PressedButton(), 0);
  EXPECT_EQ(ButtonAtId(kPlayOneButton)->drawn, -1);
}

TEST_F(Input, NumbersAreMarkedUpToTenAndUnmarkedByASecondClick) {
  OpenBoard(100);
  Mark({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  EXPECT_EQ(s->spots, 10);
  EXPECT_EQ(TimesPlayed("c_chip.wav"), 10);
  Mark({11});
  EXPECT_EQ(s->spots, 10) << "an eleventh number is ignored";
  EXPECT_EQ(s->marked[11], 0);
  EXPECT_EQ(Shown(layout::CellRect(11).x, layout::CellRect(11).y), kTable);
  Mark({4});
  EXPECT_EQ(s->spots, 9);
  EXPECT_EQ(s->marked[4], 0);
  EXPECT_EQ(Shown(layout::CellRect(4).x, layout::CellRect(4).y), kTable);
  EXPECT_EQ(Shown(layout::CellRect(3).x, layout::CellRect(3).y), kMarked);
  // A locked board takes no marks.
  boardLocked = 1;
  Mark({20});
  EXPECT_EQ(s->marked[20], 0);
}

TEST_F(Input, PlayTakesTheStakesAndRefusesWhatTheBalanceCannotCover) {
  OpenBoard(7);
  Press(kBetFiveButton);
  Mark({5, 17, 42});
  Press(kPlayFiveButton);  // $25 on $7
  EXPECT_EQ(s->playRequest, 0);
  EXPECT_DOUBLE_EQ(s->money, 7);
  Press(kPlayOneButton);
  EXPECT_EQ(s->playRequest, 1);
  EXPECT_EQ(s->rounds, 1);
  EXPECT_DOUBLE_EQ(s->money, 2);
  EXPECT_EQ(boardLocked, 1);

  // Fewer than three numbers: the box, unless a replay runs.
  OpenBoard(100);
  s->playRequest = 0;
  Mark({5, 17});
  Press(kPlayOneButton);
  EXPECT_EQ(s->playRequest, 0);
  ASSERT_FALSE(platform::RecordedBoxes().empty());
  EXPECT_EQ(platform::RecordedBoxes().back().text, "The minimum numbers to bet on is 3!");
}

TEST_F(Input, PlayFiveAndTenFollowTheBetAndTheBalance) {
  OpenBoard(30);
  Enable({kPlayOneButton, kPlayFiveButton, kPlayTenButton}, false);
  Press(kBetFiveButton);  // Play one round still off: nothing follows
  EXPECT_FALSE(IsButtonEnabled(kPlayFiveButton));
  Enable({kPlayOneButton});
  Press(kBetFiveButton);  // $25 and $50 on $30
  EXPECT_TRUE(IsButtonEnabled(kPlayFiveButton));
  EXPECT_FALSE(IsButtonEnabled(kPlayTenButton));
  Press(kBetOneButton);
  EXPECT_TRUE(IsButtonEnabled(kPlayTenButton));
}

TEST_F(Input, WhileNewGameIsOnPlayTensPlaceIsNewGame) {
  Enable({kNewGameButton});
  Press(kPlayTenButton);
  EXPECT_EQ(s->newGameRequest, 1);
  EXPECT_FALSE(IsButtonEnabled(kNewGameButton)) << "a press turns it off";
  EXPECT_EQ(s->rounds, 0);
  EXPECT_EQ(HoverName(kNewGameButton), std::string("New Game"));
  EXPECT_EQ(HoverName(kFirstCellButton), nullptr);
  EXPECT_EQ(HoverName(200), nullptr);
}

TEST_F(Input, APressLetGoOffItsButtonDoesNothing) {
  OpenBoard(100);
  KenoInputHandler(0, 0, WM_LBUTTONDOWN, MK_LBUTTON, 0);  // no map: no button
  EXPECT_EQ(PressedButton(), 0);
  // A press held on Bet $5 and let go elsewhere.
  hoverButton = 0;
  PressButtonKey(kBetFiveButton, kLeftClick);
  s->bet = 1;
  KenoInputHandler(0, 0, WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(s->bet, 1);
  // Help, Options and Quit go unlogged; a bet is logged with the step.
  btnLogClient.DeleteAll();
  clientStepCounter = 4;
  Press(kBetOneButton);
  EXPECT_EQ(btnLogClient.Count(), 1);
}

TEST_F(Input, SpaceMarksTheLastNumbersAgainWhileTheBoardIsOpen) {
  OpenBoard(100);
  KenoWndProc(0, WM_KEYDOWN, VK_SPACE, 0);  // before any play: nothing
  EXPECT_EQ(s->spots, 0);
  EXPECT_EQ(replayRequest, 1);
  for (int n : {5, 17, 42}) s->sentSnapshot[n] = n;
  s->lastBet = 5;
  platform::ClearRecordedSounds();
  KenoWndProc(0, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(s->spots, 3);
  EXPECT_EQ(s->bet, 5);
  EXPECT_EQ(TimesPlayed("c_chip.wav"), 0) << "marked without the chip sound";
  EXPECT_EQ(anyKeyPressed, 1);
}

TEST_F(Input, QuittingWhileQuitIsOffIsRefusedWithABox) {
  Enable({kQuitButton}, false);
  KenoWndProc(0, WM_CLOSE, 0, 0);
  EXPECT_EQ(s->quitRequest, 0);
  ASSERT_EQ(BoxCount(), 1);
  EXPECT_EQ(platform::RecordedBoxes()[0].text, "You can't quit at this point");
  EXPECT_EQ(platform::RecordedBoxes()[0].title, "Keno");
  Enable({kQuitButton});
  KenoWndProc(0, WM_CLOSE, 0, 0);
  EXPECT_EQ(s->quitRequest, 1);
  EXPECT_EQ(BoxCount(), 1);
}

LPARAM PointParam(int x, int y) { return (static_cast<LPARAM>(y) << 16) | (x & 0xFFFF); }

// The mouse reaches the table at its client point less the drawing origin,
// not while a restore's replay blocks the player's input; a mouse button
// counts as a key either way, a move does not.
TEST_F(Input, TheWindowsMouseReachesTheTableUnlessAReplayBlocksIt) {
  ButtonMap map{0, 0, 1, 1, 4, std::vector<uint8_t>(4, kBetFiveButton)};
  ButtonMap* const kept = buttonMap;
  buttonMap = &map;
  drawOriginX = 30;
  drawOriginY = 20;
  auto click = [] {
    KenoWndProc(0, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(30, 20));
    KenoWndProc(0, WM_LBUTTONUP, 0, PointParam(30, 20));
  };
  OpenBoard(100);
  s->bet = 1;
  btnPlaybackClient.playing = 1;
  anyKeyPressed = 0;
  click();
  EXPECT_EQ(s->bet, 1) << "blocked by the replay";
  EXPECT_EQ(anyKeyPressed, 1);
  btnPlaybackClient.playing = 0;
  anyKeyPressed = 0;
  KenoWndProc(0, WM_MOUSEMOVE, 0, PointParam(30, 20));
  EXPECT_EQ(hoverButton, kBetFiveButton);
  EXPECT_EQ(anyKeyPressed, 0);
  click();
  EXPECT_EQ(s->bet, 5);
  MINMAXINFO info = {};
  KenoWndProc(0, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, 650);
  EXPECT_EQ(info.ptMinTrackSize.y, 510);
  drawOriginX = drawOriginY = 0;
  buttonMap = kept;
}

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

// An accepted close keeps a maximised window as 1 and a normal one as 0 for
// the next start; a minimised window, or a refused close, leaves the word.
TEST_F(Input, AnAcceptedCloseKeepsTheWindowsPlacementForTheNextStart) {
  WNDCLASS windowClass = {};
  windowClass.lpfnWndProc = PlainProc;
  windowClass.lpszClassName = "KenoPlacement";
  ASSERT_TRUE(RegisterClass(&windowClass));
  const HWND window = CreateWindow("KenoPlacement", "Keno", 0, 0, 0, 640, 480, 0, nullptr, nullptr);
  ASSERT_NE(window, 0u);
  struct Case {
    int show;
    bool quitEnabled;
    uint16_t before, after;
  };
  for (const Case c : {Case{SW_MAXIMIZE, true, 0, 1}, Case{SW_SHOWNORMAL, true, 1, 0},
                       Case{SW_MINIMIZE, true, 1, 1}, Case{SW_MINIMIZE, true, 0, 0},
                       Case{SW_MAXIMIZE, false, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.show << (c.quitEnabled ? " Quit on" : " Quit off"));
    ShowWindow(window, SW_SHOWNORMAL);
    ShowWindow(window, c.show);
    Enable({kQuitButton}, c.quitEnabled);
    s->quitRequest = 0;
    casinoCfg.maximised = c.before;
    KenoWndProc(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(casinoCfg.maximised, c.after);
    EXPECT_EQ(s->quitRequest, c.quitEnabled ? 1 : 0);
  }
  DestroyWindow(window);
}

// Over an enabled button the status line holds; over the board it blanks at
// 15 frames and shows its text again from 50 on.
TEST_F(Input, TheStatusLineHoldsOverTheButtonsAndNotOverTheBoard) {
  SetStatusText("%s", "Mark one to ten numbers and then press Play");
  PrintStatusMsg(nullptr);
  const int y = layout::kStatusLine.y;
  auto frames = [](int n) {
    for (int i = 0; i < n; ++i) {
      StatusHoverTimeout();
      KenoStatusHover();
    }
  };
  hoverButton = kBetFiveButton;
  frames(60);
  EXPECT_GT(GlyphsAt(layout::kStatusLine.x, y, layout::kStatusLine.w), 0);
  hoverButton = kFirstCellButton + 20;
  frames(16);
  EXPECT_EQ(GlyphsAt(layout::kStatusLine.x, y, layout::kStatusLine.w), 0);
  frames(40);
  EXPECT_GT(GlyphsAt(layout::kStatusLine.x, y, layout::kStatusLine.w), 0);
}

// The server answers -2 in every frame after a failure; its box shows once.
TEST_F(Input, TheServersFatalBoxShowsOnce) {
  EXPECT_EQ(ReportServerStep(0), 0);
  EXPECT_EQ(BoxCount(), 0);
  for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(ReportServerStep(-2), -2);
  ASSERT_EQ(BoxCount(), 1);
  EXPECT_EQ(platform::RecordedBoxes()[0].title, "INFO");
  EXPECT_EQ(platform::RecordedBoxes()[0].text, "SERVER FATAL ERROR");
}

// A hovered button's text and the player's status go to the window at once:
// the frame's list of drawn places is flushed; the text fields wait for the
// frame's own flush.
TEST_F(Input, TheHoverTextAndThePlayersStatusAreFlushedAtOnceAndTheTextFieldsAreNot) {
  auto drawnSoFar = [] { return screenBuffer.countA; };
  screenBuffer.RestoreBackground(0, 0, 8, 8);
  ASSERT_GT(drawnSoFar(), 0);
  kenoView.drawMainClientStatus();
  EXPECT_EQ(drawnSoFar(), 0) << "the player's status";

  // A map with Help (2) everywhere.
  ButtonMap map{0, 0, 1, 1, 4, std::vector<uint8_t>(4, kHelpButton)};
  ButtonMap* const kept = buttonMap;
  buttonMap = &map;
  screenBuffer.RestoreBackground(0, 0, 8, 8);
  KenoInputHandler(0, 0, WM_MOUSEMOVE, 0, 0);
  buttonMap = kept;
  EXPECT_EQ(hoverButton, kHelpButton);
  EXPECT_EQ(drawnSoFar(), 0) << "a hovered button's text";

  kenoView.showNumberCount(3);
  kenoView.showPlayerWin(12);
  EXPECT_GT(drawnSoFar(), 0) << "the text fields";
}

}  // namespace
}  // namespace keno_test
