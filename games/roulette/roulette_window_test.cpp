// The table's input: the client's limit check, chips placed with the left
// button and taken with the right on a spot, the chip selection falling with
// the balance, Spin refused over a limit with its box, and the keys.
#include "games/roulette/roulette_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "games/roulette/roulette_client.h"
#include "games/roulette/roulette_table_view.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/sound_record.h"
#include "platform/platform_test_support.h"
#include "shell/audio/midi_player.h"
#include "shell/frame/frame.h"
#include "shell/frame/options.h"
#include "shell/ui/machine_config_dialog.h"

namespace roulette {
namespace {

using State = RouletteClientState;

// The id of a straight bet, so the $1 to $100 number limits apply to it; kRed, kBlack and kOdd in
// the tests below fall under the outside limits instead.
constexpr BetSpot kStraight17 = 94;  // row 5, k 2

// Fixture with one live client record in the betting state and an unlocked table. Button ids and
// bet spots share one id space, so Left and Right press either kind through the real input
// handler, and the tests then read the record, the recorded boxes and the recorded sounds.
class TableInput : public ::testing::Test {
 protected:
  void SetUp() override {
    casinoCfg = CasinoCfg{};
    casinoCfg.soundEffects = 1;
    platform::ClearRecordedBoxes();
    platform::ClearRecordedSounds();
    rouletteView = FirstRouletteView();
    InstallRouletteButtons();
    s = NewRouletteClientState();
    // A fatal assertion, because the lines after it write through the pointer.
    ASSERT_NE(s, nullptr);
    // The number maximum of $100 lies far below the table and outside maximum of $500, so one $500
    // chip breaks the limit on a number yet fits exactly on an outside bet.
    s->tableMin = 5, s->tableMax = 500, s->numberMin = 1, s->numberMax = 100;
    s->outsideMin = 5, s->outsideMax = 500;
    s->money = 3000;
    s->state = State::kBetting;
    rouletteTable.tableLocked = 0;
    ProgramFrame().running = 1;
  }
  // The running flag and the record are global to the program, so both are put back here;
  // otherwise a later test would start with this one's state.
  void TearDown() override {
    DeleteClientState(s);
    ProgramFrame().running = 0;
  }
  void Left(int id) { RouletteInputHandler(0, 0, kLeftClick, 0, id); }
  void Right(int id) { RouletteInputHandler(0, 0, kRightClick, 0, id); }
  void Choose(int chip) { Left(kFirstChipButton + chip); }
  // Gives the texts of all boxes since the last clear, in order. Comparing the whole list makes a
  // test fail on an extra box as well as on a missing one.
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : platform::RecordedBoxes()) texts.push_back(box.text);
    return texts;
  }
  static std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (const auto& played : platform::RecordedSounds()) out.push_back(played.sound);
    return out;
  }
  State* s = nullptr;
};

TEST_F(TableInput, TheButtonsStartAsTheTableShowsThem) {
  EXPECT_FALSE(IsButtonEnabled(0))
      << "no button: the status line may time out and the cursor stays an arrow";
  for (int id = kStatusBarButton; id <= kQuitButton; ++id) EXPECT_TRUE(IsButtonEnabled(id)) << id;
  for (int id = kLastNumbersButton; id <= kLastTableButton; ++id)
    EXPECT_FALSE(IsButtonEnabled(id)) << id;
  EXPECT_EQ(rouletteButtons[kSpinButton].source[1][0], 641);
  EXPECT_EQ(rouletteButtons[kFirstChipButton].source[2][1], 507);
  EXPECT_EQ(rouletteButtons[kLastNumbersButton].kind, kButtonHotSpot);
  EXPECT_STREQ(HoverText(kFirstChipButton + 2), "Select $25");
  EXPECT_EQ(HoverText(94), nullptr) << "a bet spot shows no text";
}

