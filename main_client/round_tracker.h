// Follows a game's rounds in the texts the main client relays, so that a
// round the game process did not live to finish can be saved and restored.
//
// A round runs from the client's taking of a "BEGINPLAYANSWER" "ok" to its
// taking of the "ENDPLAYANSWER"; a failure answer ("answer" "fail") ends it
// unsaved. The server's texts count from the moment the game hands them
// over (the checkpoint follows them), the client's from the moment the
// server side took them.
//
// After a restart the game replays the saved round: its server texts carry
// the "PLAYBACK" or "PLAYBACKDONE" tag, and its client texts repeat the
// saved presses. Until that replay is over (the "PLAYBACKDONE" text, and
// when the client's text was waiting, the client's copy of it, which the
// replay drops) the saved round stands as it was, so a death during the
// replay saves the same round again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "main_client/saved_round.h"
#include "shell/restore/checkpoint.h"

class RoundTracker {
 public:
  void ServerTextSent(const std::string& text);
  void ServerTextTaken(const std::string& text);
  void ClientTextTaken(const std::string& text);
  // False (nothing kept) during a replay, whose record is not restored yet,
  // and for a code other than the one of the checkpoints kept before.
  bool KeepCheckpoint(const Checkpoint& checkpoint);

  // The round to save when the game died now: one is open and the last
  // checkpoint came after the server's last text; or, when server texts came
  // after it that the client has not taken (they wait for their checkpoint),
  // the round as it stood at that checkpoint.
  bool RoundToSave(SavedRound* round) const;
  // The game was started again to restore the round.
  void Restarted();
  // A start of the main client that found a round in flight: the round
  // stands as saved, and the game started to restore it replays it.
  void Resume(const SavedRound& round);
  // The balance of the last checkpoint when it came after the server's last
  // text; false otherwise.
  bool CurrentBalance(double* balance) const;
  // The game keeps checkpoints, and the server's last text (not a replayed
  // one) has not had its checkpoint yet.
  bool AwaitsCheckpoint() const {
    return keepsCheckpoints && !checkpointCurrent && replay == Replay::None && haveFirstPacket;
  }
  bool KeepsCheckpoints() const { return keepsCheckpoints; }
  // Restarts since a round was last played to its end.
  int Restarts() const { return restarts; }
  bool InRound() const { return inRound; }
  bool Restoring() const { return replay != Replay::None; }

 private:
  enum class Replay { None, UntilDone, UntilWaitingText };
  void EndRound();
  void ForgetGame();

  bool haveFirstPacket = false;
  std::string firstPacket;
  // Texts from a "BEGINPLAYANSWER" "ok" that the client has not taken yet.
  bool roundOffered = false;
  std::vector<std::string> offeredPackets;
  bool inRound = false;
  std::vector<std::string> roundPackets;
  std::vector<ButtonPress> presses;
  bool clientTextLast = false;
  std::string lastClientText;
  std::optional<Checkpoint> checkpoint;
  bool checkpointCurrent = false;
  // The round as of the last checkpoint, kept when a server text followed it;
  // dropped once the client takes a text or sends one, or a checkpoint comes.
  std::optional<SavedRound> atCheckpoint;
  bool keepsCheckpoints = false;  // one was kept since the main client started
  Replay replay = Replay::None;
  int restarts = 0;
};
