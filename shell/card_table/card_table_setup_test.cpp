// A card table's whole start-up and shut-down on the headless backend: the
// chip-pile bitmap made, remapped and filled, the game's own colour read, the
// options read over their defaults and written back, and the failures named.
#include "shell/card_table/card_table_setup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_test_support.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/frame.h"
#include "shell/frame/options.h"
#include "shell/graphics/dib_test_support.h"

namespace {

using card_table::CardTableSetup;
using card_table::chipPileDib;

// Leaves every message to the platform's default, as these tests look only at start-up and
// shut-down.
LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

int markerKey = -1;
bool markerReadFails = false;
// Plays the game's readSheetColours hook. A plain function pointer carries no state, so the pixel
// it read and the switch that makes it fail are globals, reset in SetUp.
int ReadMarkerKey() {
  if (markerReadFails) return 0;
  markerKey = *sheetDib.PixelAddress(1, 525);
  return 1;
}

// Fields not named here keep their defaults, among them the chip height of 24 and the two
// key-colour points that the first test reads back.
constexpr CardTableSetup kTable = {
    .title = "Card Setup Test",
    .sheetFile = "res/data.dat",
    .buttonMapFile = "res/btndata.dat",
    .optionsFile = "CardSetup.cfg",
    .chipPileSlots = 12,
    .readSheetColours = ReadMarkerKey,
};

// Runs each start in a temporary game folder. The frame, the options and the recorded boxes are
// global, so SetUp puts them back to a known state and TearDown shuts down whatever the test
// started.
class CardTableSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseFreshRuntimeDir();
    platform::ClearRecordedBoxes();
    markerKey = -1;
    markerReadFails = false;
    casinoCfg = CasinoCfg{};
    configsLoaded = false;
    ProgramFrame().fatalText[0] = '\0';
  }
  void TearDown() override {
    // Tests that have already shut down come through here a second time, so AppShutdown has to
    // bear a repeated call.
    AppShutdown(ProgramFrame());
    // The frame points at this fixture's game member, which ends with the fixture.
    ProgramFrame().game = nullptr;
    ProgramFrame().mainWindow = 0;
  }

  // The game folder with a scrambled sheet and a plain button map, each
  // unless told otherwise.
  void WriteResources(bool sheet, bool buttons) {
    if (sheet) {
      // At 700 by 840 the pattern covers the pixels the start reads: (385, 508), (0, 481) and the
      // marker at (1, 525).
      Write("games/cs/res/data.dat",
            bmp_test::Scrambled(bmp_test::Encode(bmp_test::Pattern(700, 840))));
    }
    if (buttons) {
      bmp_test::Picture map = bmp_test::Pattern(320, 240);
      Write("games/cs/res/btndata.dat", bmp_test::Encode(map));
    }
  }
  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(platform::WriteFileAtomic(folder.Path(relative), bytes.data(), bytes.size()));
  }
  int Start(const CardTableSetup& setup) {
    // Kept in a member because the frame holds only a pointer to it, which must stay good until
    // the shut-down.
    game = card_table::WithCardTableSetup({.windowProcedure = PlainProc}, setup);
    ProgramFrame().game = &game;
    return AppSetup(ProgramFrame(), "", SW_SHOWNORMAL);
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : platform::RecordedBoxes()) texts.push_back(box.title + ": " + box.text);
    return texts;
  }

  platform::ScopedWorkingFolder folder{"games/cs", {"games/cs/res"}};
  GameDescriptor game{};
};

TEST_F(CardTableSetupTest, AStartMakesTheChipPileFilledWithTheTransparentColour) {
  WriteResources(true, true);
  Write("games/cs/CardSetup.cfg", {0, 0});  // only the voice option
  ASSERT_EQ(Start(kTable), 1) << ::testing::PrintToString(BoxTexts());

  EXPECT_STREQ(game.className, "Card Setup Test");
  // 12 slots of 34 make 408, and a chip of 24 plus 64 makes 88.
  EXPECT_EQ(chipPileDib.GetWidth(), 408);
  EXPECT_EQ(chipPileDib.GetHeight(), 88);
  const int transparent = *sheetDib.PixelAddress(385, 508);
  EXPECT_EQ(transparentColour, transparent);
  EXPECT_EQ(statusFontKey, *sheetDib.PixelAddress(0, 481));
  // The first and last rows, each at both ends and near the middle, show that the fill reaches the
  // whole bitmap.
  for (int y : {0, 87}) {
    for (int x : {0, 203, 407}) EXPECT_EQ(*chipPileDib.PixelAddress(x, y), transparent) << x;
  }
  EXPECT_EQ(markerKey, *sheetDib.PixelAddress(1, 525));
  EXPECT_EQ(card_table::cardTableCfg.image[0], 0);
  // The file holds bytes 0 and 1 only, so byte 2 can come only from the defaults.
  EXPECT_EQ(card_table::cardTableCfg.image[2], 1);  // the New Game default stays

  // Changed after the load, so the bytes read back below prove that the shut-down writes the image
  // in memory: two bytes went in, four come out.
  card_table::cardTableCfg.image[2] = 0;
  AppShutdown(ProgramFrame());
  EXPECT_EQ(chipPileDib.GetWidth(), 0);
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(folder.Path("games/cs/CardSetup.cfg"), &bytes));
  // The length is given because a string built from the literal alone would stop at its first zero
  // byte.
  EXPECT_EQ(bytes, std::string("\0\0\0\0", 4));
}

