// The "INFO" boxes of the restore and the count of its errors.
#include "shell/restore/playback_reports.h"

#include <cstdio>

#include "platform/platform.h"
#include "shell/frame/frame_view.h"

namespace {

// Shows the restore's messages in "INFO" boxes and counts the errors among them, so that a caller
// can compare the count before and after a load.
unsigned playbackErrors = 0;

}  // namespace

void ShowInfoBox(const char* text) {
  MessageBox(MainWindow(), text ? text : "", "INFO", MB_SETFOREGROUND);
}

void ReportPlaybackError(const char* message, int user, const char* game, int dbindex, int error) {
  ++playbackErrors;
  char text[1024];
  // snprintf cuts a text too long for the buffer and still ends it with a NUL.
  snprintf(text, sizeof text, "Playback error: error: %d Userid: %d Game: %s, dbindex: %d\n%s",
           error, user, game ? game : "", dbindex, message ? message : "");
  ShowInfoBox(text);
}

// Leaves the error count alone.
void ReportPlaybackInfo(const char* message, int user, const char* game) {
  char text[1024];
  snprintf(text, sizeof text, "Playback info: Userid: %d Game: %s\n%s", user, game ? game : "",
           message ? message : "");
  ShowInfoBox(text);
}

unsigned PlaybackErrorCount() { return playbackErrors; }
