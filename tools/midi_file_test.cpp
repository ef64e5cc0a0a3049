/*
 * Checks the MIDI encoder against fixed byte strings and by reading whole files back. Parse
 * decodes a file on its own, without the encoder's helpers, and counts the notes switched on and
 * off for each channel and key. The track and tune tests judge its result, while the release-order
 * test looks at fixed byte positions.
 */
#include "tools/midi_file.h"

#include <gtest/gtest.h>

#include <map>

#include "tools/tunes.h"

namespace resources {
namespace {

TEST(MidiVarLen, EncodesSevenBitGroupsMostSignificantFirst) {
  const std::pair<uint32_t, std::vector<uint8_t>> cases[] = {
      // clang-format off
      {0, {0x00}},           {0x40, {0x40}},          {0x7F, {0x7F}},
      {0x80, {0x81, 0x00}},  {0x2000, {0xC0, 0x00}},  {0x3FFF, {0xFF, 0x7F}},
      {0x4000, {0x81, 0x80, 0x00}},                   {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
      // clang-format on
  };
  for (const auto& [value, bytes] : cases) EXPECT_EQ(EncodeVarLen(value), bytes) << value;
}

uint32_t BE32(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

struct ParsedTrack {
  // Stays false on every early return, so a test must check it before trusting the other fields.
  bool ok = false;
  uint32_t endTick = 0;
  // Goes up on a note-on and down on a note-off: 0 means balanced, below 0 a release too many.
  std::map<std::pair<int, int>, int> held;  // (channel, key) -> notes still on
  int notes = 0;
  bool endOfTrackLast = false;
};

// Walks the one track by its own length; every event must lie inside it.
ParsedTrack Parse(const std::vector<uint8_t>& b) {
  ParsedTrack p;
  // 22 bytes are the 14 of the header chunk plus the track's 4-byte name and 4-byte length.
  if (b.size() < 22 || std::string(b.begin(), b.begin() + 4) != "MThd" || BE32(b, 4) != 6) return p;
  if (std::string(b.begin() + 14, b.begin() + 18) != "MTrk") return p;
  const size_t end = 22 + BE32(b, 18);
  if (end != b.size()) return p;
  size_t at = 22;
  uint32_t tick = 0;
  while (at < end) {
    uint32_t delta = 0;
    // Undoes EncodeVarLen: 81 00 gives 1, then 1 << 7 | 0 = 128. The top bit says that another
    // byte follows.
    do {
      if (at >= end) return p;
      delta = (delta << 7) | (b[at] & 0x7F);
    } while (b[at++] & 0x80);
    tick += delta;
    if (at >= end) return p;
    const uint8_t status = b[at++];
    if (status == 0xFF) {
      if (at + 2 > end) return p;
      // Reads the length as a single byte, which is enough for meta events with fewer than 128
      // data bytes.
      const uint8_t type = b[at], length = b[at + 1];
      at += 2 + length;
      if (type == 0x2F) {
        p.endOfTrackLast = at == end;
        p.endTick = tick;
        break;
      }
      continue;
    }
    const int kind = status & 0xF0, channel = status & 15;
    // Program change and channel pressure carry one data byte, the other channel messages two.
    const size_t length = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
    // A byte below 0x80 here would mean running status; EncodeMidi writes each event's bytes in
    // full, so it counts as an error.
    if (status < 0x80 || at + length > end) return p;
    if (kind == 0x90 && b[at + 1] > 0) ++p.held[{channel, b[at]}], ++p.notes;
    if (kind == 0x80 || (kind == 0x90 && b[at + 1] == 0)) --p.held[{channel, b[at]}];
    at += length;
  }
  // Also reached when the events run out without an end-of-track, so tests check endOfTrackLast
  // separately.
  p.ok = true;
  return p;
}

TEST(MidiFile, TrackLengthCoversExactlyTheEventsUpToEndOfTrack) {
  MidiSong song;
  song.Tempo(0, 120);
  song.Program(0, 0, 11);
  song.Note(0, 480, 0, 60, 100);
  // The release comes 200000 ticks after the note-on, a delta of three bytes.
  song.Note(480, 200000, 0, 64, 90);  // a long delta needs several bytes
  const auto b = EncodeMidi(song);
  EXPECT_EQ(BE32(b, 8) >> 16, 0u);  // format 0
  EXPECT_EQ(b[10], 0);
  EXPECT_EQ(b[11], 1);  // one track
  EXPECT_EQ((b[12] << 8) | b[13], 480);
  const ParsedTrack p = Parse(b);
  ASSERT_TRUE(p.ok);
  EXPECT_TRUE(p.endOfTrackLast);
  EXPECT_EQ(p.endTick, 480u + 200000u);
  EXPECT_EQ(p.notes, 2);
}

TEST(MidiFile, ANoteEndingWhereTheSameKeyStartsAgainIsReleasedFirst) {
  MidiSong song;
  song.Note(0, 100, 0, 60, 100);
  song.Note(100, 100, 0, 60, 100);
  const auto b = EncodeMidi(song);
  // After the first note-on (delta 0, 3 bytes): delta 100 then the note-off.
  ASSERT_GT(b.size(), 30u);
  // Bytes 22 to 25 are the first note-on with its delta, so 26 is the next delta (100 fits one
  // byte) and 27 the status.
  EXPECT_EQ(b[22 + 4], 100);
  EXPECT_EQ(b[22 + 5] & 0xF0, 0x80);
}

TEST(Tunes, EveryNoteIsReleasedAndTheTuneEndsOnTheBar) {
  for (const TuneStyle& style : {TuneStyle{}, TuneStyle{-3, 88, 0, 4, 32, false}}) {
    const MidiSong song = LoungeTune(style);
    const ParsedTrack p = Parse(EncodeMidi(song));
    ASSERT_TRUE(p.ok);
    EXPECT_TRUE(p.endOfTrackLast);
    // Keeps a nearly empty tune from passing the release check below for want of notes.
    EXPECT_GT(p.notes, 100);
    for (const auto& [note, count] : p.held)
      EXPECT_EQ(count, 0) << note.first << "/" << note.second;
    const uint32_t bar = 4u * song.division;
    // Sixteen bars of four quarters and an eighth note to spare: at 480 ticks a quarter, 30720 +
    // 240.
    EXPECT_LE(p.endTick, 16u * bar + bar / 8);
  }
}

}  // namespace
}  // namespace resources
