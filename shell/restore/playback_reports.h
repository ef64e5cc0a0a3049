// The restore's reports: "INFO" boxes owned by the main window, and the count
// of errors reported so far.
#pragma once

// "INFO" box owned by the main window.
void ShowInfoBox(const char* text);
// "Playback error: error: %d Userid: %d Game: %s, dbindex: %d\n%s"
void ReportPlaybackError(const char* message, int user, const char* game, int dbindex, int error);
// "Playback info: Userid: %d Game: %s\n%s"
void ReportPlaybackInfo(const char* message, int user, const char* game);
// How many playback errors were reported so far (a loader that failed
// without a report of its own is reported by its caller).
unsigned PlaybackErrorCount();