TEST_F(TableInput, TheClientCheckGivesEachLimitsCode) {
  // Each row gives the chip, the spot, what already lies there and the expected code. Two rows fix
  // the order of the checks: $25 on red over $480 makes $505, past both the outside and the table
  // maximum, and gives 6, not 2; $4 on red is under both minimums and gives 5, not 1. $3 on a
  // number meets the $1 number minimum, so only the table minimum is left to break.
  struct Case {
    int32_t amount;
    BetSpot spot;
    int32_t already;  // on the spot before
    int code;
  } cases[] = {
      {500, kStraight17, 0, 4}, {101, kStraight17, 0, 4},  {100, kStraight17, 0, 0},
      {500, kRed, 0, 0},        {25, kRed, 480, 6},        {4, kRed, 0, 5},
      {3, kStraight17, 0, 1},   {1, kFiveNumbers, 100, 4}, {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.amount << " on " << c.spot);
    // The check reads the spot's bet and the table total separately, so both are set to agree, and
    // both are zeroed after the row to keep it from counting in the next.
    s->bets[c.spot] = c.already;
    s->total = c.already;
    EXPECT_EQ(RouletteClientCheck(*s, c.amount, c.spot), c.code);
    s->bets[c.spot] = 0;
    s->total = 0;
  }
  // The table's maximum counts every chip on the table.
  s->bets[kRed] = 300, s->bets[kBlack] = 150, s->total = 450;
  // $450 + $100 = $550 is over the table's $500, while odd itself would hold only $100, so no spot
  // limit hides the table's code.
  EXPECT_EQ(RouletteClientCheck(*s, 100, kOdd), 2);
  char text[128];
  EXPECT_STREQ(LimitText(*s, 2, text, sizeof text), "The table's maximum is set to $500!");
  EXPECT_STREQ(LimitText(*s, 6, text, sizeof text),
               "The maximum limit on all none numbers is set to $500!");
}

TEST_F(TableInput, AChipOverTheNumberMaximumShowsItsBoxAndIsNotPlaced) {
  Choose(4);  // $500
  Left(kStraight17);
  EXPECT_EQ(s->bets[kStraight17], 0);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"The maximum limit on a number is set to $100!"});
  EXPECT_EQ(Sounds().back(), "../wav/c_max.wav");
  // $500 equals both the outside and the table maximum; a limit is broken only when it is passed,
  // not when it is reached.
  Left(kRed);
  EXPECT_EQ(s->bets[kRed], 500) << "an outside bet takes it";
  EXPECT_DOUBLE_EQ(s->money, 2500);
  EXPECT_DOUBLE_EQ(s->total, 500);
  platform::ClearRecordedBoxes();
  // With $500 on red, even $1 makes $501 on the table. The number would hold just $1, so the box
  // must name the table's maximum.
  Choose(0);
  Left(kStraight17);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"The table's maximum is set to $500!"});
  EXPECT_EQ(s->bets[kStraight17], 0);
  EXPECT_EQ(Sounds().back(), "../wav/c_500.wav") << "after the spoken table maximum";
}

