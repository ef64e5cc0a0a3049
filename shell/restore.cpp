// Restore of an interrupted round: the "INFO" reports, and the restore steps,
// which arrive with the record file's replay.
#include "shell/restore.h"

#include <cstdio>

#include "shell/frame.h"

int32_t restoreMode = 0;

void ShowInfoBox(const char* text) { MessageBox(mainWindow, text ? text : "", "INFO", MB_SETFOREGROUND); }

void ReportPlaybackError(const char* message, int user, const char* game, int dbindex, int error) {
  char text[1024];
  snprintf(text, sizeof text, "Playback error: error: %d Userid: %d Game: %s, dbindex: %d\n%s",
           error, user, game ? game : "", dbindex, message ? message : "");
  ShowInfoBox(text);
}

int LoadPlayback(uint8_t*, const ServerRecordLayout&, int, const char*) { return 0; }

int LoadPlaybackPart2(uint8_t*, const ServerRecordLayout&, CComm*, int, const char*) { return 0; }

void BeginRestoreMode() {}

void EndRestoreMode() {}
