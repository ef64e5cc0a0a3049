// Small MIDI files for tests, written byte by byte.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform::test {

typedef std::vector<uint8_t> Bytes;

// Writes the low `bytes` bytes, highest first, and drops anything above them: 1000000 in three
// bytes is 0F 42 40.
inline void PutBe(Bytes* out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline void PutVlq(Bytes* out, uint32_t value) {
  // The last group has its high bit clear, which ends the number; the groups put before it have it
  // set. 480 becomes 83 60, and 0 still gives one byte.
  Bytes groups{static_cast<uint8_t>(value & 0x7F)};
  while (value >>= 7) groups.insert(groups.begin(), static_cast<uint8_t>(0x80 | (value & 0x7F)));
  out->insert(out->end(), groups.begin(), groups.end());
}

// Track events: a delta time, then the event's bytes.
inline Bytes Event(uint32_t delta, const Bytes& bytes) {
  Bytes out;
  PutVlq(&out, delta);
  out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}
inline Bytes Tempo(uint32_t delta, uint32_t microsPerQuarter) {
  Bytes bytes{0xFF, 0x51, 0x03};
  PutBe(&bytes, microsPerQuarter, 3);
  return Event(delta, bytes);
}
inline Bytes EndOfTrack(uint32_t delta) { return Event(delta, {0xFF, 0x2F, 0x00}); }

inline Bytes Chunk(const char* tag, const Bytes& body) {
  // The tag is four characters, copied without a terminator; the size after it counts the body
  // alone.
  Bytes out(tag, tag + 4);
  PutBe(&out, static_cast<uint32_t>(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

inline Bytes Join(const std::vector<Bytes>& parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

inline Bytes Header(uint16_t format, uint16_t tracks, uint16_t division) {
  Bytes body;
  PutBe(&body, format, 2);
  PutBe(&body, tracks, 2);
  PutBe(&body, division, 2);
  return Chunk("MThd", body);
}

// One note held for `ms` milliseconds at 120 beats a minute, 480 ticks a beat.
inline Bytes OneNoteFile(uint32_t ms) {
  // 4000 ms give 3840 ticks. The division rounds down, so only multiples of 25 ms come out exact,
  // and the product overflows 32 bits above 8947848 ms.
  const uint32_t ticks = ms * 480 / 500;
  return Join(
      {Header(0, 1, 480), Chunk("MTrk", Join({Event(0, {0x90, 60, 100}),
                                              Event(ticks, {0x80, 60, 0}), EndOfTrack(0)}))});
}

inline bool WriteBytes(const std::string& path, const Bytes& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose stands first so the file is closed even after a short write; it can also report a
  // failure of buffered data.
  return std::fclose(file) == 0 && ok;
}

}  // namespace platform::test
