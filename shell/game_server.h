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
};

constexpr size_t kGameNameSize = 16;

// Allocates the record zeroed and copies the code into its gameName; a code of
// more than 15 characters is reported and not copied. Null only when memory
// runs out.
uint8_t* ServerInit(const ServerRecordLayout& layout, const char* code);
int ServerStart(uint8_t* record, const ServerRecordLayout& layout, CComm* channel, int user);
int ServerPlaybackStep(CComm* channel, uint8_t* record, const ServerRecordLayout& layout, int user);
int GameServerLoad(uint8_t* record, const ServerRecordLayout& layout, int user, const char* game);
void ServerDelete(uint8_t* record);
void ResetRecorders();

inline const char* ServerGameName(const uint8_t* record, const ServerRecordLayout& layout) {
  return reinterpret_cast<const char*>(record + layout.gameNameOffset);
}
