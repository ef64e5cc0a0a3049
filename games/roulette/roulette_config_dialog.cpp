// Configuration dialog 106: animations, sound effects and music.
#include "games/roulette/roulette_layout.h"
#include "games/roulette/roulette_window.h"
#include "shell/audio/midi_player.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/frame.h"
#include "shell/frame/options.h"
#include "shell/ui/dialog_boxes.h"

namespace roulette {

namespace {

// Shows a modal box of three checkboxes that mirror casinoCfg. ShowRouletteConfigDialog builds the
// template from a table of controls and passes it to DialogBox with RouletteConfigDlgProc, which
// hands its messages to the shared options code with two steps. InitBoxes fills the boxes from
// casinoCfg and ApplyBoxes reads them back, so both must use the ids in the table.
enum : int { kCtlAnimations = 1008, kCtlSoundEffects = 1006, kCtlMidiMusic = 1009 };

// Dialog units of the 8-point font in pixels (base units 6 x 13).
int UnitsX(int units) { return (units * 6 + 2) / 4; }
// Adding half the divisor rounds to the nearest pixel: height 98 gives (1274 + 4) / 8 = 159, and
// width 151 gives (906 + 2) / 4 = 227.
int UnitsY(int units) { return (units * 13 + 4) / 8; }

DialogTemplate ConfigTemplate() {
  using Kind = DialogControlKind;
  struct Row {
    Kind kind;
    int id;
    const char* text;
    int x, y, width, height;
    bool isDefault;
  };
  // Places and sizes are in dialog units until the loop below converts them; the group box has id
  // -1 because no step looks it up.
  static constexpr Row kRows[] = {
      {Kind::PushButton, IDOK, "&Ok", 7, 73, 49, 18, true},
      {Kind::PushButton, IDCANCEL, "&Cancel", 101, 73, 43, 18, false},
      {Kind::GroupBox, -1, "", 7, 7, 137, 54, false},
      {Kind::CheckBox, kCtlAnimations, "Show &Animations", 29, 17, 75, 10, false},
      {Kind::CheckBox, kCtlSoundEffects, "Play &sound effects", 29, 30, 81, 10, false},
      {Kind::CheckBox, kCtlMidiMusic, "Play &midi music", 29, 43, 69, 10, false},
  };
  DialogTemplate dialog;
  dialog.title = "Roulette Configuration";
  dialog.width = UnitsX(151);
  dialog.height = UnitsY(98);
  for (const Row& row : kRows) {
    DialogControl control;
    control.kind = row.kind;
    control.id = row.id;
    control.caption = row.text;
    control.x = UnitsX(row.x);
    control.y = UnitsY(row.y);
    control.width = UnitsX(row.width);
    control.height = UnitsY(row.height);
    control.isDefault = row.isDefault;
    dialog.controls.push_back(control);
  }
  return dialog;
}

void InitBoxes(HWND dialog) {
  CenterWindowOver(dialog, mainWindow);
  TickBox(dialog, kCtlAnimations, casinoCfg.animations != 0);
  TickBox(dialog, kCtlSoundEffects, casinoCfg.soundEffects != 0);
  TickBox(dialog, kCtlMidiMusic, casinoCfg.midiMusic != 0);
}

void ApplyBoxes(HWND dialog) {
  casinoCfg.animations = BoxTicked(dialog, kCtlAnimations) ? 1 : 0;
  casinoCfg.soundEffects = BoxTicked(dialog, kCtlSoundEffects) ? 1 : 0;
  // The music choice goes to SwitchMusic with the track instead of being stored here like the
  // other two.
  SwitchMusic(mainWindow, roulette_layout::kMusic, BoxTicked(dialog, kCtlMidiMusic));
}

// Ok and Cancel both end the dialog with 1.
INT_PTR RouletteConfigDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  static constexpr OptionsDialogSteps kSteps = {
      .init = InitBoxes, .apply = ApplyBoxes, .okResult = 1, .cancelResult = 1, .otherCommand = 0};
  return OptionsDialogMessage(kSteps, dialog, message, wParam);
}

}  // namespace

bool ShowRouletteConfigDialog() {
  const DialogTemplate dialog = ConfigTemplate();
  // A negative result is a failure; otherwise true does not tell whether a setting changed.
  if (DialogBox(appInstance, &dialog, mainWindow, RouletteConfigDlgProc) < 0) {
    MessageBox(mainWindow, "Unable to show the config dialog", "Roulette", MB_OK);
    return false;
  }
  return true;
}

}  // namespace roulette
