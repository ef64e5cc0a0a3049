// The procedure every options dialog shares.
#include "shell/ui/dialog_boxes.h"

#include "shell/frame/app_setup.h"
#include "shell/frame/frame_view.h"

INT_PTR OptionsDialogMessage(const OptionsDialogSteps& steps, HWND dialog, UINT message,
                             WPARAM wParam) {
  switch (message) {
    case WM_INITDIALOG:
      CenterWindowOver(dialog, MainWindow());
      steps.init(dialog);
      return 1;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        steps.apply(dialog);
        EndDialog(dialog, steps.okResult);
        return 1;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, steps.cancelResult);
        return 1;
      }
      return steps.otherCommand;
    default: return 0;
  }
}
