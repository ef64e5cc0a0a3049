/*
 * Runs modal dialogs with no user: steps come from CASINO_DIALOG_SCRIPT, a queue or a window
 * message, and DialogBox returns once a procedure has called EndDialog. The procedures log what
 * they hear into the shared seen object, and the tests compare that log, the final options and
 * DialogBox's result. The fixture clears the environment, the script position and seen before each
 * of its tests, because all three outlive a single dialog. A few tests skip DialogBox and call the
 * control, caption and unit helpers directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dialog_state.h"
#include "platform/platform.h"
#include "platform/platform_test_support.h"

namespace {

using platform::detail::ClickDialogControl;

// A configuration dialog shaped like the games' own: three option boxes, a
// radio group, OK and Cancel.
DialogTemplate OptionsDialog(bool withDefault = true) {
  using K = DialogControlKind;
  DialogTemplate dialog{"Test Configuration", 300, 200, {}, {}};
  // Order matters here: the mnemonic test counts positions in this list, from 0 for the group box
  // through 3 for the midi box to 8 for Cancel. The trailing 1 on the two radio buttons is their
  // shared group.
  dialog.controls = {
      {K::GroupBox, -1, "", 7, 7, 280, 120},
      {K::CheckBox, 1008, "Show &animations", 20, 17, 200, 16},
      {K::CheckBox, 1006, "Play &sound effects", 20, 37, 200, 16},
      {K::CheckBox, 1009, "Play &midi music", 20, 57, 200, 16},
      {K::RadioButton, 1020, "&Slow", 20, 80, 80, 16, false, 1},
      {K::RadioButton, 1021, "&Fast", 120, 80, 80, 16, false, 1},
      {K::StaticText, -1, "Choose:", 20, 100, 80, 16},
      {K::PushButton, IDOK, "&Ok", 20, 150, 60, 24, withDefault},
      {K::PushButton, IDCANCEL, "&Cancel", 120, 150, 60, 24},
  };
  return dialog;
}

// What the test procedure saw and what the "options" ended as.
struct Seen {
  // One entry per message logged, such as "init" or "command 1008 0": the control's ID, then the
  // notification code, which is 0 for BN_CLICKED.
  std::vector<std::string> events;
  bool animations = true, sound = false, music = true, fast = false;
};
// Global because a dialog procedure is a plain function and has no captured state to write to.
Seen seen;

// Copies the options into the controls on WM_INITDIALOG and back out only on IDOK, so a cancelled
// dialog leaves them as they were.
INT_PTR OptionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    seen.events.push_back("init");
    CheckDlgButton(dialog, 1008, seen.animations ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, 1006, seen.sound ? BST_CHECKED : BST_UNCHECKED);
    // The midi box is set and read by messages to the control, the other boxes by the dialog
    // calls, so both routes to a check state are exercised.
    SendDlgItemMessage(dialog, 1009, BM_SETCHECK, seen.music ? BST_CHECKED : BST_UNCHECKED, 0);
    CheckDlgButton(dialog, seen.fast ? 1021 : 1020, BST_CHECKED);
    return 1;
  }
  if (message != WM_COMMAND) return 0;
  // Logged before the IDs are examined, so clicks on boxes and radio buttons show up too, although
  // the procedure does nothing else with them.
  seen.events.push_back("command " + std::to_string(LOWORD(wParam)) + " " +
                        std::to_string(HIWORD(wParam)));
  if (LOWORD(wParam) == IDOK) {
    seen.animations = IsDlgButtonChecked(dialog, 1008) == BST_CHECKED;
    seen.sound = IsDlgButtonChecked(dialog, 1006) == BST_CHECKED;
    seen.music = SendMessage(GetDlgItem(dialog, 1009), BM_GETCHECK, 0, 0) == BST_CHECKED;
    seen.fast = IsDlgButtonChecked(dialog, 1021) == BST_CHECKED;
    EndDialog(dialog, 1);
    return 1;
  }
  if (LOWORD(wParam) == IDCANCEL) {
    EndDialog(dialog, 0);
    return 1;
  }
  return 0;
}

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("CASINO_DIALOG_SCRIPT");
    platform::UseFreshRuntimeDir();
    // Without this a test would start reading its script wherever the last one stopped.
    platform::detail::ResetDialogScript();
    seen = Seen();
  }
  void TearDown() override {
    unsetenv("CASINO_DIALOG_SCRIPT");
    // One test sets this; left in place, later dialogs would be recorded as well.
    unsetenv("CASINO_RECORD");
  }
};

// Setting the controls during WM_INITDIALOG sends no WM_COMMAND, so the log goes straight from
// "init" to the first scripted click. The blank after the first ";" must not spoil the second
// step.
TEST_F(DialogTest, ScriptChangesBoxesAndOkKeepsThem) {
  setenv("CASINO_DIALOG_SCRIPT", "uncheck 1008; check 1006;check 1021;press 1", 1);
  const DialogTemplate dialog = OptionsDialog();
  EXPECT_EQ(DialogBox(nullptr, &dialog, 0, OptionsProc), 1);
  EXPECT_FALSE(seen.animations);
  EXPECT_TRUE(seen.sound);
  EXPECT_TRUE(seen.music);  // untouched by the script
  EXPECT_TRUE(seen.fast);
  const std::vector<std::string> expected{"init", "command 1008 0", "command 1006 0",
                                          "command 1021 0", "command 1 0"};
  EXPECT_EQ(seen.events, expected);
}

// Both boxes do get unchecked in the dialog, but "press 2" ends it through IDCANCEL, where nothing
// is copied back.
TEST_F(DialogTest, CancelChangesNothing) {
  setenv("CASINO_DIALOG_SCRIPT", "uncheck 1008;uncheck 1009;press 2", 1);
  const DialogTemplate dialog = OptionsDialog();
  EXPECT_EQ(DialogBox(nullptr, &dialog, 0, OptionsProc), 0);
  EXPECT_TRUE(seen.animations);
  EXPECT_TRUE(seen.music);
  EXPECT_EQ(seen.events.back(), "command 2 0");
}

TEST_F(DialogTest, WithoutScriptDefaultButtonElseCancel) {
  const DialogTemplate withDefault = OptionsDialog(true);
  EXPECT_EQ(DialogBox(nullptr, &withDefault, 0, OptionsProc), 1);
  EXPECT_EQ(seen.events, (std::vector<std::string>{"init", "command 1 0"}));
  // The log would otherwise still hold the first dialog's two entries.
  seen = Seen();
  const DialogTemplate noDefault = OptionsDialog(false);
  EXPECT_EQ(DialogBox(nullptr, &noDefault, 0, OptionsProc), 0);
  EXPECT_EQ(seen.events, (std::vector<std::string>{"init", "command 2 0"}));
}

// The first three steps have an unknown verb, an ID no control has, and no ID at all. They are
// passed over, "press 2" ends the first dialog, and the second resumes at "uncheck 1008" instead
// of starting the variable again.
TEST_F(DialogTest, StepsAreUsedPerDialogInOrderAndBadStepsAreSkipped) {
  setenv("CASINO_DIALOG_SCRIPT", "frobnicate 3;check 4242;uncheck;press 2;uncheck 1008;press 1", 1);
  const DialogTemplate dialog = OptionsDialog();
  EXPECT_EQ(DialogBox(nullptr, &dialog, 0, OptionsProc), 0);  // first dialog: cancelled
  EXPECT_TRUE(seen.animations);
  EXPECT_EQ(DialogBox(nullptr, &dialog, 0, OptionsProc), 1);  // second: the rest
  EXPECT_FALSE(seen.animations);
}

// The queued "press 1" ends the first dialog before the variable is touched, so its "press 2" is
// still there to cancel the second.
TEST_F(DialogTest, QueuedStepsComeBeforeTheEnvironment) {
  setenv("CASINO_DIALOG_SCRIPT", "press 2", 1);
  platform::QueueDialogScript("uncheck 1009;press 1");
  const DialogTemplate dialog = OptionsDialog();
  EXPECT_EQ(DialogBox(nullptr, &dialog, 0, OptionsProc), 1);
  EXPECT_FALSE(seen.music);
  EXPECT_EQ(DialogBox(nullptr, &dialog, 0, OptionsProc), 0);
}

// The state is built by hand with no window and a null procedure, so a click has nothing to notify
// and only the check marks change. Clicking index 0 and then 1 moves the mark within group 1,
// while index 2 in group 2 keeps its own.
TEST_F(DialogTest, RadioButtonsExcludeEachOtherOnlyInTheirGroup) {
  platform::detail::OpenDialog open;
  using K = DialogControlKind;
  for (auto [id, group] : {std::pair{1, 1}, {2, 1}, {3, 2}}) {
    platform::detail::DialogControlState control;
    control.spec = {K::RadioButton, id, "r", 0, 0, 10, 10, false, group};
    open.controls.push_back(control);
  }
  open.controls[2].checked = true;
  ClickDialogControl(open, 0);
  ClickDialogControl(open, 1);
  EXPECT_FALSE(open.controls[0].checked);
  EXPECT_TRUE(open.controls[1].checked);
  EXPECT_TRUE(open.controls[2].checked);  // another group
}

// The marked index counts in the finished text: in "Salt & pepper" the doubled mark has shrunk to
// one character, which puts the "p" at 7. A mark with no letter after it stays in the text and
// gives npos.
TEST_F(DialogTest, MnemonicsAndCaptions) {
  size_t marked = 0;
  EXPECT_EQ(platform::detail::CaptionText("Play &sound effects", &marked), "Play sound effects");
  EXPECT_EQ(marked, 5u);
  EXPECT_EQ(platform::detail::CaptionText("Salt && &pepper", &marked), "Salt & pepper");
  EXPECT_EQ(marked, 7u);
  EXPECT_EQ(platform::detail::CaptionText("trailing &", &marked), "trailing &");
  EXPECT_EQ(marked, std::string::npos);

  platform::detail::OpenDialog open;
  // Binding the loop to a member of the temporary template keeps the whole template alive until
  // the loop ends.
  for (const DialogControl& spec : OptionsDialog().controls)
    open.controls.push_back({spec, 0, false});
  EXPECT_EQ(platform::detail::ControlForMnemonic(open, 'M'), 3u);
  // "Choose:" at index 6 also begins with a C but carries no mark, so the search goes on to
  // "&Cancel" at 8.
  EXPECT_EQ(platform::detail::ControlForMnemonic(open, 'c'), 8u);
  EXPECT_EQ(platform::detail::ControlForMnemonic(open, 'z'), open.controls.size());
}

// Logs the window's size before the move and its position after it, then ends the dialog with the
// ID of whichever command arrives first.
INT_PTR PlaceProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    RECT rect{};
    GetWindowRect(dialog, &rect);
    // SWP_NOSIZE and SWP_NOZORDER make the call ignore the zero size and the zero insert-after
    // window.
    SetWindowPos(dialog, 0, 150, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT moved{};
    GetWindowRect(dialog, &moved);
    seen.events.push_back(std::to_string(rect.right - rect.left) + "x" +
                          std::to_string(rect.bottom - rect.top) + " at " +
                          std::to_string(moved.left) + "," + std::to_string(moved.top));
    return 1;
  }
  if (message == WM_COMMAND) EndDialog(dialog, static_cast<INT_PTR>(LOWORD(wParam)));
  return 0;
}

// Handles nothing itself, so the request test shows that sent steps are taken in without help from
// the window's own procedure.
LRESULT OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

// The size is 300 by 200 of client area plus the 24-pixel title bar, hence 300x224. With no script
// the default button ends the dialog, and the record line holds the title and that result,
// separated by tabs.
TEST_F(DialogTest, OwnedDialogHasAWindowThatMovesAndIsGoneAfterwards) {
  const std::string record = platform::RuntimeDir() + "/record";
  setenv("CASINO_RECORD", record.c_str(), 1);
  WNDCLASS ownerClass{0, OwnerProc, nullptr, "dialog owner"};
  ASSERT_TRUE(RegisterClass(&ownerClass));
  const HWND owner =
      CreateWindow("dialog owner", "Owner", WS_OVERLAPPED, 0, 0, 640, 480, 0, nullptr, nullptr);
  ASSERT_NE(owner, 0u);
  const DialogTemplate dialog = OptionsDialog();
  EXPECT_EQ(DialogBox(nullptr, &dialog, owner, PlaceProc), IDOK);
  EXPECT_EQ(seen.events, (std::vector<std::string>{"300x224 at 150,120"}));
  EXPECT_TRUE(IsWindow(owner));
  std::string contents;
  ASSERT_TRUE(platform::ReadWholeFile(record, &contents));
  EXPECT_EQ(contents, "dialog\tTest Configuration\t1\n");
}

TEST_F(DialogTest, StepsSentAsARequestReachTheNextDialog) {
  WNDCLASS ownerClass{0, OwnerProc, nullptr, "dialog owner"};
  ASSERT_TRUE(RegisterClass(&ownerClass));
  const HWND owner =
      CreateWindow("dialog owner", "Owner", WS_OVERLAPPED, 0, 0, 640, 480, 0, nullptr, nullptr);
  EXPECT_TRUE(platform::RequestDialogScript(owner, "uncheck 1008;press 1"));
  // A block with a zero inside is refused and queues nothing.
  const char broken[] = "press 2\0press 1";
  const UINT kind = RegisterWindowMessage("-=! casino platform dialog script !=-");
  // sizeof counts 16 bytes: two steps of 7, the zero between them and the closing zero.
  const COPYDATASTRUCT block{kind, sizeof broken, broken};
  EXPECT_EQ(SendMessage(owner, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block)), 0);
  const DialogTemplate dialog = OptionsDialog();
  EXPECT_EQ(DialogBox(nullptr, &dialog, owner, OptionsProc), 1);
  EXPECT_FALSE(seen.animations);
}

// Here -1 means the dialog never ran, which a caller can tell from the 0 that Cancel gives. The
// handle 12345 belongs to no dialog, and each call answers with false or zero.
TEST_F(DialogTest, UnusableDialogsAndHandles) {
  const DialogTemplate empty{"Empty", 0, 0, {}, {}};
  EXPECT_EQ(DialogBox(nullptr, nullptr, 0, OptionsProc), -1);
  EXPECT_EQ(DialogBox(nullptr, &empty, 0, OptionsProc), -1);
  const DialogTemplate dialog = OptionsDialog();
  EXPECT_EQ(DialogBox(nullptr, &dialog, 0, nullptr), -1);
  EXPECT_FALSE(EndDialog(12345, 1));
  EXPECT_EQ(GetDlgItem(12345, 1008), 0u);
  EXPECT_EQ(IsDlgButtonChecked(12345, 1008), 0u);
  EXPECT_FALSE(CheckDlgButton(12345, 1008, BST_CHECKED));
}

}  // namespace

namespace {

// The sizes the games' templates give in dialog units, in their 8-point font.
TEST(DialogFontTest, DialogUnitsBecomePixelsByTheTemplatesFontSize) {
  // At 8 points the base units are 6 by 13, and a dialog unit is a quarter of the width and an
  // eighth of the height. So 151 across is 151 * 6 / 4 = 226.5, rounded up to 227, and 205 down is
  // 205 * 13 / 8 = 333.125, rounded to 333.
  struct Case {
    DialogFont font;
    int unitsX, unitsY;
    int pixelsX, pixelsY;
  } cases[] = {
      {{"Sans", 8}, 162, 205, 243, 333},  {{"Sans", 8}, 151, 124, 227, 202},
      {{"Sans", 8}, 1, 1, 2, 2},          {{}, 162, 205, 243, 333},     // no size: 8 points
      {{"Sans", 16}, 162, 205, 486, 666}, {{"Sans", 10}, 4, 8, 8, 16},  // base units 7.5 x 16.25
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.font.pointSize) + " points, " + std::to_string(c.unitsX));
    EXPECT_EQ(DialogUnitsToPixelsX(c.font, c.unitsX), c.pixelsX);
    EXPECT_EQ(DialogUnitsToPixelsY(c.font, c.unitsY), c.pixelsY);
  }
}

// Ends the dialog from inside WM_INITDIALOG, before any button is pressed. FindDialog must
// therefore already know the window while this message is being handled.
INT_PTR FontProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return 0;
  const platform::detail::OpenDialog* open = platform::detail::FindDialog(dialog);
  seen.events.push_back(open ? open->font.face + " " + std::to_string(open->font.pointSize) : "");
  EndDialog(dialog, 1);
  return 1;
}

TEST_F(DialogTest, TheOpenDialogKeepsTheTemplatesFont) {
  DialogTemplate dialog = OptionsDialog();
  dialog.font = {"Sans", 8};
  EXPECT_EQ(DialogBox(nullptr, &dialog, 0, FontProc), 1);
  EXPECT_EQ(seen.events, std::vector<std::string>{"Sans 8"});
}

}  // namespace
