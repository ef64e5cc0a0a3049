// The Craps window on the headless backend: clicks on the bet spots, the
// press log a restore replays (right presses included), closing the window,
// the key shortcuts and the configuration dialog.
#include "games/craps/craps_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "games/craps/craps_chips.h"
#include "games/craps/craps_client.h"
#include "games/craps/craps_client_test_support.h"
#include "games/craps/craps_layout.h"
#include "games/craps/craps_options.h"
#include "games/craps/craps_rules.h"
#include "platform/platform.h"
#include "platform/platform_test_support.h"
#include "shell/frame/app_setup.h"
#include "shell/graphics/button_map.h"
#include "shell/frame/frame.h"
#include "shell/frame/options.h"
#include "shell/restore/playback.h"
#include "shell/restore/restore.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/ui/status_line.h"

namespace craps {
namespace {

namespace layout = craps_layout;

constexpr int kPasslineId = 11;
constexpr int kDontPassId = 13;
constexpr int kFieldId = 18;
constexpr int kDontComeFourId = 37;  // Don't Come Point 4 and its odds

// Packs a point as mouse messages carry it, y in the high word and x in the low word. The mask
// keeps a negative x from spilling into y.
LPARAM PointParam(int x, int y) { return (static_cast<LPARAM>(y) << 16) | (x & 0xFFFF); }

// The client's test table with the real button table, a window with the
// Craps procedure, and betting open on a come-out with $1000 and the $5 chip.
class CrapsWindowTest : public craps_test::ClientTable {
 protected:
  // The base table comes first, and Open comes last because it enables entries of the button table
  // that InstallCrapsButtons fills.
  void SetUp() override {
    platform::UseFreshRuntimeDir();
    ClientTable::SetUp();
    for (int i = 0; i < kFontTableSize; ++i) font_[i] = layout::kFontTable[i];
    statusForm = StatusLineForm{};
    // The form points at the fixture's own array, so the copied font has to live as long as the
    // test does.
    statusForm.font = font_;
    casinoCfg.midiMusic = 0;
    InstallCrapsButtons();
    // As after the first message of a start without a replay.
    btnLogClient.DeleteAll();
    btnPlaybackClient.Reset();
    btnPlaybackClient.received = 1;
    btnPlaybackClient.ending = 0;
    // Anything but -1 will do here: with -1 left over from an earlier test, destroying the window
    // would delete the client state file.
    lastClientResult = 0;

    WNDCLASS windowClass = {};
    windowClass.lpfnWndProc = CrapsWndProc;
    windowClass.lpszClassName = "Craps";
    ASSERT_TRUE(RegisterClass(&windowClass));
    ProgramFrame().mainWindow =
        CreateWindow("Craps", "Craps", 0, 0, 0, 640, 480, 0, nullptr, nullptr);
    ASSERT_NE(ProgramFrame().mainWindow, 0u);
    Open();
  }

  // The window goes while the client's table still exists, since its procedure handles WM_DESTROY.
  // A button map that a test allocated and stored in buttonMap is released here, so tests must not
  // free it themselves.
  void TearDown() override {
    btnLogClient.DeleteAll();
    btnPlaybackClient.Reset();
    DestroyWindow(ProgramFrame().mainWindow);
    ProgramFrame().mainWindow = 0;
    FreeButtonMap(buttonMap);
    buttonMap = nullptr;
    ClientTable::TearDown();
  }

  // Brings the record in s to open betting. Tests that replace the record call this again, after
  // assigning the new one to s.
  void Open() {
    OpenTable(1000);
    s->state = CrapsClientState::kBetting;
    EnableButton(layout::kExitButton);
    EnableTableButtons();
  }

  // A point of 6 that the last roll set, with the stakes it left.
  void PointOn(std::initializer_list<std::pair<int, float>> stakes) {
    s->comeOut = 0;
    s->point = 6;
    s->die1 = 2;
    s->die2 = 4;
    for (const auto& [bet, amount] : stakes) {
      s->stake[bet] = s->previousStake[bet] = amount;
      // Adds to the total already there, so a test that wants the total to equal these stakes must
      // clear it first.
      s->totalBet += amount;
    }
  }

