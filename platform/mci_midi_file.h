// Reading a standard MIDI file far enough to know how long it plays.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::detail {

// The playing time in milliseconds: the latest event of any track, timed
// with the file's tempo changes (120 beats a minute until the first).
// False when the bytes are no well-formed MIDI file: a wrong or short
// header, no track, a chunk or event running past its end, an unknown
// status byte.
bool MidiFileLengthMs(const uint8_t* data, size_t size, uint32_t* lengthMs);

}  // namespace platform::detail
