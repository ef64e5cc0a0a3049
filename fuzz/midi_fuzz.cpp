// MIDI files of any bytes: the length reader reads only inside the file, and
// a file that reads is read the same when junk follows its last chunk.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "platform/mci_midi_file.h"
#include "platform/mci_test_support.h"

namespace {

namespace midi = platform::test;

fuzz::Bytes TwoTracks() {
  const fuzz::Bytes first = midi::Join({midi::Tempo(0, 500000), midi::Event(0, {0x90, 60, 100}),
                                        midi::Event(480, {0x80, 60, 0}), midi::EndOfTrack(0)});
  const fuzz::Bytes second =
      midi::Join({midi::Event(96, {0xC0, 5}),  // program change
                  midi::Event(0, {0xB0, 7, 90}), midi::Event(10, {0xF0, 2, 0x7E, 0xF7}),  // sysex
                  midi::Tempo(200, 250000), midi::EndOfTrack(40)});
  return midi::Join(
      {midi::Header(1, 2, 96), midi::Chunk("MTrk", first), midi::Chunk("MTrk", second)});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Start({{"one_note", midi::OneNoteFile(1500)}, {"two_tracks", TwoTracks()}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A heap copy of exactly the file's bytes.
  const fuzz::Bytes file(data, data + size);
  uint32_t length = 0;
  if (!platform::detail::MidiFileLengthMs(file.data(), file.size(), &length)) return 0;
  fuzz::Bytes longer = file;
  const uint8_t junk[] = {'M', 'T', 'r', 'k', 0xFF, 0xFF, 0xFF, 0xFF, 0x90};
  longer.insert(longer.end(), junk, junk + sizeof junk);
  uint32_t again = 0;
  FUZZ_CHECK(
      platform::detail::MidiFileLengthMs(longer.data(), longer.size(), &again) && again == length,
      "bytes after the last track change the length from %u ms", length);
  return 0;
}
