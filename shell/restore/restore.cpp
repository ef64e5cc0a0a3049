// Restore of an interrupted round: the "INFO" reports, part 1 and part 2 of
// the restore, the saved comm state and the restore mode.
#include "shell/restore/restore.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/account/account.h"
#include "shell/comm/comm.h"
#include "shell/frame/frame_view.h"
#include "shell/record/little_endian.h"
#include "shell/frame/options.h"
#include "shell/restore/playback.h"
#include "shell/restore/playback_reports.h"
#include "shell/record/record_file.h"
#include "shell/restore/restore_window.h"
#include "shell/restore/saved_record.h"
#include "shell/audio/sound_play.h"

// Reads an interrupted round back from the database in two steps and switches the player's options
// around the replay. Part 1 checks the round's game name and existence flag, then fills
// btnPlaybackServer and packetPlaybackServer with the logs to replay. Part 2 collects the comm
// state in a local SavedComm and loads the game record; when both succeed it changes the channel,
// and it deletes the round in either case. BeginRestoreMode has to run before EndRestoreMode,
// which relies on the restoreMode and savedShowAnimations it sets.
int32_t restoreMode = 0;
uint16_t savedShowAnimations = 1;

namespace {

constexpr size_t kStateBytes = 4;

// The record's presence alone counts, not its content. A read that fails for whatever reason gives
// false, the same as a missing record.
bool SavedRoundCarriesRemoveFlag(int user, const char* game) {
  DbRecordData flag;
  return flag.Read(user, game, "removeflag", 1) == DB_OK;
}

void EmptyReplayObjects() {
  btnPlaybackServer.DeleteAll();
  packetPlaybackServer.Reset();
}

// An unusable saved round: deleted (unless part 2 still has to settle it),
// and nothing is replayed.
void DiscardSavedRound(int result, int user, const char* game) {
  if (result != -1) DeleteSavedGame(user, game);
  EmptyReplayObjects();
}

// One of the four state words: at least four bytes, of which the first four
// count; the two states must be ones the channel knows.
int ReadStateWord(int user, const char* game, int dbindex, const char* message, int32_t* out) {
  DbRecordData record;
  const int error = record.Read(user, game, "COMM", dbindex);
  if (error != DB_OK) {
    ReportPlaybackError(message, user, game, dbindex, error);
    return error;
  }
  if (record.size >= kStateBytes) {
    *out = GetI32(record.data);
    // Just indexes 3 and 4 are restricted. For 2 and 5 both tests short-circuit to true, so a
    // value such as 7 passes. The word is already in *out when it is refused, so callers must not
    // use it after an error.
    const bool known = (dbindex != 3 || *out == SEND_FREE || *out == SEND_BUSY) &&
                       (dbindex != 4 || *out == RECV_EMPTY || *out == RECV_HELD);
    if (known) return DB_OK;
  }
  // A record that is there but unusable shows as error 0.
  ReportPlaybackError(message, user, game, dbindex, 0);
  return DB_INVALID_DATA_ERR;
}

int ReadSavedText(int user, const char* game, int dbindex, const char* message, std::string* out) {
  DbRecordData record;
  const int error = record.Read(user, game, "COMM", dbindex);
  if (error != DB_OK) {
    ReportPlaybackError(message, user, game, dbindex, error);
    return error;
  }
  if (!record.HoldsText()) {
    ReportPlaybackError(message, user, game, dbindex, 0);
    return DB_INVALID_DATA_ERR;
  }
  // The last byte is the NUL and is left out: a record of 6 bytes gives a text of 5.
  out->assign(reinterpret_cast<const char*>(record.data), record.size - 1);
  return DB_OK;
}

void ParseInto(CTagList* list, const std::string& text) {
  list->Clear();
  list->ParseBounded(text.data(), text.size());
}

}  // namespace

// ---------------------------------------------------------------------------
// Part 1 and part 2
// ---------------------------------------------------------------------------

