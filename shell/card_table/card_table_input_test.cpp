// The card tables' input handler and window procedure with a small table of
// buttons: what a press does, what is logged for a restore (right presses as
// right presses), the keys and the close.
#include "shell/card_table/card_table_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_test_support.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/frame.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/restore/playback.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_window.h"

namespace card_table {
namespace {

constexpr int kButtons = 15;
// The live table that buttonForm points at, so a test that changes an entry changes what the
// handler sees at once.
ButtonEntry buttons[kButtons];
// What the form's callbacks did, in order, such as "left 4"; the tests compare the whole list, so
// an extra call fails as well as a lacking one.
std::vector<std::string> calls;
// Read through kInput.stepCounter at each logged press, hence the 7 in the expected log entries.
int32_t step = 7;
int32_t continueRequested = 0;
// SetUp leaves this alone, so a test that sets it has to put it back to 0.
int32_t programPress = 0;

void Note(const char* what, int id) {
  calls.push_back(std::string(what) + " " + std::to_string(id));
}

// The ids from 5 up get null entries from the short initialiser and so have no hover text.
const char* const kHover[kButtons] = {nullptr, "Info", "Options", "Help", "Chip"};

// logsLeft stays null, so left presses follow LogsLeftPress, while of the right presses only those
// of button 4 are logged. A hit on 10 counts as 14 once 14 is enabled.
const CardTableInputForm kInput = {
    .buttonCount = kButtons,
    .hoverTexts = kHover,
    .hitButton = [](int id) { return id == 10 && buttons[14].enabled ? 14 : id; },
    .leftDownSound = [](int id) { Note("sound", id); },
    .rightDownSound = [](int id) { Note("right sound", id); },
    .leftAction = [](int id) { Note("left", id); },
    .rightAction = [](int id) { Note("right", id); },
    .logsRight = [](int id) { return id == 4; },
    .stepCounter = &step,
    .continueRequested = &continueRequested,
    .programPress = [] { return static_cast<int>(programPress); },
};

// Shares continueRequested with kInput, so a click and a key can be checked on the same flag.
const CardTableWindowForm kWindow = {
    .boxTitle = "Table",
    .firstChipButton = 4,
    .spaceKey = [] { Note("space", 0); },
    .continueRequested = &continueRequested,
    .requestExit = [] { Note("exit", 0); },
};

// Gives each test a fresh button table, an empty log and a real window, since the key and close
// tests go through the window procedure while the others call the handler directly.
class CardTableInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseFreshRuntimeDir();
    ASSERT_EQ(sheetDib.Create(640, 600), 1);
    ASSERT_EQ(screenBuffer.Init(nullptr, &sheetDib, 640, 480), 1);
    for (ButtonEntry& b : buttons) {
      // Whole entries are rewritten, so a kind, look or enabled flag changed by an earlier test
      // does not carry over.
      b = ButtonEntry{kButtonHotSpot, 0, 0, {{-1, -1}, {-1, -1}, {-1, -1}}, 0, 0, 1, 0, -1};
    }
    // While 14 is off a hit on 10 stays 10; tests that need the shared place switch it on.
    buttons[14].enabled = 0;
    buttonForm = ButtonTableForm{};
    buttonForm.table = buttons;
    buttonForm.size = kButtons;
    buttonForm.inputHandler = CardTableInputHandler;
    // Installing the form also lets go of both held buttons, so no press reaches over from the
    // test before.
    UseCardTableInput(&kInput);
    UseCardTableWindow(&kWindow);
    SetNewGameButton(true);
    btnLogClient.DeleteAll();
    calls.clear();
    continueRequested = 0;
    WNDCLASS windowClass = {};
    windowClass.lpfnWndProc = CardTableWndProc;
    windowClass.lpszClassName = "CardTableInputTest";
    ASSERT_TRUE(RegisterClass(&windowClass));
    ProgramFrame().mainWindow =
        CreateWindow("CardTableInputTest", "Table", 0, 0, 0, 640, 480, 0, nullptr, nullptr);
    // The close tests expect exactly one box, so the count has to start from nothing.
    platform::ClearRecordedBoxes();
  }
  // The forms, the log and the frame's window are global and outlive the fixture, so they are
  // reset here for whatever test runs next.
  void TearDown() override {
    DestroyWindow(ProgramFrame().mainWindow);
    ProgramFrame().mainWindow = 0;
    btnLogClient.DeleteAll();
    UseCardTableInput(nullptr);
    UseCardTableWindow(nullptr);
    screenBuffer.Free();
    sheetDib.Free();
  }