// A left click on a spot, press and release, for each answer of the check:
// the sounds in order (a "!" marks one played to its end), the box, and
// whether the chip lies on the spot after.
TEST_F(TableInput, EachCheckCodeOnAClickGivesItsSoundsBoxAndChip) {
  // Minimums do not stop a click, since a bet may be built up chip by chip; they are left to Spin.
  // Maximums do: $90 + $25 = $115 on a number, $100 + $5 = $105 on the five numbers, $490 + $25 =
  // $515 on the table. A chip above the balance still sounds but is not placed, and under a dollar
  // there is not even a sound.
  struct Case {
    const char* name;
    int chip;  // 0..4
    BetSpot spot;
    int32_t already;  // on the spot before
    int32_t black;    // on black before
    double money;
    std::vector<std::string> sounds;
    const char* box;  // "" for none
    bool placed;
  } cases[] = {
      {"placed", 1, kStraight17, 0, 0, 3000, {"c_chip"}, "", true},
      {"below the table minimum: placed", 0, kStraight17, 0, 0, 3000, {"c_chip"}, "", true},
      {"below the outside minimum: placed", 0, kRed, 0, 0, 3000, {"c_chip"}, "", true},
      // clang-format off
      {"table maximum", 2, kRed, 0, 490, 3000, {"!c_maxtab", "c_500"}, "The table's maximum is set to $500!", false},
      {"number maximum", 2, kStraight17, 90, 0, 3000, {"c_max"}, "The maximum limit on a number is set to $100!",
       false},
      {"outside maximum", 2, kRed, 480, 0, 3000, {"c_max"},
       "The maximum limit on all none numbers is set to $500!", false},
      {"five numbers over the number maximum", 1, kFiveNumbers, 100, 0, 3000, {"c_max"},
       "The maximum limit on a number is set to $100!", false},
      {"the chip is more than the balance", 2, kRed, 0, 0, 20, {"c_chip"}, "", false},
      {"the balance is below a dollar", 0, kRed, 0, 0, 0.5, {}, "", false},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::fill(std::begin(s->bets), std::end(s->bets), 0);
    s->bets[c.spot] = c.already;
    s->bets[kBlack] = c.black;
    s->total = c.already + c.black;
    s->money = c.money;
    // Index and value are written directly, and must match, so that a row can hold a chip its
    // balance does not cover, such as $25 with $20.
    rouletteTable.selectedChip = c.chip;
    rouletteTable.chipValue = kChipValues[c.chip];
    platform::ClearRecordedBoxes();
    platform::ClearRecordedSounds();
    Left(c.spot);
    std::vector<std::string> sounds;
    for (const auto& played : platform::RecordedSounds()) {
      // Cuts the folder and the extension, so "../wav/c_chip.wav" becomes "c_chip".
      std::string name = played.sound.substr(played.sound.rfind('/') + 1);
      name = name.substr(0, name.rfind('.'));
      sounds.push_back(((played.flags & SND_ASYNC) ? "" : "!") + name);
    }
    EXPECT_EQ(sounds, c.sounds);
    EXPECT_EQ(Boxes(), *c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
    EXPECT_EQ(s->bets[c.spot], c.already + (c.placed ? kChipValues[c.chip] : 0));
    EXPECT_DOUBLE_EQ(s->money, c.money - (c.placed ? kChipValues[c.chip] : 0));
  }
}

TEST_F(TableInput, TheChipChoiceFollowsTheBalance) {
  s->money = 30;
  // Drawing the balance also sets which chip buttons are enabled, so it must run after the money
  // is changed by hand.
  ShowBalance(*s);
  EXPECT_FALSE(IsButtonEnabled(kFirstChipButton + 3)) << "$100 is more than the balance";
  // Forces the $100 chip that its disabled button would not offer, to show that placing a chip
  // checks the balance by itself.
  rouletteTable.selectedChip = 3, rouletteTable.chipValue = 100;
  Left(kRed);
  EXPECT_EQ(s->bets[kRed], 0) << "a chip the balance lacks places nothing";
  Choose(2);  // $25
  Left(kRed);
  EXPECT_EQ(s->bets[kRed], 25);
  // $30 - $25 leaves $5, so the $25 chip is no longer covered and the largest one that is, index
  // 1, takes its place.
  EXPECT_EQ(rouletteTable.selectedChip, 1) << "with $5 left the selection falls to $5";
  EXPECT_EQ(rouletteTable.chipValue, 5);
}

TEST_F(TableInput, ARightClickTakesOneChipOrTheWholeSmallerBet) {
  Choose(0);
  for (int i = 0; i < 10; ++i) Left(kStraight17);
  EXPECT_EQ(s->bets[kStraight17], 10);
  Choose(2);  // $25 is more than the bet: all $10 come back
  Right(kStraight17);
  EXPECT_EQ(s->bets[kStraight17], 0);
  EXPECT_DOUBLE_EQ(s->money, 3000);
  EXPECT_DOUBLE_EQ(s->total, 0);
  // Two $25 chips make $50; one right click with the $5 chip selected then takes off $5 and leaves
  // $45.
  Left(kRed), Left(kRed);
  Choose(1);
  Right(kRed);
  EXPECT_EQ(s->bets[kRed], 45);
}

TEST_F(TableInput, NothingIsPlacedWhileTheTableIsLocked) {
  rouletteTable.tableLocked = 1;
  Left(kRed);
  EXPECT_EQ(s->bets[kRed], 0);
}

TEST_F(TableInput, SpinChecksTheLimitsAndLocksTheTable) {
  // $1 meets the number minimum but not the table's $5, so Spin shows the box and leaves the
  // request and the lock untouched. Four more chips bring the total to exactly $5, which passes.
  Choose(0);
  Left(kStraight17);
  Left(kSpinButton);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"The table's minimum is set to $5!"});
  EXPECT_EQ(s->spinRequest, 0);
  EXPECT_EQ(rouletteTable.tableLocked, 0);
  platform::ClearRecordedBoxes();
  for (int i = 0; i < 4; ++i) Left(kStraight17);
  Left(kSpinButton);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(s->spinRequest, 1);
  EXPECT_EQ(rouletteTable.tableLocked, 1);
  EXPECT_FALSE(IsButtonEnabled(kSpinButton));
  for (int id = kFirstChipButton; id <= kLastChipButton; ++id)
    EXPECT_FALSE(IsButtonEnabled(id)) << id;
}

TEST_F(TableInput, SpinWithoutChipsPassesTheCheckAndLocksTheTable) {
  // A total of 0 does not count as below the $5 table minimum: the check for spot 0 gives no code
  // when no chips lie on the table.
  EXPECT_TRUE(PressSpin(s));
  EXPECT_EQ(s->spinRequest, 1);
  EXPECT_EQ(rouletteTable.tableLocked, 1);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TableInput, AnOutsideBetBelowItsMinimumIsRefusedAtSpin) {
  Choose(0);
  for (int i = 0; i < 4; ++i) Left(kRed);
  // The $1 on a number lifts the total to $5, so the table minimum is met and only red's $4 is
  // short of its own $5 minimum.
  Left(kStraight17);
  Left(kSpinButton);
  EXPECT_EQ(Boxes(),
            std::vector<std::string>{"The minimum limit on all none numbers is set to $5!"});
}

