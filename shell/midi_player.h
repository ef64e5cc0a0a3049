// Background music through the sequencer, and the frame timer's tick flag.
// The music arrives later; until then these calls change nothing.
#pragma once

#include "platform/platform.h"

class CMidiPlayer {
 public:
  // Starts the file again when music is on and it is not playing.
  int KeepPlaying(HWND window, const char* file);
  // 1 pauses, 0 resumes.
  int Pause(HWND window, int pause);
};

extern CMidiPlayer midiPlayer;

// The periodic frame timer only sets a flag; no game whose idle tick reads
// the flag starts the timer, so it stays clear.
class CMMTimer {
 public:
  static int GetTick() { return tick; }
  static void ClearTick() { tick = 0; }
  static volatile int tick;
};
