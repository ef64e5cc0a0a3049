// The playback's seams in the frame. The recorders and replayers sit here once
// the record file's replay is built; until then nothing is replayed.
#include "shell/playback.h"

CPacketPlaybackServer packetPlaybackServer;
CBtnPlaybackClient btnPlaybackClient;

void InstallPlaybackHooks(CComm*, CComm*) {}

int CPacketPlaybackServer::Step(CComm*, uint8_t*, const ServerRecordLayout&, int, const char*) {
  return 0;
}