  static std::vector<btnLog> Logged() {
    std::vector<btnLog> entries;
    // Walks the log with the list's own cursor and copies each entry, so the result stays usable
    // after the log is emptied.
    for (btnLogClient.Rewind(); btnLogClient.HasCursor(); btnLogClient.Next()) {
      entries.push_back(*static_cast<const btnLog*>(btnLogClient.GetAtCursor()));
    }
    return entries;
  }
  // Hands presses to the replay as a replayed message would.
  static void ToReplay(const std::vector<btnLog>& entries) {
    // The order is button, step, value, the same as in the braces of the test entries.
    for (const btnLog& e : entries) btnPlaybackClient.AddEntry(e.button, e.step, e.value);
  }

  // With a forced id the press and release happen at once and the button map is not consulted, so
  // the coordinates can be 0. Message 1 is a left press and 2 a right press.
  static void Left(int id) { CrapsInputHandler(0, 0, 1, 0, id); }
  static void Right(int id) { CrapsInputHandler(0, 0, 2, 0, id); }

  int16_t font_[kFontTableSize] = {};
};

TEST_F(CrapsWindowTest, ARightClickIsLoggedSoThatTheReplayTakesTheChipOffAgain) {
  // Each logged press carries the step counter of its moment, here 2, 2 and 4, and the replay
  // later waits for those steps.
  clientStepCounter = 2;
  Left(kPasslineId);
  Left(kPasslineId);
  clientStepCounter = 4;
  Right(kPasslineId);
  // Two $5 chips went on and one came off: 5 + 5 - 5 = 5.
  ASSERT_FLOAT_EQ(s->stake[kPassline], 5);

  const std::vector<btnLog> logged = Logged();
  ASSERT_EQ(logged.size(), 3u);
  EXPECT_EQ(logged[0].button, kPasslineId);
  EXPECT_EQ(logged[0].value, kLeftPressValue);
  EXPECT_EQ(logged[2].button, kPasslineId);
  EXPECT_EQ(logged[2].step, 4);
  EXPECT_EQ(logged[2].value, kRightPressValue);

  // The restored round starts from the bare table and presses the log again.
  s->stake[kPassline] = 0;
  s->totalBet = 0;
  // Emptied so that the log read at the end holds only what the replay itself wrote.
  btnLogClient.DeleteAll();
  ToReplay(logged);
  // Step 3 is past the two left presses of step 2 but before the right press of step 4, so the
  // stake stands at 10.
  ReplayCrapsButtons(3);
  EXPECT_FLOAT_EQ(s->stake[kPassline], 10) << "the right press waits for its step";
  ReplayCrapsButtons(4);
  EXPECT_FLOAT_EQ(s->stake[kPassline], 5);
  EXPECT_FLOAT_EQ(s->totalBet, 5);
  EXPECT_EQ(btnPlaybackClient.Count(), 0);
  const std::vector<btnLog> again = Logged();  // logged again for the next message
  ASSERT_EQ(again.size(), 3u);
  EXPECT_EQ(again[2].value, kRightPressValue);
}

TEST_F(CrapsWindowTest, TheReplayDropsPressesNoRoundLogsSoThatNoneHoldsItUp) {
  const float right = kRightPressValue;
  // Twelve entries, of which only the last is a press that a round can log. Each of the others
  // breaks one rule and is otherwise plausible.
  ToReplay({
      {0, 4, 0},              // no button
      {kCrapsButtons, 4, 0},  // past the table
      {-3, 4, 0},
      {layout::kOptionsButton, 4, 0},  // never logged
      {layout::kHelpButton, 4, 0},
      {layout::kExitButton, 4, 0},
      {layout::kFirstChipButton, 4, right},  // right presses only on bet spots
      {kPasslineId, 4, 5.0f},                // neither press
      {kPasslineId, -1, 0},                  // steps no round reaches
      {kPasslineId, kMaxRoundStep + 1, 0},
      {kPasslineId, 10000 + 25, 0},
      {kFieldId, 4, 0},
  });
  // At step 0 none of the step 4 entries is due, so a count of 1 shows that bad entries are
  // dropped on sight and not when their turn comes.
  ReplayCrapsButtons(0);
  EXPECT_EQ(btnPlaybackClient.Count(), 1) << "only the Field press waits";
  EXPECT_FLOAT_EQ(s->stake[kPassline], 0);
  ReplayCrapsButtons(4);
  EXPECT_EQ(btnPlaybackClient.Count(), 0);
  EXPECT_FLOAT_EQ(s->stake[kField], 5);
  // Still 0 because the Exit entry was discarded without being pressed.
  EXPECT_EQ(s->quitRequest, 0);
}

TEST_F(CrapsWindowTest, ADuePressOnADisabledButtonHoldsBackTheRest) {
  // The Roll entry stands first on purpose: the Field is due at the same step and enabled, but has
  // to wait behind it.
  ToReplay({{layout::kRollButton, 4, 0}, {kFieldId, 4, 0}, {kPasslineId, 9, 0}});
  crapsButtons[layout::kRollButton].enabled = 0;
  ProgramFrame().running = 1;  // Roll asks for the roll only while connected
  ReplayCrapsButtons(4);
  // Nothing was taken out: a disabled button keeps its entry at the head of the queue, and later
  // entries may not overtake it.
  EXPECT_EQ(btnPlaybackClient.Count(), 3);
  EXPECT_FLOAT_EQ(s->stake[kField], 0);
  crapsButtons[layout::kRollButton].enabled = 1;
  // The step has moved on to 5, yet the entries of step 4 still count as due. Roll and Field are
  // pressed in order and the Passline of step 9 remains.
  ReplayCrapsButtons(5);
  ProgramFrame().running = 0;
  EXPECT_EQ(s->rollRequest, 1);
  EXPECT_FLOAT_EQ(s->stake[kField], 5);
  EXPECT_FLOAT_EQ(s->stake[kPassline], 0) << "due at a later step";
  EXPECT_EQ(btnPlaybackClient.Count(), 1);
}

TEST_F(CrapsWindowTest, ThePlayersInputIsIgnoredWhileTheReplayRuns) {
  // The map has half the scene's resolution, 320 by 240, with one byte per cell that holds a
  // button id. Cells left at 0 belong to no button.
  auto* map = new ButtonMap{0, 0, 320, 240, 320, std::vector<uint8_t>(320 * 240, 0)};
  const layout::Point c = layout::ButtonCentre(kFieldId);
  // Rows are stored bottom up, so y is halved and then turned over: a centre at (100, 60) lands in
  // column 50 of row 239 - 30 = 209.
  map->rows[static_cast<size_t>(239 - c.y / 2) * 320 + static_cast<size_t>(c.x / 2)] = kFieldId;
  buttonMap = map;
  auto input = [&] {
    SendMessage(ProgramFrame().mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(c.x, c.y));
    SendMessage(ProgramFrame().mainWindow, WM_LBUTTONUP, 0, PointParam(c.x, c.y));
    // The last argument is a repeat count of 1 with the repeat bit clear, which makes this a first
    // press.
    SendMessage(ProgramFrame().mainWindow, WM_CHAR, '4', 1);
  };
  platform::ClearRecordedBoxes();
  // This flag alone blocks the player; the same three messages run again below with it cleared.
  btnPlaybackClient.playing = 1;
  input();
  EXPECT_FLOAT_EQ(s->stake[kField], 0);
  // Index 1 is the $5 chip the table opened with, so the '4' key was ignored too.
  EXPECT_EQ(s->chipIndex, 1);
  EXPECT_EQ(s->quitRequest, 0);
  EXPECT_EQ(btnLogClient.Count(), 0);

  btnPlaybackClient.playing = 0;
  input();
  // The click comes before the key in the sequence, so the Field gets the $5 chip and only
  // afterwards does '4' select index 3.
  EXPECT_FLOAT_EQ(s->stake[kField], 5);
  EXPECT_EQ(s->chipIndex, 3);
  EXPECT_TRUE(platform::RecordedBoxes().empty());
}

// A close is no press: while a restore replays it is answered as at any time,
// except that the forfeit question is not asked.
TEST_F(CrapsWindowTest, ACloseDuringARestoresReplayIsAnswered) {
  struct Case {
    const char* what;
    bool passlineOnAPoint;
    bool exitEnabled;
    int quitRequest;
    const char* box;  // null: no box
  } cases[] = {
      {"one-roll bets only", false, true, 1, nullptr},
      {"a Passline on a point", true, true, 0, nullptr},
      {"during a roll", false, false, 0, "You can't quit at this point"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new record, so that the flags and stakes of the case before cannot decide
    // the outcome.
    DeleteClientState(s);
    s = NewCrapsClientState();
    Open();
    s->stake[kField] = 5;
    s->totalBet = 5;
    // The Field alone does not stop the player from quitting, but a Passline on a point does,
    // which leads to the forfeit branch.
    if (c.passlineOnAPoint) PointOn({{kPassline, 5}});
    // Both are needed for the last branch: a disabled Exit rules out the plain quit and closed
    // betting rules out the question.
    if (!c.exitEnabled) {
      crapsButtons[layout::kExitButton].enabled = 0;
      bettingOpen = 0;
    }
    // The prepared answer is yes, so if the question were asked after all, quitRequest would
    // become 1 and the case would fail.
    platform::SetEnv("CASINO_BOX_ANSWERS", "yes");
    platform::ClearRecordedBoxes();
    btnPlaybackClient.playing = 1;
    restoreMode = 1;
    SendMessage(ProgramFrame().mainWindow, WM_CLOSE, 0, 0);
    // Both globals are put back before the checks, because a failed ASSERT leaves the test at
    // once.
    restoreMode = 0;
    btnPlaybackClient.playing = 0;
    EXPECT_EQ(s->quitRequest, c.quitRequest);
    // Even the case that does quit leaves this at 0, since only a yes to the forfeit question sets
    // it.
    EXPECT_EQ(s->quitFlag, 0);
    const auto& boxes = platform::RecordedBoxes();
    if (!c.box) {
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, c.box);
    }
  }
}

TEST_F(CrapsWindowTest, OptionsHelpAndExitAreNotLogged) {
  platform::SetEnv("CASINO_RECORD", "");
  // Queued before the presses because the Options button opens the dialog, and this script closes
  // it with Cancel.
  platform::QueueDialogScript("press 2");
  for (int id : {layout::kOptionsButton, layout::kHelpButton, layout::kExitButton}) Left(id);
  EXPECT_EQ(btnLogClient.Count(), 0);
  // The chip buttons are consecutive, so offset 2 is the third chip. It also shows that the log
  // does record presses, which gives the count of 0 above its meaning.
  Left(layout::kFirstChipButton + 2);  // the $25 chip is a logged press
  ASSERT_EQ(btnLogClient.Count(), 1);
  EXPECT_EQ(s->chipValue, 25);
  EXPECT_EQ(s->negChipValue, -25);
}

TEST_F(CrapsWindowTest, AClickActsOnlyWhenReleasedOnThePressedEnabledButton) {
  // A map with the Passline and the Field, and the scene drawn off the
  // window's corner: the handler takes the drawing origin off.
  auto* map = new ButtonMap{0, 0, 320, 240, 320, std::vector<uint8_t>(320 * 240, 0)};
  // Writes the id into the one cell under the button's centre, bottom row first. A click has to
  // hit that very cell, which is why the messages below use the same centre.
  auto paint = [&](int id) {
    const layout::Point c = layout::ButtonCentre(id);
    map->rows[static_cast<size_t>(239 - c.y / 2) * 320 + static_cast<size_t>(c.x / 2)] =
        static_cast<uint8_t>(id);
  };
  paint(kPasslineId);
  paint(kFieldId);
  buttonMap = map;
  // Unequal offsets, so that swapping the two axes would miss the painted cells.
  drawOriginX = 10;
  drawOriginY = 20;
  auto at = [](int id) {
    const layout::Point c = layout::ButtonCentre(id);
    // Moves the scene point into window coordinates; the handler has to subtract the same 10 and
    // 20 to find the cell again.
    return PointParam(c.x + 10, c.y + 20);
  };

  // Pressing the Passline and letting go over the Field must act on neither, and the release must
  // still clear the held button.
  SendMessage(ProgramFrame().mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, at(kPasslineId));
  EXPECT_EQ(PressedButton(), kPasslineId);
  SendMessage(ProgramFrame().mainWindow, WM_LBUTTONUP, 0, at(kFieldId));
  EXPECT_EQ(PressedButton(), 0);
  EXPECT_FLOAT_EQ(s->stake[kPassline], 0);
  EXPECT_FLOAT_EQ(s->stake[kField], 0);

  SendMessage(ProgramFrame().mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, at(kFieldId));
  SendMessage(ProgramFrame().mainWindow, WM_LBUTTONUP, 0, at(kFieldId));
  EXPECT_FLOAT_EQ(s->stake[kField], 5);
  // The right button follows the same press and release rule and takes the $5 chip off again.
  SendMessage(ProgramFrame().mainWindow, WM_RBUTTONDOWN, MK_RBUTTON, at(kFieldId));
  SendMessage(ProgramFrame().mainWindow, WM_RBUTTONUP, 0, at(kFieldId));
  EXPECT_FLOAT_EQ(s->stake[kField], 0);

  // A disabled spot takes nothing.
  DisableTableButtons();
  SendMessage(ProgramFrame().mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, at(kFieldId));
  SendMessage(ProgramFrame().mainWindow, WM_LBUTTONUP, 0, at(kFieldId));
  EXPECT_FLOAT_EQ(s->stake[kField], 0);
  // Only the complete left and right clicks on the Field were logged. The click that moved off its
  // button and the one on the disabled spot left no entry.
  EXPECT_EQ(btnLogClient.Count(), 2);
  // The origins are globals, so they are reset for the tests that follow.
  drawOriginX = drawOriginY = 0;
}

TEST_F(CrapsWindowTest, DontPassTakesChipsOnTheComeOutOnlyAndComesOffWholeOnAPoint) {
  Left(kDontPassId);
  Left(kDontPassId);
  Right(kDontPassId);
  EXPECT_FLOAT_EQ(s->stake[kDontPass], 5);  // one chip at a time on the come-out

  // Clears the 5 left from the come-out before PointOn adds its own stakes, so that the total
  // starts at exactly 10 + 12 = 22.
  s->stake[kDontPass] = 0;
  s->totalBet = 0;
  PointOn({{kDontPass, 10}, {kDontPassOdds, 12}});
  Left(kDontPassId);
  EXPECT_FLOAT_EQ(s->stake[kDontPass], 10);  // no chips while the point is on
  // A single right press must clear both the odds and the stake, and take all 22 off the total.
  Right(kDontPassId);
  EXPECT_FLOAT_EQ(s->stake[kDontPassOdds], 0);
  EXPECT_FLOAT_EQ(s->stake[kDontPass], 0);
  EXPECT_FLOAT_EQ(s->totalBet, 0);
}

TEST_F(CrapsWindowTest, ADontComePointLosesItsOddsChipByChipThenTheWholeStake) {
  PointOn({{kDontComePoint4, 10}, {kDontComePointOdds4, 10}});
  // One button serves both bets, and the odds come off first: 10 to 5 with this press and to 0
  // with the next. The third press then removes the whole stake of 10 and not just one chip.
  Right(kDontComeFourId);
  EXPECT_FLOAT_EQ(s->stake[kDontComePointOdds4], 5);
  EXPECT_FLOAT_EQ(s->stake[kDontComePoint4], 10);
  Right(kDontComeFourId);
  Right(kDontComeFourId);
  EXPECT_FLOAT_EQ(s->stake[kDontComePointOdds4], 0);
  EXPECT_FLOAT_EQ(s->stake[kDontComePoint4], 0);
}

TEST_F(CrapsWindowTest, ClosingTheWindow) {
  struct Case {
    const char* what;
    bool passlineOnAPoint;
    bool exitEnabled;
    const char* answer;  // CASINO_BOX_ANSWERS
    int quitRequest, quitFlag;
    const char* box;  // null: no box
  } cases[] = {
      {"one-roll bets only", false, true, "", 1, 0, nullptr},
      {"a Passline on a point, No", true, true, "no", 0, 0,
       "You still have bets on the table, if you quit now some of your bets will be lost! "
       "\n \n Do you really want to quit?"},
      {"a Passline on a point, Yes", true, true, "yes", 1, 1,
       "You still have bets on the table, if you quit now some of your bets will be lost! "
       "\n \n Do you really want to quit?"},
      {"during a roll", false, false, "", 0, 0, "You can't quit at this point"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DeleteClientState(s);
    s = NewCrapsClientState();
    Open();
    s->stake[kField] = 5;
    s->totalBet = 5;
    if (c.passlineOnAPoint) PointOn({{kPassline, 5}});
    if (!c.exitEnabled) {
      crapsButtons[layout::kExitButton].enabled = 0;
      bettingOpen = 0;
    }
    // Set before the message is sent, because the box is answered while WM_CLOSE is still being
    // handled.
    platform::SetEnv("CASINO_BOX_ANSWERS", c.answer);
    platform::ClearRecordedBoxes();

    SendMessage(ProgramFrame().mainWindow, WM_CLOSE, 0, 0);
    // WM_CLOSE returns without reaching the default procedure, so the window must survive even in
    // the cases that request a quit.
    EXPECT_TRUE(IsWindow(ProgramFrame().mainWindow)) << "the window is never destroyed here";
    EXPECT_EQ(s->quitRequest, c.quitRequest);
    EXPECT_EQ(s->quitFlag, c.quitFlag);
    const auto& boxes = platform::RecordedBoxes();
    if (!c.box) {
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].title, "Craps");
      EXPECT_EQ(boxes[0].text, c.box);
    }
  }
}

// A file that cannot be opened reads as an empty string, so searching for a text in it simply
// finds nothing.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(CrapsWindowTest, KeysPressTheirButtonsOnTheFirstPressOnly) {
  // The record file goes into a temporary folder, and the variable set below tells the platform
  // layer where to write it.
  platform::ScopedWorkingFolder folder;
  const std::string record = folder.Path("record");
  platform::SetEnv("CASINO_RECORD", record.c_str());
  auto type = [](char c, LPARAM bits) { SendMessage(ProgramFrame().mainWindow, WM_CHAR, c, bits); };

