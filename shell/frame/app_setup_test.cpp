// The set-up helpers: the window's form on small and large screens,
// centring over an owner, and the start-up failure reports.
#include "shell/frame/app_setup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "platform/platform_test_support.h"
#include "shell/frame/frame.h"
#include "shell/frame/options.h"
#include "shell/graphics/dib_test_support.h"
#include "shell/graphics/screen_buffer.h"

namespace {

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

// Binds a descriptor of its own to the program frame, because the set-up helpers read their form
// through ProgramFrame().game. TearDown unbinds it, since the descriptor dies with the fixture.
class AppSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseFreshRuntimeDir();
    // Several tests expect an exact number of boxes, so those recorded by earlier tests must not
    // count.
    platform::ClearRecordedBoxes();
    game = {};
    game.title = "Setup Test";
    game.className = "SetupTestGame";
    game.windowProcedure = PlainProc;
    game.setup.fatalErrorAtOnce = true;
    ProgramFrame().game = &game;
    casinoCfg = CasinoCfg{};
    ProgramFrame().fatalText[0] = '\0';
  }
  void TearDown() override {
    // The environment belongs to the whole process; a screen size left set would reach the tests
    // that follow.
    unsetenv("CASINO_HEADLESS_SCREEN");
    ProgramFrame().game = nullptr;
    ProgramFrame().mainWindow = 0;
  }
  static RECT Client(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
  }
  GameDescriptor game{};
};

TEST_F(AppSetupTest, ASmallScreenGetsABarePopupAndALargeOneAFramedWindow) {
  struct Case {
    const char* screen;
    uint16_t maximised;
    int clientWidth, clientHeight;
    int originX, originY;
  };
  const Case cases[] = {
      {"640x480", 0, 640, 480, 0, 0},
      {"1024x768", 0, 640, 480, 0, 0},
      {"1024x768", 1, 1024, 768, 192, 144},  // maximised: the scene sits in the middle
  };
  // At 640x480 the frame and caption do not fit, so the window takes the bare scene size as a
  // popup. Maximised on 1024x768 the client area fills the screen, and the origin becomes (1024 -
  // 640) / 2 = 192 and (768 - 480) / 2 = 144.
  for (const Case& c : cases) {
    platform::UseFreshRuntimeDir();
    setenv("CASINO_HEADLESS_SCREEN", c.screen, 1);
    casinoCfg.maximised = c.maximised;
    // SetupWindows is called directly, so AppSetup's search for a running instance plays no part
    // and each case can make its own window.
    ASSERT_EQ(SetupWindows(ProgramFrame()), 1) << c.screen;
    const RECT client = Client(ProgramFrame().mainWindow);
    EXPECT_EQ(client.right - client.left, c.clientWidth) << c.screen;
    EXPECT_EQ(client.bottom - client.top, c.clientHeight) << c.screen;
    EXPECT_EQ(drawOriginX, c.originX) << c.screen;
    EXPECT_EQ(drawOriginY, c.originY) << c.screen;
  }
}

