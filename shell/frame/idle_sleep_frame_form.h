// The idle-sleep form of the frame: the main client checked every 5000 ms,
// 40 ms of a late frame carried, a 6 ms sleep after each idle tick, and the
// waiting indicator on the client channel. The game gives its box title
// ("FATAL ERROR", or "ERROR" in Black Jack) and its music.
#pragma once

#include "shell/frame/game_descriptor.h"
#include "shell/frame/wait_indicator.h"

constexpr FrameForm IdleSleepFrame(const char* lostBoxTitle, const char* musicFile) {
  return {.checkInterval = 5000,
          .lostBoxTitle = lostBoxTitle,
          .lostBoxFlags = MB_ICONHAND | MB_SETFOREGROUND,
          .musicFile = musicFile,
          .lateFrames = LateFrames::kCutTo40,
          .sleepAfterIdleTick = 6,
          .readTickFlag = true,
          .connectBoxFlags = MB_SETFOREGROUND,
          .fatalBoxFlags = MB_ICONHAND | MB_SETFOREGROUND,
          .clientActivityHook = OnClientActivity};
}
