// Restore of an interrupted round and its reports.
#pragma once

#include <cstdint>

class CComm;
struct ServerRecordLayout;

extern int32_t restoreMode;

// "INFO" box owned by the main window.
void ShowInfoBox(const char* text);
// "Playback error: error: %d Userid: %d Game: %s, dbindex: %d\n%s"
void ReportPlaybackError(const char* message, int user, const char* game, int dbindex, int error);

// Part 1 at start-up: -1 when the saved round is to be loaded at once, else 0.
int LoadPlayback(uint8_t* record, const ServerRecordLayout& layout, int user, const char* game);
int LoadPlaybackPart2(uint8_t* record, const ServerRecordLayout& layout, CComm* channel, int user,
                      const char* game);
// Restore mode around the replay of a saved round; the replay arrives with
// the record file, so for now these change nothing.
void BeginRestoreMode();
void EndRestoreMode();
