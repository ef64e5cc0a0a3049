/*
 * Builds the dialog's template from machineConfigForm and runs it modally over the main window.
 * The template is made once and kept, so the form's title and animationsCaption must be set before
 * the first MachineConfigTemplate call. musicFile is read afresh at each apply.
 */
#include "shell/ui/machine_config_dialog.h"

#include "shell/frame/frame_view.h"
#include "shell/ui/dialog_boxes.h"

MachineConfigForm machineConfigForm;

namespace {

DialogTemplate MakeTemplate() {
  DialogTemplate dialog;
  dialog.title = machineConfigForm.title;
  dialog.width = 226;
  dialog.height = 160;
  AddCheckBoxColumn(&dialog, 14, 10, 200,
                    {{kCasinoAnimationsBox, machineConfigForm.animationsCaption},
                     kSoundEffectsRow,
                     kMidiMusicRow});
  AddOkCancelButtons(&dialog, 20, 126, 112);
  return dialog;
}

void InitBoxes(HWND dialog) { TickCasinoOptionBoxes(dialog); }

void ApplyBoxes(HWND dialog) { TakeCasinoOptionBoxes(dialog, machineConfigForm.musicFile); }

}  // namespace

const DialogTemplate& MachineConfigTemplate() {
  // Made on first use, after the game has set its form.
  static const DialogTemplate dialog = MakeTemplate();
  return dialog;
}

INT_PTR MachineConfigDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  static constexpr OptionsDialogSteps kSteps = {.init = InitBoxes, .apply = ApplyBoxes};
  return OptionsDialogMessage(kSteps, dialog, message, wParam);
}

bool ShowMachineConfigDialog() {
  // DialogBox returns -1 when it cannot create the dialog, so a Cancel still counts as shown.
  return DialogBox(AppInstance(), &MachineConfigTemplate(), MainWindow(), MachineConfigDlgProc) >=
         0;
}
