// A game window as WinMain leaves it, for the targets that deliver messages
// to one: a stand-in main client window of mainClientClassName() in this
// process, the game's window on the default game procedure, both channels
// connected, the frame running.
#pragma once

#include "fuzz/fuzz_support.h"
#include "platform/platform.h"

namespace fuzz {

// A block of the player-record kind whose balance is no balance.
bool BadPlayerRecord(const Bytes& block);

struct GameWindows {
  HWND mainClient = 0;
  HWND game = 0;
};

// Made once; later calls give the same windows.
const GameWindows& OpenGameWindows();

// The game's state the messages may change: the channels' held texts are
// released, the balance and the player's name set back.
void ResetGameState();

}  // namespace fuzz
