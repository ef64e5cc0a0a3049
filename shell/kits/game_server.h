// The shell around a game's server record: making and freeing it, starting
// the server (where a saved round is looked for), the packet replay step and
// loading a saved record.
#pragma once

#include <cstddef>
#include <cstdint>

class CComm;

// Where a game keeps the two fields the shell knows in its flat server record.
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

// Allocates the record zeroed and copies the code into its gameName; a code of
// more than 15 characters is reported and not copied. Null only when memory
// runs out.
uint8_t* ServerInit(const ServerRecordLayout& layout, const char* code);
// Looks for a saved round of the game (restore.h); -1 when one was settled at
// once, else 0 (a replay, if one was loaded, runs in the frames that follow).
int ServerStart(uint8_t* record, const ServerRecordLayout& layout, CComm* channel, int user);
int ServerPlaybackStep(CComm* channel, uint8_t* record, const ServerRecordLayout& layout, int user);
// Loads the game's saved record (key, index 0) over the record: through the
// layout's load when it has one, else the saved bytes, which must have the
// record's size and the game's name. A DB_ code after its "INFO" box; the
// record is unchanged on failure.
int GameServerLoad(uint8_t* record, const ServerRecordLayout& layout, int user, const char* game);
void ServerDelete(uint8_t* record);
// Each round's start ("BEGINPLAY"): the recorders keep only the current round.
void ResetRecorders();

inline const char* ServerGameName(const uint8_t* record, const ServerRecordLayout& layout) {
  return reinterpret_cast<const char*>(record + layout.gameNameOffset);
}
