// The casino-wide options' check boxes of a configuration dialog.
#include "shell/ui/casino_option_boxes.h"

#include "shell/frame/options.h"
#include "shell/ui/dialog_boxes.h"

void TickCasinoOptionBoxes(HWND dialog) {
  TickBox(dialog, kCasinoAnimationsBox, casinoCfg.animations != 0);
  TickBox(dialog, kCasinoSoundEffectsBox, casinoCfg.soundEffects != 0);
  TickBox(dialog, kCasinoMidiMusicBox, casinoCfg.midiMusic != 0);
}
