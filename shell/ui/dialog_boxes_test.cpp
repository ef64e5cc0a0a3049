// The procedure every options dialog shares: it opens centred over the main
// window, with the boxes as the init step ticked them; Ok applies the boxes
// and ends with the Ok result, Cancel applies nothing.
#include "shell/ui/dialog_boxes.h"

#include <gtest/gtest.h>

#include "shell/frame/frame_state.h"

namespace {

constexpr int kBox = 1006;

RECT openedAt = {};
int applied = 0;

void Init(HWND dialog) {
  GetWindowRect(dialog, &openedAt);
  TickBox(dialog, kBox, true);
}

void Apply(HWND dialog) { applied = BoxTicked(dialog, kBox) ? 1 : 2; }

constexpr OptionsDialogSteps kSteps = {
    .init = Init, .apply = Apply, .okResult = 7, .cancelResult = 8};

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

DialogTemplate Template() {
  using Kind = DialogControlKind;
  DialogTemplate dialog;
  dialog.title = "Options";
  dialog.width = 200;
  dialog.height = 120;
  dialog.controls = {
      {Kind::CheckBox, kBox, "Play &sound effects", 10, 10, 180, 20},
      {Kind::PushButton, IDOK, "OK", 10, 86, 80, 26, true},
      {Kind::PushButton, IDCANCEL, "Cancel", 110, 86, 80, 26},
  };
  return dialog;
}

TEST(OptionsDialogTest, OpensCentredOverTheMainWindowAndOnlyOkApplies) {
  FrameState frame;
  const ProgramFrameBinding bound(frame);
  WNDCLASS windowClass = {0, PlainProc, nullptr, "OptionsDialogOwner"};
  RegisterClass(&windowClass);
  frame.mainWindow =
      CreateWindow("OptionsDialogOwner", "Table", 0, 100, 60, 640, 480, 0, nullptr, nullptr);
  const DialogTemplate dialog = Template();

  applied = 0;
  platform::QueueDialogScript("press 2");
  EXPECT_EQ(DialogBox(nullptr, &dialog, frame.mainWindow, OptionsDialogProc<kSteps>), 8);
  EXPECT_EQ(applied, 0);

  platform::QueueDialogScript("uncheck 1006;press 1");
  EXPECT_EQ(DialogBox(nullptr, &dialog, frame.mainWindow, OptionsDialogProc<kSteps>), 7);
  EXPECT_EQ(applied, 2);

  RECT table = {};
  GetWindowRect(frame.mainWindow, &table);
  EXPECT_EQ(openedAt.left + openedAt.right, table.left + table.right);
  EXPECT_EQ(openedAt.top + openedAt.bottom, table.top + table.bottom);
  EXPECT_GT(openedAt.right - openedAt.left, 0);
  DestroyWindow(frame.mainWindow);
}

}  // namespace