  // With a forced id the handler returns before it looks at the button map, so the position does
  // not matter and one call is one whole release.
  static void Press(int id, int code = kLeftClick) { CardTableInputHandler(0, 0, code, 0, id); }

  // The logged presses as "button step value".
  static std::vector<std::string> Logged() {
    std::vector<std::string> out;
    // Rewind and Next return zero when there is no entry to stand on, so an empty log gives an
    // empty list.
    for (int more = btnLogClient.Rewind(); more; more = btnLogClient.Next()) {
      const auto* e = static_cast<const btnLog*>(btnLogClient.GetAtCursor());
      out.push_back(std::to_string(e->button) + " " + std::to_string(e->step) + " " +
                    std::to_string(static_cast<int>(e->value)));
    }
    return out;
  }
};

TEST_F(CardTableInputTest, ForcedPressesActAndLogAsTheFormSays) {
  Press(4);
  Press(4, kRightClick);
  Press(9, kRightClick);  // right presses of other buttons are not logged
  Press(2);               // nor are Options, Help and Exit
  Press(13);
  EXPECT_EQ(calls, (std::vector<std::string>{"left 4", "right 4", "right 9", "left 2", "left 13"}));
  EXPECT_EQ(Logged(), (std::vector<std::string>{"4 7 0", "4 7 2"}));
  // The left release set 1 and the later right release of the same button replaced it with 2.
  EXPECT_EQ(buttons[4].clicked, 2);
}

