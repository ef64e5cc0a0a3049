// Dialog 106, "Keno Configuration", which the Options button opens.
#pragma once

#include "platform/platform.h"
#include "shell/ui/casino_option_boxes.h"

namespace keno {

enum KenoConfigControl : int {
  kCtlSoundEffects = kCasinoSoundEffectsBox,
  kCtlAnimations = kCasinoAnimationsBox,
  kCtlMidiMusic = kCasinoMidiMusicBox,
  kCtlNewGameButton = 1014,
};
const DialogTemplate& KenoConfigTemplate();
// False when the dialog cannot be shown.
bool ShowKenoConfigDialog();

}  // namespace keno