  type('4', 1);
  EXPECT_EQ(s->chipIndex, 3);
  // The same key with the repeat bit set must change nothing; without it, the next press selects
  // index 0.
  type('1', kKeyRepeatBit | 1);  // auto-repeat: nothing
  EXPECT_EQ(s->chipIndex, 3);
  type('1', 1);
  EXPECT_EQ(s->chipIndex, 0);

  type('P', 1);
  // Options and Roll accept either case, but Help has only the lower-case letter.
  EXPECT_EQ(ReadText(record).find("open\t"), std::string::npos) << "upper-case P does nothing";
  type('p', 1);
  EXPECT_NE(ReadText(record).find("open\t"), std::string::npos);
  EXPECT_NE(ReadText(record).find("help/cr.htm"), std::string::npos);

  ProgramFrame().running = 1;  // Roll asks for the roll only while connected
  type('r', 1);
  ProgramFrame().running = 0;
  EXPECT_EQ(s->rollRequest, 1);
  // Home acts when the key is released and sets the restart flag directly, without going through a
  // button.
  SendMessage(ProgramFrame().mainWindow, WM_KEYUP, VK_HOME, 0);
  EXPECT_EQ(scrollerRestart, 1);
  platform::SetEnv("CASINO_RECORD", "");
}

TEST_F(CrapsWindowTest, TheDialogAppliesTheTickedBoxesOnOkAndNothingOnCancel) {
  casinoCfg.animations = 1;
  s->workingBuy = 1;
  // The option and the record's field both start at 1, so that unticking the box has something to
  // change in each.
  SetCrapsOption(kCfgWorkingBuy, 1);

  // The same ticks are scripted twice and only the closing button differs: 2 is Cancel and 1 is
  // OK.
  platform::QueueDialogScript("uncheck 1008;uncheck 105;check 1012;uncheck 1010;press 2");
  ASSERT_TRUE(ShowCrapsConfigDialog());
  EXPECT_EQ(casinoCfg.animations, 1);
  EXPECT_TRUE(VoiceSamplesOn());
  // Checked on the one box the script ticks, so Cancel is shown to discard ticks as well as
  // removed ticks.
  EXPECT_FALSE(WorkingPlaceOn());

  platform::QueueDialogScript("uncheck 1008;uncheck 105;check 1012;uncheck 1010;press 1");
  ASSERT_TRUE(ShowCrapsConfigDialog());
  EXPECT_EQ(casinoCfg.animations, 0);
  // The script does not touch this box, nor those of the scroller and the marker, so OK must write
  // their old values back unchanged.
  EXPECT_EQ(casinoCfg.soundEffects, 1);
  EXPECT_FALSE(VoiceSamplesOn());
  EXPECT_TRUE(WorkingPlaceOn());
  EXPECT_FALSE(WorkingBuyOn());
  EXPECT_TRUE(ScrollerOn());
  EXPECT_TRUE(OnOffMarkerOn());
  // The client's working fields follow at once; the server hears of them
  // with the next bet list.
  EXPECT_EQ(s->workingPlace, 1);
  EXPECT_EQ(s->workingBuy, 0);
}