TEST_F(CardTableSetupTest, ATableWithoutPilesMakesNoBitmapAndASinglePileIsOneSlot) {
  WriteResources(true, true);
  CardTableSetup single = kTable;
  single.chipPileSlots = 1;
  ASSERT_EQ(Start(single), 1);
  EXPECT_EQ(chipPileDib.GetWidth(), 34);
  AppShutdown(ProgramFrame());
  // Clears the old window handle before the second start in this test.
  ProgramFrame().mainWindow = 0;

  // A new runtime folder keeps what the first start left behind from reaching the second.
  platform::UseFreshRuntimeDir();
  CardTableSetup none = kTable;
  none.chipPileSlots = 0;
  ASSERT_EQ(Start(none), 1);
  EXPECT_EQ(chipPileDib.GetWidth(), 0);
}

// A game's own work bitmaps are made with the pile, filled after the remap
// with the transparent colour (the sheet already mapped) and freed with it.
std::vector<std::string> ownCalls;
// Starts at -1, so the comparison with transparentColour shows that the fill hook ran and was
// given the colour.
int ownFill = -1;

TEST_F(CardTableSetupTest, TheGamesOwnWorkBitmapsLiveAsLongAsThePile) {
  WriteResources(true, true);
  ownCalls.clear();
  CardTableSetup own = kTable;
  // Lambdas without captures convert to the setup's function pointers, which is why they record
  // into globals.
  own.createOwnDibs = [] {
    ownCalls.push_back("create");
    return 1;
  };
  own.fillOwnDibs = [](int transparent) {
    ownCalls.push_back("fill");
    ownFill = transparent;
  };
  own.freeOwnDibs = [] { ownCalls.push_back("free"); };
  ASSERT_EQ(Start(own), 1);
  EXPECT_EQ(ownFill, transparentColour);
  AppShutdown(ProgramFrame());
  ProgramFrame().mainWindow = 0;
  // The whole list is compared, so a hook called twice or out of order fails as well.
  EXPECT_EQ(ownCalls, (std::vector<std::string>{"create", "fill", "free"}));
}

TEST_F(CardTableSetupTest, EachFailedStepNamesItselfInTheErrorBox) {
  struct Case {
    bool sheet, buttons, markerFails;
    const char* box;
  };
  // Each row breaks one step only: the sheet missing, the button map missing, or the marker read
  // failing during the remap.
  const Case cases[] = {
      {false, true, false, "ERROR: Error:\nFailed to load the \"res/data.dat\" file!"},
      {true, false, false, "ERROR: Error:\nFailed to load the \"res/btndata.dat\" file!"},
      {true, true, true, "ERROR: Error:\nUnable to remap bitmaps!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    platform::UseFreshRuntimeDir();
    platform::ClearRecordedBoxes();
    std::error_code ignored;
    // WriteResources only adds files, so those of the case before must go first. The error_code
    // overload keeps a file that is not there, as in the first case, from throwing.
    std::filesystem::remove(folder.Path("games/cs/res/data.dat"), ignored);
    std::filesystem::remove(folder.Path("games/cs/res/btndata.dat"), ignored);
    WriteResources(c.sheet, c.buttons);
    markerReadFails = c.markerFails;
    EXPECT_EQ(Start(kTable), 0);
    // Exactly one box is expected, so a failed step must not be followed by further messages.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.box});
    AppShutdown(ProgramFrame());
    ProgramFrame().mainWindow = 0;
  }
}

TEST_F(CardTableSetupTest, APlainSheetIsRefused) {
  // Written without scrambling. The call below adds only the button map and leaves this sheet in
  // place, so the sheet alone can cause the failure.
  Write("games/cs/res/data.dat", bmp_test::Encode(bmp_test::Pattern(700, 840)));
  WriteResources(false, true);
  EXPECT_EQ(Start(kTable), 0);
  EXPECT_EQ(BoxTexts(),
            std::vector<std::string>{"ERROR: Error:\nFailed to load the \"res/data.dat\" file!"});
}

}  // namespace
