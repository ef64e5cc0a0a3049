// Dialog 106, "Slot Configuration": the three shared options and the two of
// "Slot.cfg". OK applies every box at once; Cancel changes nothing.
#include "games/slot/slot_client.h"
#include "games/slot/slot_layout.h"
#include "games/slot/slot_options.h"
#include "games/slot/slot_view.h"
#include "games/slot/slot_window.h"
#include "shell/audio/midi_player.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/frame_view.h"
#include "shell/frame/options.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/ui/casino_option_boxes.h"
#include "shell/ui/dialog_boxes.h"

namespace slot {

namespace layout = slot_layout;

namespace {

DialogTemplate MakeTemplate() {
  using Kind = DialogControlKind;
  DialogTemplate dialog;
  dialog.title = "Slot Configuration";
  dialog.width = 197;  // 131 x 122 dialog units
  dialog.height = 198;
  dialog.controls = {
      {Kind::CheckBox, kCtlAnimations, "Show &animations", 14, 10, 170, 20},
      {Kind::CheckBox, kCtlSoundEffects, "Play &sound effects", 14, 34, 170, 20},
      {Kind::CheckBox, kCtlMidiMusic, "Play &midi music", 14, 58, 170, 20},
      {Kind::CheckBox, kCtlScroller, "Show scroller", 14, 82, 170, 20},
      {Kind::CheckBox, kCtlSpinOnBetMax, "Spin on betmax", 14, 106, 170, 20},
      {Kind::PushButton, IDOK, "OK", 12, 150, 80, 26, true},
      {Kind::PushButton, IDCANCEL, "Cancel", 105, 150, 80, 26},
  };
  return dialog;
}

void InitBoxes(HWND dialog) {
  TickCasinoOptionBoxes(dialog);
  TickBox(dialog, kCtlScroller, slotCfg.showScroller != 0);
  TickBox(dialog, kCtlSpinOnBetMax, slotCfg.spinOnBetMax != 0);
}

void ApplyBoxes(HWND dialog) {
  slotCfg.showScroller = 0;
  slotCfg.spinOnBetMax = 0;
  if (BoxTicked(dialog, kCtlAnimations)) {
    casinoCfg.animations = 1;
  } else {
    // The title and the pay table as the table shows them, the win meter
    // drawn again on them.
    screenBuffer.RestoreBackground(190, 6, 259, 165);
    if (slotClient) ShowWinMeter(slotClient);
    casinoCfg.animations = 0;
  }
  casinoCfg.soundEffects = BoxTicked(dialog, kCtlSoundEffects) ? 1 : 0;
  if (BoxTicked(dialog, kCtlScroller)) {
    slotCfg.showScroller = 1;
    slotView.composeScrollerText(100);
  }
  slotCfg.spinOnBetMax = BoxTicked(dialog, kCtlSpinOnBetMax) ? 1 : 0;
  StoreSlotCfg();
  SwitchMusic(MainWindow(), layout::kMusic, BoxTicked(dialog, kCtlMidiMusic));
}

}  // namespace

const DialogTemplate& SlotConfigTemplate() {
  static const DialogTemplate dialog = MakeTemplate();
  return dialog;
}

INT_PTR SlotConfigDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  static constexpr OptionsDialogSteps kSteps = {.init = InitBoxes, .apply = ApplyBoxes};
  return OptionsDialogMessage(kSteps, dialog, message, wParam);
}

void ShowSlotConfigDialog() {
  if (DialogBox(AppInstance(), &SlotConfigTemplate(), MainWindow(), SlotConfigDlgProc) < 0) {
    MessageBox(MainWindow(), "Unable to show the config dialog", "Slot", MB_OK | MB_ICONHAND);
  }
}

}  // namespace slot
