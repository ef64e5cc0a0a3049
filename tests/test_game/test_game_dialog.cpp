// The test game's configuration dialog: the three shared options, changed in
// memory on OK and left alone on Cancel.
#include "shell/frame/app_setup.h"
#include "shell/frame/frame_view.h"
#include "shell/frame/frame_state.h"
#include "shell/frame/game_descriptor.h"
#include "shell/audio/midi_player.h"
#include "shell/frame/options.h"
#include "shell/ui/dialog_boxes.h"
#include "tests/test_game/test_game.h"
#include "tests/test_game/test_game_layout.h"

namespace {

// These ids tie the template's check boxes to InitBoxes and ApplyBoxes, so each must stay distinct
// from the others and from IDOK and IDCANCEL.
enum : int { kAnimations = 1008, kSoundEffects = 1006, kMidiMusic = 1009 };

DialogTemplate MakeTemplate() {
  using Kind = DialogControlKind;
  DialogTemplate dialog;
  dialog.title = "Test Game Configuration";
  dialog.width = 260;
  dialog.height = 170;
  // The group box has id -1 because nothing here looks it up.
  dialog.controls = {
      {Kind::GroupBox, -1, "Options", 8, 8, 244, 100},
      {Kind::CheckBox, kAnimations, "Show &animations", 20, 28, 200, 20},
      {Kind::CheckBox, kSoundEffects, "Play &sound effects", 20, 52, 200, 20},
      {Kind::CheckBox, kMidiMusic, "Play &midi music", 20, 76, 200, 20},
      {Kind::PushButton, IDOK, "&Ok", 30, 124, 80, 26, true},
      {Kind::PushButton, IDCANCEL, "&Cancel", 150, 124, 80, 26},
  };
  return dialog;
}

void InitBoxes(HWND dialog) {
  CenterWindowOver(dialog, MainWindow());
  // The comparison turns a stored number into a tick: 0 leaves the box clear, anything else ticks
  // it.
  TickBox(dialog, kAnimations, casinoCfg.animations != 0);
  TickBox(dialog, kSoundEffects, casinoCfg.soundEffects != 0);
  TickBox(dialog, kMidiMusic, casinoCfg.midiMusic != 0);
}

void ApplyBoxes(HWND dialog) {
  casinoCfg.animations = BoxTicked(dialog, kAnimations);
  casinoCfg.soundEffects = BoxTicked(dialog, kSoundEffects);
  // Music is not assigned like the two options above; SwitchMusic gets the new choice together
  // with the window and the tune.
  SwitchMusic(MainWindow(), test_game_layout::kMusic, BoxTicked(dialog, kMidiMusic));
}

INT_PTR ConfigProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  // Static, so the steps outlast the single message being handled.
  static constexpr OptionsDialogSteps kSteps = {.init = InitBoxes, .apply = ApplyBoxes};
  return OptionsDialogMessage(kSteps, dialog, message, wParam);
}

}  // namespace

void ShowConfigDialog() {
  // Built on the first call and kept, since DialogBox is given its address.
  static const DialogTemplate dialog = MakeTemplate();
  // A negative result means the dialog could not be shown, which is reported in a message box; OK
  // and Cancel need no handling here, as ApplyBoxes does the storing.
  if (DialogBox(AppInstance(), &dialog, MainWindow(), ConfigProc) < 0) {
    MessageBox(MainWindow(), "Unable to show the config dialog", ProgramFrame().game->title, MB_OK);
  }
}
