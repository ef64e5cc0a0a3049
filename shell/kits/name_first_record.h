// The name-first game-server record of the card games: the game's code in
// the first 16 bytes, the protocol state word behind it (Video Poker keeps its
// state at the end of its record). The shell's ServerInit, ServerStart and
// ServerPlaybackStep work on it through the record layout.
#pragma once

#include <cstddef>

#include "shell/kits/game_server.h"

constexpr size_t kNameFirstGameNameOffset = 0;
constexpr size_t kNameFirstStateOffset = 16;

// The layout of a name-first record of the given size and key.
constexpr ServerRecordLayout NameFirstLayout(size_t size, const char* recordKey,
                                             size_t stateOffset = kNameFirstStateOffset) {
  return ServerRecordLayout{size, stateOffset, kNameFirstGameNameOffset, recordKey};
}