int LoadPlayback(uint8_t*, const ServerRecordLayout&, int user, const char* game) {
  if (!game) return 0;
  // Settled before the checks and returned unchanged on the later paths. A return of 0 therefore
  // covers no round, a refused round and a loaded one alike; the caller learns of a failure only
  // through the box.
  const int result = SavedRoundCarriesRemoveFlag(user, game) ? -1 : 0;

  char savedGame[kDbNameField];
  const int nameCode = dbGetGameName(user, savedGame);
  if (nameCode == DB_NO_RECORD_ERR) {
    // The ordinary start without a saved round.
    DiscardSavedRound(result, user, game);
    return result;
  }

  const char* failure = nullptr;
  // The name is compared only after a successful read, because savedGame is not initialised and
  // may hold no text otherwise.
  if (nameCode != DB_OK || std::strcmp(savedGame, game) != 0) {
    failure = "LoadPlayback: The saved game is not this game";
  } else {
    DbRecordData flag;
    const int error = flag.Read(user, game, "EXISTANCEFLAG", 0);
    if (error != DB_OK) {
      failure = "LoadPlayback: dbRead returned error (trying to read EXISTANCEFLAG)";
    } else if (flag.size != kStateBytes) {
      // The size must match exactly here, unlike the state words of the comm state: a record of 8
      // bytes is refused here but accepted by ReadStateWord.
      failure = "LoadPlayback: dbRead read in invalid size (trying to read EXISTANCEFLAG)";
    } else {
      const uint32_t mode = GetU32(flag.data);
      if (mode != 1 && mode != 2) {
        failure = "LoadPlayback: EXISTANCEFLAG has an invalid value";
      } else if (result == -1) {
        // Settled at once by part 2: the logs are not replayed.
        return result;
      } else {
        // Each loader shows its own box when it fails.
        if (btnPlaybackServer.Load(user, game) != 0 || packetPlaybackServer.Load(user, game) != 0) {
          // The button log may already be loaded when the packet log fails, so both objects are
          // emptied and no half replay remains.
          DiscardSavedRound(result, user, game);
          return result;
        }
        packetPlaybackServer.SetMode(static_cast<int32_t>(mode));
        ReportPlaybackInfo("Event data loaded (part 1)", user, game);
        return result;
      }
    }
  }
  // Reached only with failure set, since the branches that leave it null return above.
  ReportPlaybackError(failure, user, game, 0, 0);
  DiscardSavedRound(result, user, game);
  return result;
}

int LoadPlaybackPart2(uint8_t* record, const ServerRecordLayout& layout, CComm* channel, int user,
                      const char* game) {
  // Both states are read and checked before either is put in place, so a
  // failure leaves the channel and the record as they were.
  SavedComm comm;
  int code = ReadSavedComm(user, game, &comm);
  if (code == DB_OK) code = GameServerLoad(record, layout, user, game);
  if (code == DB_OK) {
    ApplySavedComm(channel, comm);
    // This must stand between the load and the delete: the hook works on the record GameServerLoad
    // has just filled, and the flag is itself one of the saved records that DeleteSavedGame
    // removes.
    if (SavedRoundCarriesRemoveFlag(user, game) && layout.forfeitStakes) {
      layout.forfeitStakes(record, user);
    }
    DeleteSavedGame(user, game);
    ReportPlaybackInfo("Event data loaded (part 2)", user, game);
    return DB_OK;
  }
  // The round goes after a failure too, so the next start does not meet the same unusable round
  // again.
  DeleteSavedGame(user, game);
  EmptyReplayObjects();
  return code;
}

