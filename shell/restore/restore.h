// Restore of an interrupted round: at start-up the game server looks in
// db_savef for a saved round of its game, settles it at once ("removeflag")
// or has it replayed (playback.h), then restores its comm state and game
// state and deletes the saved round. A hidden start runs the replay muted
// behind the "Restoring" window. Problems are shown in "INFO" boxes and the
// game goes on in every case.
#pragma once

#include <cstdint>
#include <string>

#include "shell/restore/playback_reports.h"

class CComm;
struct ServerRecordLayout;

// 1 from BeginRestoreMode to EndRestoreMode.
extern int32_t restoreMode;
// The animations option before the restore switched it off.
extern uint16_t savedShowAnimations;

// Part 1 at start-up: -1 when the saved round carries "removeflag" (part 2
// then runs at once, without a replay), else 0. Its flag of existence is
// checked in either case. Every failure is reported, empties the replay
// objects and deletes the saved round (a "removeflag" round is deleted by
// part 2, after it was settled).
int LoadPlayback(uint8_t* record, const ServerRecordLayout& layout, int user, const char* game);
// Part 2: restores the comm state and the game state (both or neither),
// settles a "removeflag" round with the layout's forfeit hook, and deletes the
// saved round. 0 or the first failure's code.
int LoadPlaybackPart2(uint8_t* record, const ServerRecordLayout& layout, CComm* channel, int user,
                      const char* game);

// The server channel's saved state ("COMM" 0 to 5), read and checked whole.
struct SavedComm {
  int32_t recvJustInit = 0;
  int32_t sendAllocated = 1;
  int32_t recvAllocated = 2;
  int32_t wantToSleep = 0;
  std::string sendText;  // when sendAllocated is 3
  std::string recvText;  // when recvAllocated is 4
};
// 0, or the code of the first failure after its "INFO" box.
int ReadSavedComm(int user, const char* game, SavedComm* saved);
// Puts the saved state into the channel. A message the channel holds now
// stays held when the saved state holds none (it arrived during the replay's
// last frames and still waits for its answer).
void ApplySavedComm(CComm* channel, const SavedComm& saved);
// Both; the channel is unchanged after a failure.
int GameServerLoadComm(CComm* channel, int user, const char* game);

// Every record of the user, of every game.
void DeleteSavedGame(int user, const char* game);

// Hidden start: animations, sound effects and voice samples off, the
// "Restoring" window shown; the end puts the options back and shows the main
// window. The options files always get the player's own values meanwhile.
void BeginRestoreMode();
void EndRestoreMode();
