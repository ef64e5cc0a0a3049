// The shell around a game's server record: making and freeing it, starting the
// server, the packet replay step, loading a saved record and emptying the
// recorders at each round.
#include "shell/kits/game_server.h"

#include <cstdlib>
#include <cstring>

#include "shell/account/account.h"
#include "shell/restore/playback.h"
#include "shell/record/record_file.h"
#include "shell/restore/restore.h"

namespace {

bool LayoutHoldsFields(const ServerRecordLayout& layout) {
  return layout.gameNameOffset + kGameNameSize <= layout.size &&
         layout.stateOffset + sizeof(int32_t) <= layout.size;
}

// A copy of the record's name, so a load that overwrites the record does not
// change the name it was called with.
struct GameNameCopy {
  GameNameCopy(const uint8_t* record, const ServerRecordLayout& layout) {
    if (record && LayoutHoldsFields(layout)) {
      std::memcpy(text, record + layout.gameNameOffset, kGameNameSize);
    }
    text[kGameNameSize] = '\0';
  }
  char text[kGameNameSize + 1] = {};
};

// A game's own loader reads, checks and reports; one that fails without a
// report of its own is reported here.
int LoadThroughGame(uint8_t* record, const ServerRecordLayout& layout, int user, const char* game) {
  const unsigned reportsBefore = PlaybackErrorCount();
  const int code = layout.load(record, user);
  if (code != DB_OK && PlaybackErrorCount() == reportsBefore) {
    ReportPlaybackError("GameServerLoad: data read is invalid (trying to load game data)", user,
                        game, 0, 0);
  }
  return code;
}

}  // namespace

uint8_t* ServerInit(const ServerRecordLayout& layout, const char* code) {
  uint8_t* record = static_cast<uint8_t*>(std::calloc(layout.size ? layout.size : 1, 1));
  if (!record) return nullptr;
  if (!code || !LayoutHoldsFields(layout)) return record;
  if (std::strlen(code) >= kGameNameSize) {
    ReportPlaybackError("ServerInit: gameName inputstring to long", 0, code, 0, 0);
    return record;
  }
  std::strcpy(reinterpret_cast<char*>(record + layout.gameNameOffset), code);
  return record;
}

int ServerStart(uint8_t* record, const ServerRecordLayout& layout, CComm* channel, int user) {
  // A game without a record key has no saved rounds to look for.
  if (!layout.recordKey) return 0;
  const GameNameCopy game(record, layout);
  if (LoadPlayback(record, layout, user, game.text) == -1) {
    LoadPlaybackPart2(record, layout, channel, user, game.text);
    return -1;
  }
  return 0;
}

int ServerPlaybackStep(CComm* channel, uint8_t* record, const ServerRecordLayout& layout,
                       int user) {
  const GameNameCopy game(record, layout);
  return packetPlaybackServer.Step(channel, record, layout, user, game.text);
}

int GameServerLoad(uint8_t* record, const ServerRecordLayout& layout, int user, const char* game) {
  // A game without a record key keeps no saved record.
  if (!layout.recordKey) return DB_INVALID_DATA_ERR;
  if (layout.load) return LoadThroughGame(record, layout, user, game);
  uint8_t* data = nullptr;
  size_t size = 0;
  const int error = dbRead(user, game, layout.recordKey, 0, &data, &size);
  if (error != DB_OK) {
    ReportPlaybackError("GameServerLoad: dbRead returned error (trying to load game data)", user,
                        game, 0, error);
    return error;
  }
  if (size != layout.size) {
    ReportPlaybackError("GameServerLoad: size of data read is invalid (trying to load game data)",
                        user, game, 0, 0);
    std::free(data);
    return DB_INVALID_DATA_ERR;
  }
  // The saved name must be the game's own and end inside its field: later
  // lookups and reports use it as a string.
  const char* savedName = reinterpret_cast<const char*>(data + layout.gameNameOffset);
  if (!LayoutHoldsFields(layout) || strnlen(savedName, kGameNameSize) == kGameNameSize ||
      std::strcmp(savedName, game) != 0) {
    ReportPlaybackError("GameServerLoad: game name of data read is invalid (trying to load game data)",
                        user, game, 0, 0);
    std::free(data);
    return DB_INVALID_DATA_ERR;
  }
  std::memcpy(record, data, layout.size);
  std::free(data);
  return DB_OK;
}

void ServerDelete(uint8_t* record) { std::free(record); }

void ResetRecorders() {
  btnLogServer.DeleteAll();
  packetLogServer.KeepFirstPacket();
  packetPlaybackServer.Reset();
}
