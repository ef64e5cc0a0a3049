/*
 * Builds MIDI files in memory and checks what MidiFileLengthMs makes of them: the right length for
 * well-formed bytes, a refusal for damaged ones. Both tests loop over a table of named cases and
 * send each file through LengthOf. The bytes come from the builders in mci_test_support.h, which
 * fill in chunk sizes themselves, so damage to a size has to be patched in afterwards or written
 * by hand.
 */
#include "platform/mci_midi_file.h"

#include <gtest/gtest.h>

#include "platform/mci_test_support.h"

namespace {

using namespace platform::test;

uint32_t LengthOf(const Bytes& file, bool* ok) {
  // An odd start value, so a success that never stored a length fails the comparison instead of
  // passing as 0.
  uint32_t ms = 0xDEADBEEF;
  // A heap block of exactly the file's size, so a read past it is caught.
  std::vector<uint8_t> exact(file.begin(), file.end());
  *ok = platform::detail::MidiFileLengthMs(exact.data(), exact.size(), &ms);
  return ms;
}

TEST(MidiFileLength, TimesTheLatestEventWithTheTempoMap) {
  struct Case {
    const char* name;
    Bytes file;
    uint32_t ms;
  };
  // 960 ticks at 480 a quarter note are two quarters: 1000 ms at the default tempo, but 500 ms
  // once another track sets 250000 microseconds. That case shows tempo changes apply across
  // tracks.
  const Bytes notes =
      Chunk("MTrk", Join({Event(0, {0x90, 60, 100}), Event(960, {0x80, 60, 0}), EndOfTrack(0)}));
  // Halfway case: 480 ticks at 500 ms a quarter plus 480 at 1000 ms give 1500. Division 0xE728
  // holds -25 in its high byte and 40 in its low one, so 1000 ticks make a second.
  const Case cases[] = {
      {"default tempo", OneNoteFile(1000), 1000},
      {"slower tempo halfway",
       Join({Header(0, 1, 480), Chunk("MTrk", Join({Event(0, {0x90, 60, 100}), Tempo(480, 1000000),
                                                    Event(480, {0x80, 60, 0}), EndOfTrack(0)}))}),
       1500},
      {"tempo track and a longer note track",
       Join({Header(1, 2, 480), Chunk("MTrk", Join({Tempo(0, 250000), EndOfTrack(0)})), notes}),
       500},
      {"running status and sysex",
       Join({Header(0, 1, 480),
             Chunk("MTrk", Join({Event(0, {0xF0, 0x02, 0x7E, 0xF7}), Event(0, {0x90, 60, 100}),
                                 Event(480, {62, 100}), Event(480, {0xC0, 5}),
                                 Event(480, {0xD0, 3}), EndOfTrack(0)}))}),
       1500},
      {"time code division: 25 frames of 40 ticks",
       Join({Header(0, 1, 0xE728),
             Chunk("MTrk",
                   Join({Event(0, {0x90, 60, 100}), Event(2000, {0x80, 60, 0}), EndOfTrack(0)}))}),
       2000},
      {"unknown chunk between tracks is skipped",
       Join({Header(1, 1, 480), Chunk("XTRA", {1, 2, 3}), notes}), 1000},
      {"end of track stops the walk",
       Join(
           {Header(0, 1, 480), Chunk("MTrk", Join({EndOfTrack(480), Event(48000, {0x90, 1, 1})}))}),
       500},
  };
  for (const Case& c : cases) {
    bool ok = false;
    const uint32_t ms = LengthOf(c.file, &ok);
    EXPECT_TRUE(ok) << c.name;
    EXPECT_EQ(ms, c.ms) << c.name;
  }
}

TEST(MidiFileLength, RefusesMalformedFiles) {
  const Bytes goodTrack = Chunk("MTrk", Join({Event(0, {0x90, 60, 100}), EndOfTrack(10)}));
  Bytes shortChunk = Join({Header(0, 1, 480), goodTrack});
  // Byte 7 of a chunk is the low byte of its size: the body has 8 bytes and now claims 9.
  shortChunk[shortChunk.size() - goodTrack.size() + 7] += 1;  // declares one byte more
  Bytes longHeader = Join({Header(0, 1, 480), goodTrack});
  longHeader[7] = 0xF0;  // header size past the end
  struct Case {
    const char* name;
    Bytes file;
  };
  // The RIFF entry has 14 bytes, so it passes the size check and fails on its tag.
  const Case cases[] = {
      {"empty", {}},
      {"not a MIDI file", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 0, 0, 1, 1, 0xE0}},
      {"header only", Header(0, 1, 480)},
      {"fewer tracks than declared", Join({Header(1, 2, 480), goodTrack})},
      {"no tracks", Header(0, 0, 480)},
      {"division zero", Join({Header(0, 1, 0), goodTrack})},
      {"format three", Join({Header(3, 1, 480), goodTrack})},
      {"chunk past the end", shortChunk},
      {"header size past the end", longHeader},
      {"five-byte delta",
       Join({Header(0, 1, 480), Chunk("MTrk", {0x81, 0x81, 0x81, 0x81, 0x01, 0xFF, 0x2F, 0x00})})},
      {"note cut by the track end", Join({Header(0, 1, 480), Chunk("MTrk", {0x00, 0x90, 60})})},
      {"data byte without a status", Join({Header(0, 1, 480), Chunk("MTrk", {0x00, 60, 100})})},
      {"meta length past the track",
       Join({Header(0, 1, 480), Chunk("MTrk", {0x00, 0xFF, 0x01, 0x10, 'a'})})},
      {"tempo of two bytes", Join({Header(0, 1, 480), Chunk("MTrk", {0x00, 0xFF, 0x51, 0x02, 1, 2,
                                                                     0x00, 0xFF, 0x2F, 0})})},
      {"tempo zero", Join({Header(0, 1, 480), Chunk("MTrk", Join({Tempo(0, 0), EndOfTrack(0)}))})},
      {"system status in a file", Join({Header(0, 1, 480), Chunk("MTrk", {0x00, 0xF4, 0x00})})},
      {"sysex past the track", Join({Header(0, 1, 480), Chunk("MTrk", {0x00, 0xF0, 0x05, 1})})},
  };
  for (const Case& c : cases) {
    bool ok = true;
    LengthOf(c.file, &ok);
    EXPECT_FALSE(ok) << c.name;
  }
}

}  // namespace
