// The card-table options file and dialog 106.
#include "shell/card_table/card_table_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mci_test_support.h"
#include "platform/platform.h"
#include "platform/platform_test_support.h"
#include "shell/audio/midi_player.h"
#include "shell/frame/frame.h"
#include "shell/frame/options.h"
#include "shell/card_table/card_table_test_support.h"

namespace card_table {
namespace {

using card_table_test::InstalledTable;
using card_table_test::kFontKeyedTable;
using card_table_test::kLowStackTable;
using card_table_test::kMinimumBetTable;
using card_table_test::kNoDialogTable;
using card_table_test::kOneDollarTable;
using card_table_test::TableRecord;

// <root>/games/table is the working folder: "..\..\Casino.cfg" is
// <root>/Casino.cfg and "../midi/table.mid" is <root>/games/midi/table.mid.
class CardTableConfigTest : public ::testing::Test {
 protected:
  // Loading writes to the image, the flag and the shared options, so each test starts from the
  // default image and an unset flag, and casinoCfg is kept for TearDown to put back.
  void SetUp() override {
    cardTableCfg = CardTableCfg{};
    configsLoaded = false;
    savedCfg_ = casinoCfg;
  }
  void TearDown() override {
    casinoCfg = savedCfg_;
    cardTableCfg = CardTableCfg{};
    configsLoaded = false;
  }
  static void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    // A failed assertion leaves only this helper; the calling test goes on with the failure noted.
    ASSERT_TRUE(platform::test::WriteBytes(path, bytes));
  }

