// The waiting indicator of the idle-sleep frame: it hangs on the client
// channel's activity hook and steps while the table waits for an answer. A
// wait that outlasts its first step shows in the window title behind the
// game's title ("[...   ]", filling up to "[......]") until the answer is
// held; then the title is the game's title again.
#pragma once

#include <cstdint>

#include "platform/platform.h"

class CComm;

struct WaitIndicator {
  int32_t waiting = 0;     // 1 from a send until the answer is held
  int32_t position = 1;    // 1..5, then 0
  int32_t tickCount = 0;   // steps counted while the position is 0
  DWORD lastStepTime = 0;  // timeGetTime of the last accepted step
};
extern WaitIndicator waitIndicator;

// Steps are at least this far apart.
inline constexpr DWORD kWaitStepInterval = 250;

// The client channel's activity hook: 1 (a message was sent) starts waiting
// and steps, 0 (the answer is held) ends the wait, -1 (nothing yet) steps
// while waiting and shows the new position in the title; other codes and the
// channel are ignored. Returns 0.
int OnClientActivity(CComm* channel, int code);
// Advances the indicator at most every 250 ms.
void StepWaitIndicator();
// Position 1 again and the title without a suffix.
void EndWaitIndicator();

// The frame text of a position 0..5 ("[......]" for 0, "[.     ]" for 1).
const char* WaitFrameText(int32_t position);
