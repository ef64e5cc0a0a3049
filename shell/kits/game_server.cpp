// The shell around a game's server record: making and freeing it, starting the
// server, the packet replay step and emptying the recorders at each round.
#include "shell/kits/game_server.h"

#include <cstdlib>
#include <cstring>

#include "shell/restore/playback.h"
#include "shell/restore/restore.h"

namespace {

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
  if (packetPlaybackServer.Step(channel)) {
    LoadPlaybackPart2(record, layout, channel, user, game.text);
  }
  return 0;
}

void ServerDelete(uint8_t* record) { std::free(record); }

void ResetRecorders() {
  btnLogServer.DeleteAll();
  packetLogServer.KeepFirstPacket();
  packetPlaybackServer.Reset();
}
