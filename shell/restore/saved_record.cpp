// Loading a game's saved server record: through the game's own loader, or the
// saved bytes checked for size and name.
#include "shell/restore/saved_record.h"

#include <cstdlib>
#include <cstring>

#include "shell/account/account.h"
#include "shell/record/record_file.h"
#include "shell/restore/playback_reports.h"

namespace {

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
    ReportPlaybackError(
        "GameServerLoad: game name of data read is invalid (trying to load game data)", user, game,
        0, 0);
    std::free(data);
    return DB_INVALID_DATA_ERR;
  }
  std::memcpy(record, data, layout.size);
  std::free(data);
  return DB_OK;
}
