// The procedure every options dialog shares: it opens centred over the main
// window, with the boxes as the init step ticked them; Ok applies the boxes
// and ends with the Ok result, Cancel applies nothing.
#include "shell/ui/dialog_boxes.h"

#include <gtest/gtest.h>

#include "shell/frame/frame_state.h"

namespace {

constexpr int kBox = 1006;

// The dialog's rectangle as the init step finds it, which is after the centring.
RECT openedAt = {};
// 0 while the apply step has not run, 1 if it found the box ticked, 2 if it found it clear.
int applied = 0;

void Init(HWND dialog) {
  GetWindowRect(dialog, &openedAt);
  TickBox(dialog, kBox, true);
}

void Apply(HWND dialog) { applied = BoxTicked(dialog, kBox) ? 1 : 2; }

// Results 7 and 8 differ from IDOK (1) and IDCANCEL (2), so the test can tell the steps' own
// results from plain button ids.
constexpr OptionsDialogSteps kSteps = {
    .init = Init, .apply = Apply, .okResult = 7, .cancelResult = 8};

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

DialogTemplate Template() {
  DialogTemplate dialog;
  dialog.title = "Options";
  dialog.width = 200;
  dialog.height = 120;
  AddCheckBoxColumn(&dialog, 10, 10, 180, {{kBox, "Play &sound effects"}});
  AddOkCancelButtons(&dialog, 10, 110, 86);
  return dialog;
}

TEST(OptionsDialogTest, TheBuildersStandBoxesInAColumnAndOkBesideCancel) {
  DialogTemplate dialog;
  AddCheckBoxColumn(&dialog, 14, 10, 180, {{3, "One"}, {5, "Two"}, {4, "Three"}});
  AddOkCancelButtons(&dialog, 20, 126, 112);
  ASSERT_EQ(dialog.controls.size(), 5u);
  // The ids are deliberately out of numeric order: the column must follow the rows as given.
  const int ids[] = {3, 5, 4};
  for (int i = 0; i < 3; ++i) {
    const DialogControl& box = dialog.controls[i];
    EXPECT_EQ(box.kind, DialogControlKind::CheckBox);
    EXPECT_EQ(box.id, ids[i]);
    EXPECT_EQ(box.x, 14);
    // Gives 10, 34 and 58 for the three boxes.
    EXPECT_EQ(box.y, 10 + 24 * i);
    EXPECT_EQ(box.width, 180);
    EXPECT_EQ(box.height, 20);
  }
  EXPECT_EQ(dialog.controls[1].caption, "Two");
  const DialogControl& ok = dialog.controls[3];
  const DialogControl& cancel = dialog.controls[4];
  EXPECT_EQ(ok.id, IDOK);
  EXPECT_TRUE(ok.isDefault);
  EXPECT_EQ(cancel.id, IDCANCEL);
  EXPECT_FALSE(cancel.isDefault);
  EXPECT_EQ(ok.kind, DialogControlKind::PushButton);
  EXPECT_EQ(cancel.kind, DialogControlKind::PushButton);
  EXPECT_EQ(ok.x, 20);
  EXPECT_EQ(cancel.x, 126);
  EXPECT_EQ(ok.y, 112);
  EXPECT_EQ(cancel.y, 112);
}

TEST(OptionsDialogTest, OpensCentredOverTheMainWindowAndOnlyOkApplies) {
  FrameState frame;
  // The centring goes by MainWindow(), not by the owner handed to DialogBox, so a frame with a
  // window of its own is set up first.
  const ProgramFrameBinding bound(frame);
  WNDCLASS windowClass = {0, PlainProc, nullptr, "OptionsDialogOwner"};
  RegisterClass(&windowClass);
  frame.mainWindow =
      CreateWindow("OptionsDialogOwner", "Table", 0, 100, 60, 640, 480, 0, nullptr, nullptr);
  const DialogTemplate dialog = Template();

  applied = 0;
  // Control 2 is IDCANCEL: the dialog ends with 8 and applied keeps its 0.
  platform::QueueDialogScript("press 2");
  EXPECT_EQ(DialogBox(nullptr, &dialog, frame.mainWindow, OptionsDialogProc<kSteps>), 8);
  EXPECT_EQ(applied, 0);

  // Init ticks the box, so unticking it before Ok must leave 2 in applied; a 1 would mean the
  // change was not seen.
  platform::QueueDialogScript("uncheck 1006;press 1");
  EXPECT_EQ(DialogBox(nullptr, &dialog, frame.mainWindow, OptionsDialogProc<kSteps>), 7);
  EXPECT_EQ(applied, 2);

  RECT table = {};
  GetWindowRect(frame.mainWindow, &table);
  // The sum of two opposite edges is twice the centre, so equal sums mean equal centres without
  // any halving. The window at x = 100, 640 wide, gives 100 + 740 = 840.
  EXPECT_EQ(openedAt.left + openedAt.right, table.left + table.right);
  EXPECT_EQ(openedAt.top + openedAt.bottom, table.top + table.bottom);
  // An empty rectangle could pass the centre checks as well, so the width is checked too.
  EXPECT_GT(openedAt.right - openedAt.left, 0);
  DestroyWindow(frame.mainWindow);
}

}  // namespace