// Slot 1 holds a single red digit, slot 2 a zero, and slots 3 and 4 the two digits of a black 35.
// A double zero takes two glyphs; an empty entry or a negative number takes none.
TEST(LastNumbers, RedLeftBlackRightZerosInTheMiddle) {
  HistoryGlyph g[5];
  ASSERT_EQ(HistoryGlyphs(3, g), 1);  // red
  EXPECT_EQ(g[0].slot, 1);
  ASSERT_EQ(HistoryGlyphs(35, g), 2);  // black
  EXPECT_EQ(g[0].slot, 3);
  EXPECT_EQ(g[1].slot, 4);
  EXPECT_EQ(g[0].sheet.x, roulette_layout::Glyph(roulette_layout::GlyphColour::kBlack, 3).x);
  ASSERT_EQ(HistoryGlyphs(0, g), 1);
  EXPECT_EQ(g[0].slot, 2);
  EXPECT_EQ(HistoryGlyphs(kDoubleZeroResult, g), 2);
  EXPECT_EQ(HistoryGlyphs(kNoHistory, g), 0);
  EXPECT_EQ(HistoryGlyphs(-3, g), 0);
}

// The music's device errors go to the fatal text the frame shows at the end,
// with the device's words; nothing is shown at once.
TEST(RouletteWindow, AMusicErrorGoesToTheFatalText) {
  namespace fs = std::filesystem;
  // The working folder belongs to the whole process, so it is saved here and restored at the end
  // for the tests that follow.
  const fs::path before = fs::current_path();
  const fs::path folder = fs::path(platform::UseFreshRuntimeDir()) / "run";
  fs::create_directories(folder);
  fs::current_path(folder);  // no "../midi" here: the music cannot be opened
  GameDescriptor game{.title = "Roulette", .className = "Roulette"};
  game.setup.fatalErrorAtOnce = false;
  ProgramFrame().game = &game;
  platform::ClearRecordedBoxes();
  WNDCLASS windowClass = {};
  windowClass.lpfnWndProc = RouletteWndProc;
  windowClass.lpszClassName = "Roulette";
  ASSERT_TRUE(RegisterClass(&windowClass));
  // One pass with the music off and one with it on, through the same window class; the fatal text
  // is emptied before each window is made, so a pass sees only its own error.
  for (const uint16_t on : {uint16_t{0}, uint16_t{1}}) {
    SCOPED_TRACE(on);
    casinoCfg = CasinoCfg{};
    casinoCfg.midiMusic = on;
    ProgramFrame().fatalText[0] = '\0';
    const HWND window =
        CreateWindow("Roulette", "Roulette", 0, 0, 0, 640, 480, 0, nullptr, nullptr);
    ASSERT_NE(window, 0u);
    if (on) {
      EXPECT_EQ(std::string(ProgramFrame().fatalText),
                std::string("Error:\n") + midiPlayer.GetErrorText(nullptr));
      EXPECT_EQ(midiPlayer.LastError(), static_cast<MCIERROR>(MCIERR_FILE_NOT_FOUND));
    } else {
      EXPECT_STREQ(ProgramFrame().fatalText, "") << "no music, no error";
    }
    // Activating the program must neither clear the error kept from creation nor, with the music
    // off, produce one.
    SendMessage(window, WM_ACTIVATEAPP, 1, 0);
    EXPECT_EQ(ProgramFrame().fatalText[0] != '\0', on == 1);
    EXPECT_TRUE(platform::RecordedBoxes().empty());
    DestroyWindow(window);
  }
  ProgramFrame().fatalText[0] = '\0';
  casinoCfg = CasinoCfg{};
  // The frame points at a local descriptor, so the pointer is cleared before that object goes out
  // of scope.
  ProgramFrame().game = nullptr;
  fs::current_path(before);
  platform::ResetForTest();  // the destroyed window's quit message
}

}  // namespace
}  // namespace roulette

// Roulette's dialog is the machines' dialog with its own title, music and
// "Show &Animations" caption.
TEST(RouletteWindow, TheConfigDialogCarriesRoulettesTexts) {
  platform::UseFreshRuntimeDir();
  roulette::ShowRouletteConfigDialog();
  EXPECT_EQ(machineConfigForm.title, std::string("Roulette Configuration"));
  // Read after the dialog call, since the machines share this template and its title and captions
  // follow the form set up last.
  const DialogTemplate& dialog = MachineConfigTemplate();
  EXPECT_EQ(dialog.title, "Roulette Configuration");
  ASSERT_FALSE(dialog.controls.empty());
  EXPECT_EQ(dialog.controls[0].id, kCasinoAnimationsBox);
  EXPECT_EQ(dialog.controls[0].caption, "Show &Animations");
}