TEST_F(AppSetupTest, CenteringKeepsTheWindowOnTheScreen) {
  setenv("CASINO_HEADLESS_SCREEN", "1024x768", 1);
  WNDCLASS windowClass = {0, PlainProc, nullptr, "Centred"};
  RegisterClass(&windowClass);
  const HWND dialog =
      CreateWindow("Centred", "dialog", WS_POPUP, 0, 0, 300, 200, 0, nullptr, nullptr);
  const HWND owner =
      CreateWindow("Centred", "owner", WS_POPUP, 0, 0, 400, 400, 0, nullptr, nullptr);
  struct Case {
    int ownerX, ownerY;
    int x, y;
  };
  // Worked for the 300x200 dialog over the 400x400 owner: the first case gives 100 + (400 - 300) /
  // 2 = 150 and 100 + (400 - 200) / 2 = 200. The last would start at (950, 800) and is pulled back
  // to 1024 - 300 = 724 and 768 - 200 = 568.
  const Case cases[] = {
      {100, 100, 150, 200},  // plainly centred
      {-300, -300, 0, 0},    // would start left of and above the screen
      {900, 700, 724, 568},  // would stick out right and below: its edges meet the screen's
  };
  for (const Case& c : cases) {
    SetWindowPos(owner, 0, c.ownerX, c.ownerY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CenterWindowOver(dialog, owner);
    RECT rect{};
    GetWindowRect(dialog, &rect);
    EXPECT_EQ(rect.left, c.x) << c.ownerX;
    EXPECT_EQ(rect.top, c.y) << c.ownerY;
    // The move passes SWP_NOSIZE, so the zero width and height in that call must leave the size
    // alone.
    EXPECT_EQ(rect.right - rect.left, 300);
  }
}

TEST_F(AppSetupTest, FatalErrorShowsAtOnceOrLeavesTheTextForWinMain) {
  FatalError("Failed to load the \"%s\" file!", "res/Data.dat");
  ASSERT_EQ(platform::RecordedBoxes().size(), 1u);
  EXPECT_EQ(platform::RecordedBoxes()[0].title, "ERROR");
  EXPECT_EQ(platform::RecordedBoxes()[0].text, "Error:\nFailed to load the \"res/Data.dat\" file!");
  // The text is emptied once its box was shown; otherwise WinMain would show the same error again
  // after the failed set-up.
  EXPECT_STREQ(ProgramFrame().fatalText, "");

  game.setup.fatalErrorAtOnce = false;
  // The message is first formatted into 256 bytes, so 255 of the 3000 characters remain before
  // "Error:\n" is put in front.
  FatalError("%s", std::string(3000, 'x').c_str());  // cut, never past its buffer
  EXPECT_EQ(platform::RecordedBoxes().size(), 1u);
  EXPECT_EQ(std::string(ProgramFrame().fatalText).rfind("Error:\nxxx", 0), 0u);
}

TEST_F(AppSetupTest, ASecondStartLeavesBothOptionsFilesAsTheyWere) {
  platform::ScopedWorkingFolder folder("games/st");
  // The length is given because the bytes contain NULs; without it the string would end at the
  // first one.
  const std::string shared("\0\0\1\0\0\0\1\0\0\0", 10);
  const std::string own("\0\0", 2);  // shorter than its image: a write would show
  ASSERT_TRUE(platform::WriteFileAtomic(folder.Path("Casino.cfg"), shared.data(), shared.size()));
  ASSERT_TRUE(
      platform::WriteFileAtomic(folder.Path("games/st/SetupTest.cfg"), own.data(), own.size()));
  uint8_t image[4] = {};
  const uint8_t defaults[4] = {1, 0, 1, 0};
  game.setup.optionsFile = "SetupTest.cfg";
  game.setup.options = image;
  game.setup.optionsDefaults = defaults;
  game.setup.optionsSize = sizeof image;
  // This flag is global and decides whether AppShutdown writes. Left true by an earlier test, it
  // would make the refused start overwrite the files.
  configsLoaded = false;

  WNDCLASS windowClass = {0, PlainProc, nullptr, game.className};
  RegisterClass(&windowClass);
  // This window stands for the first instance. AppSetup finds it by class name and returns before
  // LoadConfigs, so configsLoaded stays false and AppShutdown skips the write.
  const HWND first =
      CreateWindow(game.className, game.title, 0, 0, 0, 640, 480, 0, nullptr, nullptr);
  ASSERT_NE(first, 0u);
  EXPECT_EQ(AppSetup(ProgramFrame(), "", SW_SHOWNORMAL), 0);
  AppShutdown(ProgramFrame());
  EXPECT_FALSE(configsLoaded);
  std::string text;
  ASSERT_TRUE(platform::ReadWholeFile(folder.Path("Casino.cfg"), &text));
  EXPECT_EQ(text, shared);
  ASSERT_TRUE(platform::ReadWholeFile(folder.Path("games/st/SetupTest.cfg"), &text));
  EXPECT_EQ(text, own);
  EXPECT_TRUE(platform::RecordedBoxes().empty());
}

// A start that fails after the options were read (here at the sheet) writes
// them back at its shut-down, unless its form leaves both files alone.
TEST_F(AppSetupTest, AFailedStartWritesTheOptionsBackOnlyWhereItsFormDoes) {
  // The missing sheet fails the start after the options were read. With false, AppShutdown writes
  // the 4-byte image over the 2-byte file; with true, AppSetup resets configsLoaded first and the
  // 2 bytes stay.
  for (const bool writesNothing : {false, true}) {
    SCOPED_TRACE(writesNothing ? "writes nothing" : "writes back");
    platform::ScopedWorkingFolder folder("games/st");
    const std::string own("\0\0", 2);  // shorter than its image: a write would show
    ASSERT_TRUE(
        platform::WriteFileAtomic(folder.Path("games/st/SetupTest.cfg"), own.data(), own.size()));
    uint8_t image[4] = {};
    const uint8_t defaults[4] = {1, 0, 1, 0};
    game.setup.optionsFile = "SetupTest.cfg";
    game.setup.options = image;
    game.setup.optionsDefaults = defaults;
    game.setup.optionsSize = sizeof image;
    game.setup.sheetFile = "res/missing.dat";
    game.setup.failedStartWritesNothing = writesNothing;
    configsLoaded = false;

    EXPECT_EQ(AppSetup(ProgramFrame(), "", SW_SHOWNORMAL), 0);
    AppShutdown(ProgramFrame());
    // The main window exists before the sheet is read, and AppShutdown does not destroy it. Left
    // open, it would make the next round look like a second instance, which leaves the file alone
    // for a different reason and hides what this test checks.
    if (ProgramFrame().mainWindow) DestroyWindow(ProgramFrame().mainWindow);
    ProgramFrame().mainWindow = 0;
    std::string text;
    ASSERT_TRUE(platform::ReadWholeFile(folder.Path("games/st/SetupTest.cfg"), &text));
    EXPECT_EQ(text.size(), writesNothing ? 2u : 4u);
  }
}

}  // namespace

