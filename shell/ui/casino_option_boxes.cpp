// The casino-wide options' check boxes of a configuration dialog.
#include "shell/ui/casino_option_boxes.h"

#include "shell/audio/midi_player.h"
#include "shell/frame/frame_view.h"
#include "shell/frame/options.h"
#include "shell/ui/dialog_boxes.h"

// An option counts as on for any nonzero value.
void TickCasinoOptionBoxes(HWND dialog) {
  TickBox(dialog, kCasinoAnimationsBox, casinoCfg.animations != 0);
  TickBox(dialog, kCasinoSoundEffectsBox, casinoCfg.soundEffects != 0);
  TickBox(dialog, kCasinoMidiMusicBox, casinoCfg.midiMusic != 0);
}

void TakeCasinoEffectBoxes(HWND dialog) {
  casinoCfg.animations = BoxTicked(dialog, kCasinoAnimationsBox) ? 1 : 0;
  casinoCfg.soundEffects = BoxTicked(dialog, kCasinoSoundEffectsBox) ? 1 : 0;
}

void TakeCasinoOptionBoxes(HWND dialog, const char* musicFile) {
  TakeCasinoEffectBoxes(dialog);
  // The music box is not written to casinoCfg here; its state goes straight to SwitchMusic along
  // with the file to play.
  SwitchMusic(MainWindow(), musicFile, BoxTicked(dialog, kCasinoMidiMusicBox));
}
