// Dialog 106, "Keno Configuration": the machines' three boxes of the shared
// options and Keno's own New Game box. OK takes every box (the music is
// started or closed at once when its box changed, and its choice is kept);
// OK and Cancel both end the dialog with 1.
#include "games/keno/keno_config_dialog.h"

#include "games/keno/keno_layout.h"
#include "shell/frame/frame_view.h"
#include "shell/ui/casino_option_boxes.h"
#include "shell/ui/dialog_boxes.h"
#include "shell/card_table/card_table_config.h"

namespace keno {

namespace {

DialogTemplate MakeTemplate() {
  DialogTemplate dialog;
  dialog.title = "Keno Configuration";
  dialog.width = 226;
  dialog.height = 184;
  AddCheckBoxColumn(&dialog, 14, 10, 200,
                    {{kCtlNewGameButton, "&Enable New Game button"},
                     kAnimationsRow,
                     kSoundEffectsRow,
                     kMidiMusicRow});
  AddOkCancelButtons(&dialog, 20, 126, 136);
  return dialog;
}

void InitBoxes(HWND dialog) {
  TickBox(dialog, kCtlNewGameButton, card_table::NewGameButtonOn());
  TickCasinoOptionBoxes(dialog);
}

void ApplyBoxes(HWND dialog) {
  card_table::SetNewGameButton(BoxTicked(dialog, kCtlNewGameButton));
  TakeCasinoOptionBoxes(dialog, keno_layout::kMusic);
}

constexpr OptionsDialogSteps kSteps = {
    .init = InitBoxes, .apply = ApplyBoxes, .okResult = 1, .cancelResult = 1};

}  // namespace

const DialogTemplate& KenoConfigTemplate() {
  static const DialogTemplate dialog = MakeTemplate();
  return dialog;
}

bool ShowKenoConfigDialog() {
  return DialogBox(AppInstance(), &KenoConfigTemplate(), MainWindow(), OptionsDialogProc<kSteps>) >=
         0;
}

}  // namespace keno