  // Two levels below the root, so that "..\..\Casino.cfg" stays inside it. As a member it is in
  // place before SetUp runs.
  platform::ScopedWorkingFolder folder_{"games/table", {"games/midi"}};
  TableRecord record_;
  CasinoCfg savedCfg_;
};

TEST_F(CardTableConfigTest, AFileOfTwoBytesChangesOnlyTheVoiceOption) {
  InstalledTable table(kMinimumBetTable, &record_);
  Write("MinBet.cfg", {0, 0});
  // 7 is neither a default nor in the file, so it shows that loading starts from the defaults: the
  // second field ends as 1, not 7.
  cardTableCfg.Set(0, 7);
  cardTableCfg.Set(2, 7);
  EXPECT_EQ(LoadConfigs(), 2);
  EXPECT_TRUE(configsLoaded);
  EXPECT_FALSE(VoiceSamplesOn());
  EXPECT_TRUE(NewGameButtonOn());
  EXPECT_EQ(GetVoiceOption(), 0);
  EXPECT_EQ(std::vector<uint8_t>(cardTableCfg.image, cardTableCfg.image + 4),
            (std::vector<uint8_t>{0, 0, 1, 0}));
}

TEST_F(CardTableConfigTest, AMissingFileKeepsTheDefaultsAndALongOneIsReadToFourBytes) {
  InstalledTable table(kOneDollarTable, &record_);
  // Switched off first, so that finding it on after the failed read shows that the defaults were
  // put back.
  cardTableCfg.Set(0, 0);
  EXPECT_EQ(LoadConfigs(), -1);
  EXPECT_TRUE(VoiceSamplesOn());
  EXPECT_TRUE(NewGameButtonOn());
  EXPECT_EQ(casinoCfg.midiMusic, 1);  // no Casino.cfg either

  Write("OneDollar.cfg", {1, 0, 0, 0, 9, 9});
  // Six bytes on disk, four taken: the image has no room for the two 9s.
  EXPECT_EQ(LoadConfigs(), 4);
  EXPECT_TRUE(VoiceSamplesOn());
  EXPECT_FALSE(NewGameButtonOn());
}

TEST_F(CardTableConfigTest, AFormWithoutAVoiceOptionReadsItsNewGameOptionFromTheFirstWord) {
  InstalledTable table(kNoDialogTable, &record_);
  Write("NoDialog.cfg", {0, 0, 1, 0});
  EXPECT_EQ(LoadConfigs(), 4);
  // The first word is 0 and the second 1, so an option read at the other forms' offset 2 would
  // come out on.
  EXPECT_FALSE(NewGameButtonOn());
  EXPECT_FALSE(VoiceSamplesOn());  // no voice option in this form
  SetNewGameButton(true);
  EXPECT_EQ(cardTableCfg.image[0], 1);
}

TEST_F(CardTableConfigTest, OptionsAreStoredLittleEndianAtTheirOffsets) {
  InstalledTable table(kMinimumBetTable, &record_);
  SetVoiceSamples(false);
  SetNewGameButton(true);
  // 0x0102 tells the byte orders apart: the low byte 2 comes first, at index 2, then 1 at index 3.
  cardTableCfg.Set(2, 0x0102);
  EXPECT_EQ(std::vector<uint8_t>(cardTableCfg.image, cardTableCfg.image + 4),
            (std::vector<uint8_t>{0, 0, 2, 1}));
  EXPECT_EQ(cardTableCfg.Get(2), 0x0102);
  // A field at offset 3 would need bytes 3 and 4, and the image ends at byte 3.
  cardTableCfg.Set(3, 5);  // no field there: nothing changes
  cardTableCfg.Set(-1, 5);
  EXPECT_EQ(cardTableCfg.Get(3), 0);
  EXPECT_EQ(cardTableCfg.image[3], 1);
}

TEST(CardTableDialogTemplateTest, EachFormHasItsTitleAndSizeOverTheSameControls) {
  TableRecord record;
  struct Case {
    const CardTableForm* form;
    const char* title;
    int widthUnits, heightUnits;
    const char* newGameText;
  };
  const Case cases[] = {
      {&kMinimumBetTable, "Minimum Bet Table Configuration", 151, 124, "&Enable New Game button"},
      {&kOneDollarTable, "One Dollar Table Configuration", 151, 119, "&Enable New Game button"},
      {&kLowStackTable, "Low Stack Table Configuration", 151, 127, "&Enable New Game button"},
      {&kFontKeyedTable, "Font Keyed Table Configuration", 151, 119, "&Enable new game button"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Installed anew in each pass, because the template asks for the form at the time of the call.
    InstalledTable table(*c.form, &record);
    const DialogTemplate dialog = CardTableConfigTemplate();
    EXPECT_EQ(dialog.title, c.title);
    EXPECT_EQ(dialog.width, DialogUnitsToPixelsX(c.widthUnits));
    EXPECT_EQ(dialog.height, DialogUnitsToPixelsY(c.heightUnits));
    struct Want {
      DialogControlKind kind;
      int id;
      std::string text;
      int x, y, width, height;
    };
    // The ids are written out as numbers rather than taken from the header's constants, so a
    // changed constant shows here.
    const Want want[] = {
        {DialogControlKind::PushButton, 1, "&Ok", 7, 99, 49, 18},
        {DialogControlKind::PushButton, 2, "&Cancel", 101, 99, 43, 18},
        {DialogControlKind::GroupBox, -1, "", 7, 7, 137, 80},
        {DialogControlKind::CheckBox, 1008, "Show &animations", 29, 17, 69, 10},
        {DialogControlKind::CheckBox, 1006, "Play &sound effects", 29, 30, 81, 10},
        {DialogControlKind::CheckBox, 105, "Play &voice samples", 29, 43, 81, 10},
        {DialogControlKind::CheckBox, 1009, "Play &midi music", 29, 56, 69, 10},
        {DialogControlKind::CheckBox, 1010, c.newGameText, 29, 69, 97, 10},
    };
    // An assertion and not an expectation: with fewer controls the loop below would index past the
    // end of the list.
    ASSERT_EQ(dialog.controls.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
      const DialogControl& got = dialog.controls[i];
      EXPECT_EQ(got.kind, want[i].kind) << i;
      EXPECT_EQ(got.id, want[i].id) << i;
      EXPECT_EQ(got.caption, want[i].text) << i;
      EXPECT_EQ(got.x, DialogUnitsToPixelsX(want[i].x)) << i;
      EXPECT_EQ(got.y, DialogUnitsToPixelsY(want[i].y)) << i;
      EXPECT_EQ(got.width, DialogUnitsToPixelsX(want[i].width)) << i;
      EXPECT_EQ(got.height, DialogUnitsToPixelsY(want[i].height)) << i;
      EXPECT_EQ(got.isDefault, i == 0) << i;
    }
  }
  // The dialog font's units: 4 x 8 units make its 6 x 13 pixel base.
  EXPECT_EQ(DialogUnitsToPixelsX(4), 6);
  EXPECT_EQ(DialogUnitsToPixelsY(8), 13);
  // 151 x 6 / 4 is 226.5 and 124 x 13 / 8 is 201.5; both halves round up.
  EXPECT_EQ(DialogUnitsToPixelsX(151), 227);
  EXPECT_EQ(DialogUnitsToPixelsY(124), 202);
}

// The dialog run modally over a main window on the headless backend, whose
// dialog script clicks its boxes.
class CardTableDialogTest : public CardTableConfigTest {
 protected:
  void SetUp() override {
    // The base part runs first, so that it saves casinoCfg before the lines below overwrite it.
    CardTableConfigTest::SetUp();
    platform::UseFreshRuntimeDir();
    midiPlayer.Close();
    platform::ResetMciDevices();
    WNDCLASS windowClass = {};
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = "CardTable";
    // The class must be registered before CreateWindow can use its name.
    ASSERT_TRUE(RegisterClass(&windowClass));
    ProgramFrame().mainWindow =
        CreateWindow("CardTable", "Minimum Bet Table", 0, 0, 0, 640, 480, 0, nullptr, nullptr);
    ASSERT_NE(ProgramFrame().mainWindow, 0u);
    Write(folder_.Path("games/midi/table.mid"), platform::test::OneNoteFile(3000));
    casinoCfg = CasinoCfg{1, 1, 1, 0, 0};  // music off
    cardTableCfg = CardTableCfg{};         // voice samples and New Game button on
  }
  void TearDown() override {
    // The player closes its music before the devices are reset and the window is destroyed; the
    // base part comes last and puts casinoCfg back.
    midiPlayer.Close();
    platform::ResetMciDevices();
    DestroyWindow(ProgramFrame().mainWindow);
    ProgramFrame().mainWindow = 0;
    CardTableConfigTest::TearDown();
  }

 public:
  // Public so that the free function Current can call it. Both conditions are needed, since a
  // device may be open while the player is stopped.
  static bool MusicPlays() { return midiPlayer.DeviceId() != 0 && !midiPlayer.Stopped(); }
};

// What the dialog may change, as it stands after a run.
struct Options {
  int animations, soundEffects, midiMusic;
  bool voiceSamples, newGameButton, musicPlays;
  bool operator==(const Options&) const = default;
};

// Lets a failed comparison print the options by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Options& o) {
  return out << "animations " << o.animations << ", effects " << o.soundEffects << ", music "
             << o.midiMusic << ", voice " << o.voiceSamples << ", new game " << o.newGameButton
             << ", playing " << o.musicPlays;
}

// Voice samples and the New Game button are read at the installed form's offsets, so an
// InstalledTable has to be in place at the call.
Options Current() {
  return {casinoCfg.animations, casinoCfg.soundEffects, casinoCfg.midiMusic,
          VoiceSamplesOn(),     NewGameButtonOn(),      CardTableDialogTest::MusicPlays()};
}

// The runs follow each other, from animations, effects, voice and New Game on
// and music off.
TEST_F(CardTableDialogTest, OkAppliesEveryBoxAtOnceAndCancelChangesNothing) {
  struct Run {
    const char* script;
    Options after;
  };
  const Run runs[] = {
      // Cancel after ticking boxes changes nothing, the music included.
      {"uncheck 1008;uncheck 1006;uncheck 105;check 1009;uncheck 1010;press 2",
       {1, 1, 0, true, true, false}},
      // Ok with the music box ticked while music is off starts it at once.
      {"uncheck 1008;uncheck 1006;uncheck 105;check 1009;uncheck 1010;press 1",
       {0, 0, 1, false, false, true}},
      // Unticking it again closes the music at once; the others come back.
      {"check 1008;check 1006;check 105;uncheck 1009;check 1010;press 1",
       {1, 1, 0, true, true, false}},
      // Ok without a click keeps every option.
      {"press 1", {1, 1, 0, true, true, false}},
  };
  InstalledTable table(kMinimumBetTable, &record_);
  for (const Run& run : runs) {
    SCOPED_TRACE(run.script);
    // Queued beforehand, because the modal call returns only when the dialog has ended.
    platform::QueueDialogScript(run.script);
    // True after Cancel as well, since both buttons end the dialog with 1.
    ASSERT_TRUE(ShowCardTableConfigDialog());
    EXPECT_EQ(Current(), run.after);
  }
}

TEST_F(CardTableDialogTest, TheBoxesStartFromTheOptions) {
  InstalledTable table(kMinimumBetTable, &record_);
  // The second value is animations, the third sound effects and the fourth music, which the
  // expectation below lists as 0, 1, 1.
  casinoCfg = CasinoCfg{1, 0, 1, 1, 0};
  midiPlayer.Play(ProgramFrame().mainWindow, "../midi/table.mid");
  SetVoiceSamples(false);
  platform::QueueDialogScript("press 1");
  ASSERT_TRUE(ShowCardTableConfigDialog());
  // Ok writes every box back, so a box that had not started from its option would change that
  // option here. Music that already plays goes on playing.
  EXPECT_EQ(Current(), (Options{0, 1, 1, false, true, true}));
}

// A dialog that cannot be run (no dialog of the kit's, or one the window
// system refuses) gives one box, titled with the game, and changes nothing.
TEST_F(CardTableDialogTest, ADialogThatCannotBeShownGivesOneForegroundBoxTitledWithTheGame) {
  CardTableForm refused = kLowStackTable;
  // 0 units give (0 + 2) / 4 = 0 pixels, a width the window system refuses, so this form reaches
  // the failure through DialogBox itself.
  refused.dialogWidth = 0;
  struct Case {
    const CardTableForm* form;
    const char* title;
  };
  for (const Case& c :
       {Case{&refused, "Low Stack Table"}, Case{&kNoDialogTable, "No Dialog Table"}}) {
    SCOPED_TRACE(c.title);
    InstalledTable table(*c.form, &record_);
    // Cleared in each pass, or the second form would find two boxes in the record.
    platform::ClearRecordedBoxes();
    // Taken after the table is installed, since two of the values are read at the form's offsets.
    const Options before = Current();
    EXPECT_FALSE(ShowCardTableConfigDialog());
    const auto& boxes = platform::RecordedBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, c.title);
    EXPECT_EQ(boxes[0].text, "Unable to show the config dialog");
    EXPECT_EQ(boxes[0].flags, static_cast<UINT>(MB_OK | MB_SETFOREGROUND));
    EXPECT_EQ(Current(), before);
  }
}

}  // namespace
}  // namespace card_table
