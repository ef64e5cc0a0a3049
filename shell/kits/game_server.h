// The shell around a game's server record: making and freeing it, starting
// the server (where a saved round is looked for) and the packet replay step.
// Loading a saved record (saved_record.h) comes with it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/restore/saved_record.h"
#include "shell/restore/server_record_layout.h"

class CComm;

// Allocates the record zeroed and copies the code into its gameName; a code of
// more than 15 characters is reported and not copied. Null only when memory
// runs out.
uint8_t* ServerInit(const ServerRecordLayout& layout, const char* code);
// Looks for a saved round of the game (restore.h); -1 when one was settled at
// once, else 0 (a replay, if one was loaded, runs in the frames that follow).
int ServerStart(uint8_t* record, const ServerRecordLayout& layout, CComm* channel, int user);
int ServerPlaybackStep(CComm* channel, uint8_t* record, const ServerRecordLayout& layout, int user);
void ServerDelete(uint8_t* record);
// Each round's start ("BEGINPLAY"): the recorders keep only the current round.
void ResetRecorders();
