/*
 * Collects timed MIDI messages in a song and turns them into the bytes of a one-track file. The
 * MidiSong methods append events at absolute ticks, in whatever order the caller adds them.
 * EncodeMidi sorts a copy, writes each event behind the tick difference from the one before it,
 * and puts the header and the track length in front.
 */
#include "tools/midi_file.h"

#include <algorithm>

namespace resources {

namespace {

void PutBE32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

bool IsNoteOff(const MidiEvent& e) {
  // A note-on with velocity 0 counts as a release too, by MIDI convention.
  return e.bytes.size() == 3 &&
         ((e.bytes[0] & 0xF0) == 0x80 || ((e.bytes[0] & 0xF0) == 0x90 && e.bytes[2] == 0));
}

}  // namespace

void MidiSong::Tempo(uint32_t tick, int bpm) {
  // Microseconds per quarter note, stored in three bytes: 120 bpm gives 500000, bytes 07 A1 20. A
  // bpm of 0 would divide by zero, and below 4 the value no longer fits 24 bits.
  const uint32_t micros = 60000000u / static_cast<uint32_t>(bpm);
  events.push_back({tick,
                    {0xFF, 0x51, 0x03, static_cast<uint8_t>(micros >> 16),
                     static_cast<uint8_t>(micros >> 8), static_cast<uint8_t>(micros)}});
}

void MidiSong::Program(uint32_t tick, int channel, int program) {
  events.push_back(
      {tick, {static_cast<uint8_t>(0xC0 | (channel & 15)), static_cast<uint8_t>(program & 127)}});
}

void MidiSong::Controller(uint32_t tick, int channel, int controller, int value) {
  events.push_back({tick,
                    {static_cast<uint8_t>(0xB0 | (channel & 15)),
                     static_cast<uint8_t>(controller & 127), static_cast<uint8_t>(value & 127)}});
}

void MidiSong::Note(uint32_t tick, uint32_t length, int channel, int key, int velocity) {
  const auto ch = static_cast<uint8_t>(channel & 15);
  events.push_back({tick,
                    {static_cast<uint8_t>(0x90 | ch), static_cast<uint8_t>(key & 127),
                     static_cast<uint8_t>(velocity & 127)}});
  events.push_back(
      {tick + length, {static_cast<uint8_t>(0x80 | ch), static_cast<uint8_t>(key & 127), 0}});
}

std::vector<uint8_t> EncodeVarLen(uint32_t value) {
  // Keeps 28 bits, the most that four groups of seven can hold.
  value &= 0x0FFFFFFF;
  uint8_t groups[4];
  int n = 0;
  // The body runs once even for 0, which must still give one byte. 0x80 splits into 0x00 and 0x01,
  // written in reverse as 81 00.
  do {
    groups[n++] = value & 0x7F;
    value >>= 7;
  } while (value != 0);
  std::vector<uint8_t> out;
  for (int i = n - 1; i >= 0; --i)
    out.push_back(static_cast<uint8_t>(groups[i] | (i > 0 ? 0x80 : 0)));
  return out;
}

std::vector<uint8_t> EncodeMidi(const MidiSong& song) {
  std::vector<MidiEvent> events = song.events;
  // Stable, so that a program change added before a note at the same tick stays ahead of it.
  std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
    if (a.tick != b.tick) return a.tick < b.tick;
    return IsNoteOff(a) && !IsNoteOff(b);
  });
  std::vector<uint8_t> track;
  uint32_t now = 0;
  for (const MidiEvent& e : events) {
    const auto delta = EncodeVarLen(e.tick - now);
    track.insert(track.end(), delta.begin(), delta.end());
    track.insert(track.end(), e.bytes.begin(), e.bytes.end());
    now = e.tick;
  }
  track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});

  std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1};
  out.push_back(static_cast<uint8_t>(song.division >> 8));
  out.push_back(static_cast<uint8_t>(song.division));
  out.insert(out.end(), {'M', 'T', 'r', 'k'});
  // The length counts the end-of-track event, so the track must be complete by now.
  PutBE32(out, static_cast<uint32_t>(track.size()));
  out.insert(out.end(), track.begin(), track.end());
  return out;
}

}  // namespace resources
