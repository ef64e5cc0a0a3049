// Standard MIDI files of format 0: one track of timed channel events.
#pragma once

#include <cstdint>
#include <vector>

namespace resources {

struct MidiEvent {
  uint32_t tick;               // absolute time
  std::vector<uint8_t> bytes;  // status and data, or FF type length data for meta events
};

struct MidiSong {
  uint16_t division = 480;  // ticks per quarter note
  std::vector<MidiEvent> events;

  void Tempo(uint32_t tick, int bpm);
  void Program(uint32_t tick, int channel, int program);
  void Controller(uint32_t tick, int channel, int controller, int value);
  void Note(uint32_t tick, uint32_t length, int channel, int key, int velocity);
};

// Variable-length quantity as the file stores delta times.
std::vector<uint8_t> EncodeVarLen(uint32_t value);

// Header chunk and one track; events sorted by time (offs before ons at the
// same tick), an end-of-track at the last event.
std::vector<uint8_t> EncodeMidi(const MidiSong& song);

}  // namespace resources
