// Short looping background tunes in a relaxed lounge style.
#pragma once

#include "tools/midi_file.h"

namespace resources {

struct TuneStyle {
  int transpose = 0;  // semitones from C major
  int bpm = 96;
  int leadProgram = 11;  // General MIDI program numbers (0-based)
  int chordProgram = 4;
  int bassProgram = 32;
  bool drums = true;
};

// Sixteen bars over a turn-around progression, ending where it can loop.
MidiSong LoungeTune(const TuneStyle& style);

}  // namespace resources