// A game on scrambled sheets reads only those; the reference form reads both.
TEST_F(AppSetupTest, AScrambledOnlyGameRefusesAPlainSheetAndNamesTheFile) {
  const bmp_test::TempDir dir;
  const std::vector<uint8_t> plain = bmp_test::Encode(bmp_test::Pattern(8, 4));
  const std::string plainFile = dir.Write("plain.dat", plain);
  const std::string scrambledFile = dir.Write("scrambled.dat", bmp_test::Scrambled(plain));
  struct Case {
    bool scrambledOnly;
    // A reference, not a copy: setup.sheetFile keeps a bare pointer into this string, which must
    // live as long as the load uses it.
    const std::string& file;
    int loads;
  };
  // Without scrambledSheet the sheet goes through Load, which takes both encodings; with it
  // LoadScrambled is used, and the plain file must fail.
  const Case cases[] = {{false, plainFile, 1},
                        {false, scrambledFile, 1},
                        {true, scrambledFile, 1},
                        {true, plainFile, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + (c.scrambledOnly ? " scrambled only" : " either form"));
    platform::ClearRecordedBoxes();
    game.setup.scrambledSheet = c.scrambledOnly;
    game.setup.sheetFile = c.file.c_str();
    EXPECT_EQ(LoadDataFile(), c.loads);
    if (c.loads) {
      EXPECT_EQ(sheetDib.GetWidth(), 8);
      EXPECT_TRUE(platform::RecordedBoxes().empty());
    } else {
      ASSERT_EQ(platform::RecordedBoxes().size(), 1u);
      // The file name appears in the text only where namesSheetFile is set; this test leaves that
      // at the descriptor's default.
      EXPECT_EQ(platform::RecordedBoxes()[0].text,
                "Error:\nFailed to load the \"" + c.file + "\" file!");
    }
  }
}
