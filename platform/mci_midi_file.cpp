// The MIDI file reader: header, tracks and tempo events, every length
// checked against what is left of its chunk.
#include "platform/mci_midi_file.h"

#include <algorithm>
#include <map>

namespace platform::detail {
namespace {

constexpr uint32_t kDefaultTempo = 500000;  // microseconds per quarter note
constexpr uint16_t kMaxTracks = 1024;

uint32_t Be32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

struct Reader {
  const uint8_t* p;
  const uint8_t* end;
  bool Byte(uint8_t* out) {
    if (p >= end) return false;
    *out = *p++;
    return true;
  }
  // A variable-length quantity: at most four bytes of seven bits.
  bool Vlq(uint32_t* out) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t b;
      if (!Byte(&b)) return false;
      value = (value << 7) | (b & 0x7F);
      if ((b & 0x80) == 0) {
        *out = value;
        return true;
      }
    }
    return false;
  }
  bool Skip(uint32_t n) {
    if (static_cast<size_t>(end - p) < n) return false;
    p += n;
    return true;
  }
};

// Data bytes after a channel status byte.
int ChannelDataBytes(uint8_t status) {
  const uint8_t kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// Walks one track; adds its tempo changes and returns its last tick.
bool ReadTrack(Reader track, std::map<uint64_t, uint32_t>* tempos, uint64_t* lastTick) {
  uint64_t tick = 0;
  uint8_t running = 0;
  while (track.p < track.end) {
    uint32_t delta;
    if (!track.Vlq(&delta)) return false;
    tick += delta;
    uint8_t status;
    if (!track.Byte(&status)) return false;
    if (status < 0x80) {
      // Running status: this byte is the first data byte.
      if (running == 0) return false;
      if (!track.Skip(static_cast<uint32_t>(ChannelDataBytes(running) - 1))) return false;
    } else if (status < 0xF0) {
      running = status;
      if (!track.Skip(static_cast<uint32_t>(ChannelDataBytes(status)))) return false;
    } else if (status == 0xF0 || status == 0xF7) {
      uint32_t length;
      if (!track.Vlq(&length) || !track.Skip(length)) return false;
      running = 0;
    } else if (status == 0xFF) {
      uint8_t type;
      uint32_t length;
      if (!track.Byte(&type) || !track.Vlq(&length)) return false;
      const uint8_t* data = track.p;
      if (!track.Skip(length)) return false;
      if (type == 0x51) {
        if (length != 3) return false;
        const uint32_t tempo = (uint32_t{data[0]} << 16) | (uint32_t{data[1]} << 8) | data[2];
        if (tempo == 0) return false;
        (*tempos)[tick] = tempo;
      }
      running = 0;
      if (type == 0x2F) break;  // end of track
    } else {
      return false;  // no other system message belongs in a file
    }
  }
  *lastTick = tick;
  return true;
}

}  // namespace

bool MidiFileLengthMs(const uint8_t* data, size_t size, uint32_t* lengthMs) {
  if (data == nullptr || size < 14 || Be32(data) != 0x4D546864 /* MThd */) return false;
  const uint32_t headerSize = Be32(data + 4);
  if (headerSize < 6 || headerSize > size - 8) return false;
  const uint16_t format = Be16(data + 8);
  const uint16_t tracks = Be16(data + 10);
  const uint16_t division = Be16(data + 12);
  if (format > 2 || tracks == 0 || tracks > kMaxTracks || division == 0) return false;

  std::map<uint64_t, uint32_t> tempos;
  uint64_t lastTick = 0;
  int found = 0;
  size_t at = 8 + static_cast<size_t>(headerSize);
  while (found < tracks) {
    if (size - at < 8) return false;  // fewer tracks than the header says
    const uint32_t chunkSize = Be32(data + at + 4);
    const bool isTrack = Be32(data + at) == 0x4D54726B;  // MTrk
    at += 8;
    if (chunkSize > size - at) return false;
    if (isTrack) {
      uint64_t trackEnd = 0;
      if (!ReadTrack(Reader{data + at, data + at + chunkSize}, &tempos, &trackEnd)) return false;
      lastTick = std::max(lastTick, trackEnd);
      ++found;
    }
    at += chunkSize;
  }

  double ms = 0;
  if (division & 0x8000) {
    // Time code: frames per second and ticks per frame.
    const int fps = -static_cast<int8_t>(division >> 8);
    const int perFrame = division & 0xFF;
    if (fps <= 0 || perFrame == 0) return false;
    ms = static_cast<double>(lastTick) * 1000.0 / (fps * perFrame);
  } else {
    uint64_t tick = 0;
    uint32_t tempo = kDefaultTempo;
    for (const auto& [changeTick, newTempo] : tempos) {
      if (changeTick >= lastTick) break;
      ms += static_cast<double>(changeTick - tick) * tempo / (1000.0 * division);
      tick = changeTick;
      tempo = newTempo;
    }
    ms += static_cast<double>(lastTick - tick) * tempo / (1000.0 * division);
  }
  if (ms > 0xFFFFFFF0u) return false;
  *lengthMs = static_cast<uint32_t>(ms + 0.5);
  return true;
}

}  // namespace platform::detail