// A key, a simulated press and a replayed press are the release alone: the
// action runs with the button still in its lit look, and no press sound
// plays; a disabled button takes none of them.
TEST_F(CardTableInputTest, KeyedSimulatedAndReplayedPressesAreTheReleaseAlone) {
  // Static so that the captureless lambdas below can write it; a lambda with captures would not
  // convert to the form's function pointers. The value -9 marks that no action has run.
  static int look = -9;
  // Static because the handler keeps only a pointer to the form, not a copy.
  static const CardTableInputForm kLookingInput = [] {
    CardTableInputForm form = kInput;
    form.leftAction = [](int id) { Note("left", id), look = buttons[id].drawn; };
    form.rightAction = [](int id) { Note("right", id), look = buttons[id].drawn; };
    return form;
  }();
  UseCardTableInput(&kLookingInput);
  buttons[4].kind = kButtonKeyed;
  buttons[4].source[2][0] = buttons[4].source[2][1] = 0;  // a pressed look to draw
  buttonForm.inputBlocked = [] { return 0; };
  const struct {
    const char* what;
    void (*press)();
    const char* call;
  } cases[] = {
      {"key", [] { PressButtonKey(4, kLeftClick); }, "left 4"},
      {"right key", [] { PressButtonKey(4, kRightClick); }, "right 4"},
      {"replay", [] { ReplayButton(4); }, "left 4"},
      {"right replay", [] { ReplayButton(4, kRightClick); }, "right 4"},
      {"simulated", [] { CardTableInputHandler(0, 0, kLeftClick, 0, 4); }, "left 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    // Starts from the lit look, so that a 1 seen inside the action shows that nothing drew the
    // button pressed before it.
    DrawButton(&sheetDib, 4, 1);
    look = -9;
    c.press();
    EXPECT_EQ(calls, std::vector<std::string>{c.call}) << "no press sound";
    EXPECT_EQ(look, 1) << "never drawn pressed";
    EXPECT_EQ(buttons[4].drawn, 1);
    // A forced press holds the button only for the length of the call; one left held would let a
    // later mouse release fire it again.
    EXPECT_EQ(HeldButton(), 0);
    EXPECT_EQ(RightHeldButton(), 0);
  }
  calls.clear();
  buttons[4].enabled = 0;
  PressButtonKey(4, kLeftClick);
  ReplayButton(4, kRightClick);
  EXPECT_TRUE(calls.empty());
}

// programPress changes only the drawing after the release: both presses are logged alike, but the
// first leaves the button at look 0 and the second at 1.
TEST_F(CardTableInputTest, AButtonTheProgramPressesIsDrawnUnlitAfterTheRelease) {
  buttons[4].kind = kButtonKeyed;
  programPress = 1;
  Press(4);
  EXPECT_EQ(buttons[4].drawn, 0);
  programPress = 0;
  Press(4);
  EXPECT_EQ(buttons[4].drawn, 1);
  EXPECT_EQ(Logged(), (std::vector<std::string>{"4 7 0", "4 7 0"}));
}

// The forced press fails because button 9 is disabled, the mouse release because no button was
// held before it.
TEST_F(CardTableInputTest, ADisabledButtonOrAReleaseElsewhereDoesNothing) {
  buttons[9].enabled = 0;
  Press(9);
  CardTableInputHandler(0, 0, WM_LBUTTONUP, 0, 0);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(Logged().empty());
}

// hitButton is applied to forced ids too, so the same press of 10 acts as 10 or as 14 depending on
// whether 14 is enabled.
TEST_F(CardTableInputTest, AButtonOnAnothersPlaceTakesItsHits) {
  Press(10);
  buttons[14].enabled = 1;
  Press(10);
  EXPECT_EQ(calls, (std::vector<std::string>{"left 10", "left 14"}));
}

// The handler sets the flag before it asks whether a button was held, so a release over nothing is
// enough. With the New Game button on, the same release leaves the flag at 0.
TEST_F(CardTableInputTest, WithoutTheNewGameButtonAnyReleaseOrKeyContinues) {
  CardTableInputHandler(0, 0, WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(continueRequested, 0);
  SetNewGameButton(false);
  CardTableInputHandler(0, 0, WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(continueRequested, 1);
  continueRequested = 0;
  SendMessage(ProgramFrame().mainWindow, WM_KEYUP, 'Q', 0);
  EXPECT_EQ(continueRequested, 1);
}

// Digit 3 means the third chip, which is button 6 as firstChipButton is 4 (4 + 3 - 1). The space
// key gives two entries, the action of button 14 and then the form's spaceKey, and 14 must be
// enabled for the first.
TEST_F(CardTableInputTest, TheKeysPressTheirButtons) {
  SendMessage(ProgramFrame().mainWindow, WM_CHAR, 'd', 0);
  SendMessage(ProgramFrame().mainWindow, WM_CHAR, '3', 0);
  SendMessage(ProgramFrame().mainWindow, WM_CHAR, 'O', 0);
  SendMessage(ProgramFrame().mainWindow, WM_CHAR, 'p', 0);
  SendMessage(ProgramFrame().mainWindow, WM_CHAR, 'P', 0);              // not Help
  SendMessage(ProgramFrame().mainWindow, WM_CHAR, 'd', kKeyRepeatBit);  // a repeat
  buttons[14].enabled = 1;
  SendMessage(ProgramFrame().mainWindow, WM_KEYUP, VK_SPACE, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"left 9", "left 6", "left 2", "left 3", "left 14",
                                             "space 0"}));
}

TEST_F(CardTableInputTest, TheCloseIsTakenOnlyWhileExitIsEnabled) {
  buttons[13].enabled = 0;
  SendMessage(ProgramFrame().mainWindow, WM_CLOSE, 0, 0);
  // An ASSERT, since the next lines index the first box and must not run on an empty list.
  ASSERT_EQ(platform::RecordedBoxes().size(), 1u);
  EXPECT_EQ(platform::RecordedBoxes()[0].text, "You can't quit at this point");
  EXPECT_EQ(platform::RecordedBoxes()[0].title, "Table");
  EXPECT_TRUE(calls.empty());
  buttons[13].enabled = 1;
  SendMessage(ProgramFrame().mainWindow, WM_CLOSE, 0, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"exit 0"}));
}

// An inputBlocked of 1 holds back presses during a replay, but the close must not depend on it:
// the answer follows the Exit button's enabled flag alone.
TEST_F(CardTableInputTest, ACloseDuringARestoresReplayIsAnsweredAsAtAnyTime) {
  buttonForm.inputBlocked = [] { return 1; };
  buttons[13].enabled = 0;
  SendMessage(ProgramFrame().mainWindow, WM_CLOSE, 0, 0);
  ASSERT_EQ(platform::RecordedBoxes().size(), 1u);
  EXPECT_EQ(platform::RecordedBoxes()[0].text, "You can't quit at this point");
  EXPECT_TRUE(calls.empty());
  buttons[13].enabled = 1;
  SendMessage(ProgramFrame().mainWindow, WM_CLOSE, 0, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"exit 0"}));
}

}  // namespace
}  // namespace card_table