// With the scrolling text off the panel's picture holds the table's panel
// again, so that the gaps between the dots show the table when it comes back.
TEST_F(CrapsWindowTest, TurningTheScrollerOffPutsThePanelBackgroundInItsPicture) {
  const layout::Rect& panel = layout::kScrollerPanel;
  Paint(panel, 77);
  ASSERT_EQ(scrollerDib.Create(panel.w, panel.h), 1);
  // Filled with a colour other than the panel's 77, so that a pixel the dialog fails to copy shows
  // up as 5.
  scrollerDib.Fill(0, 0, panel.w, panel.h, 5);
  // The scroller has to be on beforehand, so that unticking its box really switches it off.
  SetCrapsOption(kCfgScroller, 1);
  platform::QueueDialogScript("uncheck 1011;press 1");
  ASSERT_TRUE(ShowCrapsConfigDialog());
  EXPECT_FALSE(ScrollerOn());
  for (int y = 0; y < panel.h; ++y) {
    for (int x = 0; x < panel.w; ++x) {
      ASSERT_EQ(*scrollerDib.PixelAddress(x, y), 77) << x << "," << y;
    }
  }
  // This test created the bitmap itself, so it also releases it.
  scrollerDib.Free();
}

TEST_F(CrapsWindowTest, AnOrderlyEndDeletesTheClientStateFileAndAFatalOneKeepsIt) {
  platform::ScopedWorkingFolder folder;
  // The fatal result comes first, and its file must still be there after the destroy. The next
  // pass writes the file anew and expects it gone.
  for (int result : {-2, -1}) {
    std::fclose(std::fopen("crdata.dat", "wb"));
    lastClientResult = result;
    // A window of its own, since the fixture's must last until TearDown destroys it.
    const HWND window = CreateWindow("Craps", "Craps", 0, 0, 0, 640, 480, 0, nullptr, nullptr);
    ASSERT_NE(window, 0u);
    // WM_DESTROY is handled before this call returns, so the file can be checked straight away.
    DestroyWindow(window);
    EXPECT_EQ(platform::FileExists("crdata.dat"), result != -1) << result;
  }
}

}  // namespace
}  // namespace craps