int ReadSavedComm(int user, const char* game, SavedComm* saved) {
  // Filled locally and copied out at the end, so *saved keeps its old content when any read fails.
  SavedComm read;
  const struct {
    int dbindex;
    const char* message;
    int32_t* word;
  } words[] = {
      // clang-format off
      {2, "GameServerLoadComm: dbRead returned error (trying to read recvJustInit)", &read.recvJustInit},
      {3, "GameServerLoadComm: dbRead returned error (trying to read sendAllocated)", &read.sendAllocated},
      {4, "GameServerLoadComm: dbRead returned error (trying to read recvAllocated)", &read.recvAllocated},
      {5, "GameServerLoadComm: dbRead returned error (trying to read wantToSleep)", &read.wantToSleep},
      // clang-format on
  };
  for (const auto& w : words) {
    const int error = ReadStateWord(user, game, w.dbindex, w.message, w.word);
    if (error != DB_OK) return error;
  }
  // The two state words decide whether a text is needed. Without SEND_BUSY or RECV_HELD, the
  // matching text record is not read and cannot cause a failure.
  if (read.sendAllocated == SEND_BUSY) {
    const int error =
        ReadSavedText(user, game, 0,
                      "GameServerLoadComm: dbRead returned error (trying to read comm send buffer)",
                      &read.sendText);
    if (error != DB_OK) return error;
  }
  if (read.recvAllocated == RECV_HELD) {
    const int error =
        ReadSavedText(user, game, 1,
                      "GameServerLoadComm: dbRead returned error (trying to read comm recv buffer)",
                      &read.recvText);
    if (error != DB_OK) return error;
  }
  *saved = read;
  return DB_OK;
}

void ApplySavedComm(CComm* channel, const SavedComm& saved) {
  // Example: with RECV_EMPTY saved and RECV_HELD in the channel, SetStates gets RECV_HELD. The
  // later test looks at the saved value, so recvBuffer and cursor are left alone and the waiting
  // message survives.
  const bool keepHeld = saved.recvAllocated == RECV_EMPTY && channel->recvAllocated == RECV_HELD;
  channel->SetStates(saved.recvJustInit, saved.sendAllocated,
                     keepHeld ? RECV_HELD : saved.recvAllocated, saved.wantToSleep);
  if (saved.sendAllocated == SEND_BUSY) {
    ParseInto(&channel->sendBuffer, saved.sendText);
    // The list was cleared and parsed anew, so a pointer to one of its earlier tags must not be
    // kept.
    channel->currentTag = nullptr;
  }
  if (saved.recvAllocated == RECV_HELD) {
    ParseInto(&channel->recvBuffer, saved.recvText);
    // Reading starts again at the first tag of the restored message; the old cursor belonged to
    // the replaced list.
    channel->cursor = channel->recvBuffer.First();
  }
}

int GameServerLoadComm(CComm* channel, int user, const char* game) {
  SavedComm saved;
  const int code = ReadSavedComm(user, game, &saved);
  if (code == DB_OK) ApplySavedComm(channel, saved);
  return code;
}

// The game name is ignored and null passed on, so a round that LoadPlayback refuses for belonging
// to another game is deleted as well.
void DeleteSavedGame(int user, const char*) { dbDeleteGame(user, nullptr); }

// ---------------------------------------------------------------------------
// Restore mode
// ---------------------------------------------------------------------------

void BeginRestoreMode() {
  // The options are copied before they are switched off below. A second call without
  // EndRestoreMode between would save the muted values as the player's own.
  savedShowAnimations = casinoCfg.animations;
  heldPlayerOptions.held = true;
  heldPlayerOptions.animations = casinoCfg.animations;
  heldPlayerOptions.soundEffects = casinoCfg.soundEffects;
  heldPlayerOptions.voiceSamples = voiceOption.get ? voiceOption.get() : 0;
  casinoCfg.animations = 0;
  MuteSoundOptions();
  CreateRestoreWindow();
  restoreMode = 1;
}

void EndRestoreMode() {
  // Without a matching begin, the lines below would overwrite the animations option with a stale
  // savedShowAnimations, which starts as 1.
  if (restoreMode != 1) return;
  casinoCfg.animations = savedShowAnimations;
  RestoreSoundOptions();
  // Released only once the real options are back, so the held values stay in force as long as the
  // muted ones are set.
  heldPlayerOptions.held = false;
  // The main window is shown and painted before the restore window is destroyed, so the player is
  // not left without a window in between.
  ShowWindow(MainWindow(), casinoCfg.maximised == 1 ? SW_MAXIMIZE : SW_SHOWNORMAL);
  UpdateWindow(MainWindow());
  restoreMode = 0;
  DestroyRestoreWindow();
}
