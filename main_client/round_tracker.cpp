// The round a game plays, from the relayed texts and its checkpoints.
#include "main_client/round_tracker.h"

#include <cstring>

#include "shell/comm/tag_list.h"

namespace {

// What the tracker needs to know of a text.
struct TextFacts {
  bool beginAnswerOk = false;
  bool endAnswer = false;
  bool failed = false;
  bool replayed = false;  // a "PLAYBACK" or "PLAYBACKDONE" tag
  bool replayDone = false;
};

TextFacts FactsOf(const std::string& text) {
  CTagList tags;
  tags.Parse(text.c_str());
  TextFacts facts;
  const char* command = tags.GetValue("command");
  const char* answer = tags.GetValue("answer");
  const bool ok = answer && CompareNoCase(answer, "ok") == 0;
  facts.failed = answer && CompareNoCase(answer, "fail") == 0;
  facts.beginAnswerOk = ok && command && CompareNoCase(command, "BEGINPLAYANSWER") == 0;
  facts.endAnswer = command && CompareNoCase(command, "ENDPLAYANSWER") == 0;
  // The replay's markers go by their exact names.
  for (const CTag* tag = tags.First(); tag; tag = tag->next) {
    if (std::strcmp(tag->name, "PLAYBACK") == 0) facts.replayed = true;
    if (std::strcmp(tag->name, "PLAYBACKDONE") == 0) facts.replayed = facts.replayDone = true;
  }
  return facts;
}

}  // namespace

void RoundTracker::ServerTextSent(const std::string& text) {
  const TextFacts facts = FactsOf(text);
  if (replay != Replay::None) {
    if (facts.replayed) {
      if (facts.replayDone) replay = clientTextLast ? Replay::UntilWaitingText : Replay::None;
      return;
    }
    // An answer of the server's own: the restarted game did not replay the
    // round (it refused the saved one) and plays afresh.
    if (replay == Replay::UntilDone) ForgetGame();
    replay = Replay::None;
  } else if (facts.replayed) {
    // A replay this main client did not start: its texts are the saved
    // round's, not new answers.
    return;
  }

  if (!haveFirstPacket) {
    haveFirstPacket = true;
    firstPacket = text;
  }
  if (checkpointCurrent) {
    SavedRound round;
    if (RoundToSave(&round)) atCheckpoint = std::move(round);
  }
  checkpointCurrent = false;
  clientTextLast = false;
  if (facts.failed) {
    EndRound();
  } else if (inRound) {
    roundPackets.push_back(text);
  } else if (facts.beginAnswerOk) {
    roundOffered = true;
    offeredPackets = {text};
  } else if (roundOffered) {
    offeredPackets.push_back(text);
  }
}

void RoundTracker::ServerTextTaken(const std::string& text) {
  if (replay != Replay::None) return;
  const TextFacts facts = FactsOf(text);
  if (facts.replayed) return;
  atCheckpoint.reset();
  if (facts.beginAnswerOk && roundOffered && !inRound) {
    inRound = true;
    roundOffered = false;
    roundPackets = std::move(offeredPackets);
    offeredPackets.clear();
    presses.clear();
  } else if (facts.endAnswer && inRound) {
    EndRound();
    restarts = 0;  // only a round played to its end clears the count
  }
}

void RoundTracker::ClientTextTaken(const std::string& text) {
  if (replay == Replay::UntilDone) return;
  if (replay == Replay::UntilWaitingText) {
    // The replay drops this copy; the saved channel holds the text.
    replay = Replay::None;
    return;
  }
  atCheckpoint.reset();
  clientTextLast = true;
  lastClientText = text;
  if (inRound) {
    const std::vector<ButtonPress> carried = ReadButtonPresses(text);
    presses.insert(presses.end(), carried.begin(), carried.end());
  }
}

bool RoundTracker::KeepCheckpoint(const Checkpoint& kept) {
  if (replay != Replay::None) return false;
  if (checkpoint && checkpoint->gameCode != kept.gameCode) return false;
  checkpoint = kept;
  checkpointCurrent = true;
  atCheckpoint.reset();
  keepsCheckpoints = true;
  return true;
}

void RoundTracker::Resume(const SavedRound& round) {
  ForgetGame();
  haveFirstPacket = !round.packets.empty();
  if (haveFirstPacket) {
    firstPacket = round.packets.front();
    roundPackets.assign(round.packets.begin() + 1, round.packets.end());
  }
  inRound = true;
  presses = round.presses;
  clientTextLast = round.clientTextWaits;
  lastClientText = round.waitingClientText;
  checkpoint = round.checkpoint;
  checkpointCurrent = true;
  keepsCheckpoints = true;
  Restarted();
}

bool RoundTracker::CurrentBalance(double* balance) const {
  if (!checkpoint || !checkpointCurrent) return false;
  *balance = checkpoint->balance;
  return true;
}

bool RoundTracker::RoundToSave(SavedRound* round) const {
  if (!inRound || !haveFirstPacket || !checkpoint) return false;
  if (!checkpointCurrent) {
    // The texts since the checkpoint never reached the client: the round
    // stands as the checkpoint left it, its waiting request included.
    if (!atCheckpoint) return false;
    *round = *atCheckpoint;
    return true;
  }
  round->checkpoint = *checkpoint;
  round->packets.clear();
  round->packets.push_back(firstPacket);
  round->packets.insert(round->packets.end(), roundPackets.begin(), roundPackets.end());
  round->presses = presses;
  round->clientTextWaits = clientTextLast;
  round->waitingClientText = clientTextLast ? lastClientText : std::string();
  return true;
}

void RoundTracker::Restarted() {
  replay = Replay::UntilDone;
  ++restarts;
}

void RoundTracker::EndRound() {
  inRound = false;
  atCheckpoint.reset();
  roundOffered = false;
  offeredPackets.clear();
  roundPackets.clear();
  presses.clear();
  clientTextLast = false;
  lastClientText.clear();
}

void RoundTracker::ForgetGame() {
  EndRound();
  haveFirstPacket = false;
  firstPacket.clear();
  checkpointCurrent = false;
}
