// The pieces of the games' options dialogs and the procedure they share.
#include "shell/ui/dialog_boxes.h"

#include "shell/frame/app_setup.h"
#include "shell/frame/frame_view.h"

// Rows keep the order given. Starting at y = 10, three rows stand at 10, 34 and 58, which leaves 4
// pixels between boxes 20 high.
void AddCheckBoxColumn(DialogTemplate* dialog, int x, int y, int width,
                       std::initializer_list<CheckBoxRow> rows) {
  for (const CheckBoxRow& row : rows) {
    dialog->controls.push_back({DialogControlKind::CheckBox, row.id, row.caption, x, y, width, 20});
    y += 24;
  }
}

void AddOkCancelButtons(DialogTemplate* dialog, int okX, int cancelX, int y) {
  dialog->controls.push_back({DialogControlKind::PushButton, IDOK, "OK", okX, y, 80, 26, true});
  dialog->controls.push_back(
      {DialogControlKind::PushButton, IDCANCEL, "Cancel", cancelX, y, 80, 26});
}

INT_PTR OptionsDialogMessage(const OptionsDialogSteps& steps, HWND dialog, UINT message,
                             WPARAM wParam) {
  switch (message) {
    case WM_INITDIALOG:
      // Centring comes first so that the init step already sees the dialog at its final place.
      CenterWindowOver(dialog, MainWindow());
      steps.init(dialog);
      return 1;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        // The apply step reads the boxes, so it must run before EndDialog closes the dialog.
        steps.apply(dialog);
        EndDialog(dialog, steps.okResult);
        return 1;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, steps.cancelResult);
        return 1;
      }
      return steps.otherCommand;
    // Zero tells the dialog manager that the message was not handled here, so its default handling
    // goes on.
    default: return 0;
  }
}
