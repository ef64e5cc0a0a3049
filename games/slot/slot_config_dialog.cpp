// Dialog 106, "Slot Configuration": the three shared options and the two of
// "Slot.cfg". OK applies every box at once; Cancel changes nothing.
#include "games/slot/slot_client.h"
#include "games/slot/slot_layout.h"
#include "games/slot/slot_options.h"
#include "games/slot/slot_view.h"
#include "games/slot/slot_window.h"
#include "shell/frame/frame_view.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/ui/casino_option_boxes.h"
#include "shell/ui/dialog_boxes.h"

namespace slot {

namespace layout = slot_layout;

namespace {

DialogTemplate MakeTemplate() {
  DialogTemplate dialog;
  dialog.title = "Slot Configuration";
  dialog.width = 197;  // 131 x 122 dialog units
  dialog.height = 198;
  AddCheckBoxColumn(&dialog, 14, 10, 170,
                    {kAnimationsRow,
                     kSoundEffectsRow,
                     kMidiMusicRow,
                     {kCtlScroller, "Show scroller"},
                     {kCtlSpinOnBetMax, "Spin on betmax"}});
  AddOkCancelButtons(&dialog, 12, 105, 150);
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
  if (!BoxTicked(dialog, kCtlAnimations)) {
    // The title and the pay table as the table shows them, the win meter
    // drawn again on them.
    screenBuffer.RestoreBackground(190, 6, 259, 165);
    if (slotClient) ShowWinMeter(slotClient);
  }
  if (BoxTicked(dialog, kCtlScroller)) {
    slotCfg.showScroller = 1;
    slotView.composeScrollerText(100);
  }
  slotCfg.spinOnBetMax = BoxTicked(dialog, kCtlSpinOnBetMax) ? 1 : 0;
  StoreSlotCfg();
  TakeCasinoOptionBoxes(dialog, layout::kMusic);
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
