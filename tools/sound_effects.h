// Short table sounds synthesised from noise bursts and decaying partials.
#pragma once

#include "tools/wav_file.h"

namespace resources {

inline constexpr int kEffectRate = 22050;

Pcm ChipClick();    // two chips knocked together
Pcm DiceRoll();     // dice tumbling over felt and knocking
Pcm CardFlip();     // a card snapped over
Pcm WinChime();     // a bright rising arpeggio
Pcm ButtonClick();  // a soft tick
Pcm DiceBounce();   // one die knocking on the table's wall
Pcm StickPull();    // the stick drawing dice over the felt
Pcm Silence(double seconds);

}  // namespace resources
