#include "tools/tunes.h"

#include <array>

namespace resources {

namespace {

struct Chord {
  int root;                    // MIDI key of the bass note (octave 2-3)
  std::array<int, 4> voicing;  // keys of the comping chord
};

// Cmaj7 Am7 Dm7 G7, twice, then Em7 A7 Dm7 G7 and Cmaj7 Am7 Dm7 G7.
const Chord kChords[] = {
    {48, {52, 55, 59, 62}}, {45, {52, 55, 57, 60}}, {50, {53, 57, 60, 64}}, {43, {53, 55, 59, 62}},
    {48, {52, 55, 59, 62}}, {45, {52, 55, 57, 60}}, {50, {53, 57, 60, 64}}, {43, {53, 55, 59, 62}},
    {52, {50, 55, 59, 62}}, {45, {49, 55, 57, 61}}, {50, {53, 57, 60, 64}}, {43, {53, 55, 59, 62}},
    {48, {52, 55, 59, 62}}, {45, {52, 55, 57, 60}}, {50, {53, 57, 60, 64}}, {43, {53, 55, 59, 62}},
};

struct MelodyNote {
  double beat;    // from the bar's start
  double length;  // beats
  int key;
};

// One or more notes for each bar (four beats to the bar).
const std::vector<MelodyNote> kMelody[16] = {
    {{0, 1.5, 76}, {1.5, 0.5, 74}, {2, 2, 72}},
    {{0, 1, 69}, {1, 1, 72}, {2, 1.5, 76}, {3.5, 0.5, 74}},
    {{0, 2, 77}, {2, 1, 76}, {3, 1, 74}},
    {{0, 3, 71}, {3, 1, 67}},
    {{0, 1.5, 76}, {1.5, 0.5, 77}, {2, 2, 79}},
    {{0, 1, 81}, {1, 1, 79}, {2, 2, 76}},
    {{0, 1.5, 74}, {1.5, 0.5, 76}, {2, 1, 77}, {3, 1, 81}},
    {{0, 4, 79}},
    {{0, 1.5, 79}, {1.5, 0.5, 78}, {2, 2, 76}},
    {{0, 1, 73}, {1, 1, 76}, {2, 2, 79}},
    {{0, 1.5, 77}, {1.5, 0.5, 76}, {2, 1, 74}, {3, 1, 72}},
    {{0, 2, 71}, {2, 1, 74}, {3, 1, 77}},
    {{0, 1.5, 76}, {1.5, 0.5, 74}, {2, 2, 72}},
    {{0, 1, 69}, {1, 1, 72}, {2, 1, 76}, {3, 1, 79}},
    {{0, 1.5, 77}, {1.5, 0.5, 74}, {2, 2, 71}},
    {{0, 3, 72}, {3, 1, 67}},
};

}  // namespace

MidiSong LoungeTune(const TuneStyle& s) {
  MidiSong song;
  const uint32_t beat = song.division;
  const uint32_t bar = 4 * beat;
  const int lead = 0, chords = 1, bass = 2, drums = 9;
  song.Tempo(0, s.bpm);
  song.Program(0, lead, s.leadProgram);
  song.Program(0, chords, s.chordProgram);
  song.Program(0, bass, s.bassProgram);
  song.Controller(0, lead, 7, 96);  // channel volumes
  song.Controller(0, chords, 7, 72);
  song.Controller(0, bass, 7, 90);
  song.Controller(0, chords, 10, 44);  // pan a little left
  song.Controller(0, lead, 10, 78);    // and right

  for (int b = 0; b < 16; ++b) {
    const uint32_t start = b * bar;
    const Chord& c = kChords[b];
    // Comping: on beat 1 and the and of 2, short and soft.
    for (uint32_t at : {start, start + beat + beat / 2})
      for (int key : c.voicing)
        song.Note(at, beat - beat / 4, chords, key + s.transpose, at == start ? 62 : 52);
    // Bass: root, fifth, octave, approach from a step above or below the next root.
    const int next = kChords[(b + 1) % 16].root;
    const int walk[4] = {c.root, c.root + 7, c.root + 12, next + (next > c.root ? -1 : 1)};
    for (int i = 0; i < 4; ++i)
      song.Note(start + i * beat, beat - beat / 8, bass, walk[i] + s.transpose, i == 0 ? 92 : 78);
    for (const MelodyNote& n : kMelody[b]) {
      const auto at = static_cast<uint32_t>(start + n.beat * beat);
      const auto length = static_cast<uint32_t>(n.length * beat - beat / 10);
      song.Note(at, length, lead, n.key + s.transpose, n.beat == 0 ? 88 : 76);
    }
    if (s.drums) {
      for (int i = 0; i < 4; ++i) {
        song.Note(start + i * beat, beat / 4, drums, 51, i % 2 ? 58 : 50);    // ride
        song.Note(start + i * beat + beat * 2 / 3, beat / 6, drums, 51, 40);  // swung ride
        if (i % 2) song.Note(start + i * beat, beat / 4, drums, 44, 52);      // pedal hi-hat
      }
    }
  }
  return song;
}

}  // namespace resources
