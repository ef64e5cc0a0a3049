// Where a game keeps the fields the shell knows in its flat server record, and
// how its saved image differs from the record in memory. The server kit and
// the restore read it alike.
#pragma once

#include <cstddef>
#include <cstdint>

struct ServerRecordLayout {
  size_t size;            // whole record in bytes (Craps 1112)
  size_t stateOffset;     // i32 protocol state
  size_t gameNameOffset;  // char[16]
  const char* recordKey;  // "CRDATA"; null for games without restore
  // Games that hold their server record in memory in another form than its
  // saved image convert through these; null: the record's bytes are the image.
  // writeImage writes the saved image (size bytes); load reads the user's
  // saved image from the record file, checks it and puts it in the record
  // (a DB_ code, the record unchanged on failure).
  void (*writeImage)(const uint8_t* record, uint8_t* image) = nullptr;
  int (*load)(uint8_t* record, int user) = nullptr;
  // Settles the abandoned stakes of a round saved with "removeflag"; null:
  // nothing to settle.
  void (*forfeitStakes)(uint8_t* record, int user) = nullptr;
  // The saved image's size when writeImage and load convert and the record in
  // memory has another size (Craps: 1112, its struct is larger); 0: size.
  size_t imageSize = 0;
};

// The size of the record's saved image (the checkpoint's and "CRDATA"'s).
inline size_t SavedImageSize(const ServerRecordLayout& layout) {
  return layout.imageSize ? layout.imageSize : layout.size;
}

constexpr size_t kGameNameSize = 16;

// True when the game's name and its protocol state lie inside the record.
inline bool LayoutHoldsFields(const ServerRecordLayout& layout) {
  return layout.gameNameOffset + kGameNameSize <= layout.size &&
         layout.stateOffset + sizeof(int32_t) <= layout.size;
}

inline const char* ServerGameName(const uint8_t* record, const ServerRecordLayout& layout) {
  return reinterpret_cast<const char*>(record + layout.gameNameOffset);
}
