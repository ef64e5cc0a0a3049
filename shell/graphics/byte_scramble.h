// The program's own reversible byte transform for data files: it depends on
// the byte alone. The readers undo it; the resource generator applies it.
#pragma once

#include <cstddef>
#include <cstdint>

inline uint8_t ScrambleByte(uint8_t plain) {
  const uint8_t mixed = static_cast<uint8_t>(plain ^ 0x5A);
  return static_cast<uint8_t>((mixed << 3) | (mixed >> 5));
}

inline uint8_t UnscrambleByte(uint8_t scrambled) {
  const uint8_t mixed = static_cast<uint8_t>((scrambled >> 3) | (scrambled << 5));
  return static_cast<uint8_t>(mixed ^ 0x5A);
}

inline void ScrambleBytes(uint8_t* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) bytes[i] = ScrambleByte(bytes[i]);
}

inline void UnscrambleBytes(uint8_t* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) bytes[i] = UnscrambleByte(bytes[i]);
}
