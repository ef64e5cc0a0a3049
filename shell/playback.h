// Recorders and replayers of button presses and server packets. The hooks sit
// on the channels, so no protocol code knows of them.
// The replay itself arrives with the record file; until then these keep the
// frame's calls in place and do nothing.
#pragma once

#include <cstdint>

class CComm;
struct ServerRecordLayout;

void InstallPlaybackHooks(CComm* serverChannel, CComm* clientChannel);

class CPacketPlaybackServer {
 public:
  int IsActive() const { return state != 0; }
  int Step(CComm* channel, uint8_t* record, const ServerRecordLayout& layout, int user,
           const char* game);
  void Reset() { state = 0; }
  int32_t state = 0;
};

class CBtnPlaybackClient {
 public:
  // 1 once a restore's replay is over; 1 at once when nothing is replayed.
  int IsRestoreDone() { return 1; }
};

extern CPacketPlaybackServer packetPlaybackServer;
extern CBtnPlaybackClient btnPlaybackClient;
