// Small pieces every game server's protocol step is built from: when a wait
// state may act, the received command, the failure answers, the tag helpers
// of an answer being built, the states every protocol ends through, and the
// game-name field and loading of a saved server record.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "shell/kits/game_server.h"
#include "shell/account/account.h"
#include "shell/account/money.h"

class CComm;

namespace server_kit {

// A wait state acts when the send slot is free and a message is held.
bool Ready(CComm* channel);
// The received message's "command" value, or "" when it has none.
const char* ReceivedCommand(CComm* channel);
// Case-insensitive equality of two texts.
bool SameText(const char* a, const char* b);

// Begins the failure answer: the expected answer command (when given), the
// received command followed by "answer", "answer" "fail" and the errormsg.
void BeginFailure(CComm* channel, const char* expectedAnswer, const char* text);
// How the failure answer to a wrong command in a wait state names itself:
// with wanted+"ANSWER" before the received command+"answer" (most games), or
// with the received command+"answer" alone.
enum class WrongCommand { kWantedFirst, kReceivedOnly };

// Begins the failure answer to a wrong command in a wait state: command
// wanted+"ANSWER" (kWantedFirst), the received command+"answer", "fail",
// "Got %s wanted %s".
void BeginWrongCommand(CComm* channel, const char* wanted,
                       WrongCommand form = WrongCommand::kWantedFirst);
// Begins the failure answer of a record-file or account error: the answer
// command, "fail" and the code's name.
void BeginDbFailure(CComm* channel, const char* answerCommand, int code);
// Begins the failure answer of a request: its answer command, "fail" and the
// errormsg.
void BeginFail(CComm* channel, const char* answerCommand, const char* text);
// Begins the answer of a request: its answer command and "answer" "ok".
void BeginOk(CComm* channel, const char* answerCommand);

// Adds a tag with a text value, or with a number formatted "%f".
void AddValue(CComm* channel, const char* name, const char* value);
void AddNumber(CComm* channel, const char* name, double value);
// Adds a tag with an amount in cents, sent as dollars "%f".
void AddCents(CComm* channel, const char* name, Cents cents);

// Sends the built message; moves *state to next once the main client took it
// and then returns true.
bool SendThen(CComm* channel, int32_t* state, int32_t next);

// Books the net of a round in one account call: a credit, a debit, or
// nothing when it is 0. Returns the account's code.
int BookNet(int user, Cents net);

// ---------------------------------------------------------------------------
// The failure answers and the end states, shared by every server record that
// names its protocol state word `state` and its end states `kEnds`.
// ---------------------------------------------------------------------------

// The states every protocol ends a round and the game through; each game
// numbers them its own way.
struct EndStates {
  int32_t waitEndPlay;  // after a round: "ENDPLAY" is answered "ENDPLAYANSWER",
  int32_t sendEndPlay;  // sent, and the next round begins at
  int32_t waitBeginPlay;
  int32_t sendLeave;       // "ENDPLAY" in place of a round was answered: then
  int32_t waitClientExit;  // "CLIENTEXIT" is answered "CLIENTEXITANSWER",
  int32_t sendClientExit;  // sent, and the game ends in order:
  int32_t finish;
  int32_t sendFailure;  // a failure answer is built: sent, then failed
  int32_t ended;        // -1 from here on
  int32_t failed;       // -2 from here on
  // How "ENDPLAY" and "CLIENTEXIT" waits answer another command.
  WrongCommand wrongCommand = WrongCommand::kWantedFirst;
};

// The states every server record shares, in the numbers it saves: the
// opening's 0 to 3, then the closing ones from the game's WaitEndPlay and
// SendLeave on (the two "ENDPLAY" states, and the seven from the leave to the
// failed end). A game takes them with `using enum ...::Id` and numbers its
// round's states in the gaps.
template <int32_t WaitEndPlay, int32_t SendLeave,
          WrongCommand kWrongCommand = WrongCommand::kWantedFirst>
struct SharedStates {
  enum Id : int32_t {
    kWaitClientInit = 0,
    kSendClientInit = 1,
    kWaitBeginPlay = 2,
    kSendBeginPlay = 3,
    kWaitEndPlay = WaitEndPlay,
    kSendEndPlay = WaitEndPlay + 1,
    kSendLeave = SendLeave,
    kWaitClientExit = SendLeave + 1,
    kSendClientExit = SendLeave + 2,
    kFinish = SendLeave + 3,
    kSendFailure = SendLeave + 4,
    kEnded = SendLeave + 5,
    kFailed = SendLeave + 6,
  };
  static_assert(WaitEndPlay > kSendBeginPlay && SendLeave > WaitEndPlay + 1);

  static constexpr EndStates kEnds = {
      kWaitEndPlay, kSendEndPlay, kWaitBeginPlay, kSendLeave, kWaitClientExit, kSendClientExit,
      kFinish,      kSendFailure, kEnded,         kFailed,    kWrongCommand};

  // True for the numbers of the table above.
  static constexpr bool Holds(int32_t state) {
    return (state >= kWaitClientInit && state <= kSendBeginPlay) || state == kWaitEndPlay ||
           state == kSendEndPlay || (state >= kSendLeave && state <= kFailed);
  }
};

template <class Server>
concept ServerRecord = requires(Server* s) {
  { s->state } -> std::same_as<int32_t&>;
  { Server::kEnds } -> std::convertible_to<EndStates>;
};

// What a failure answer does with the received message: most release it;
// some games answer while keeping it held, or answer when nothing is held and
// leave what arrived since untouched (the game ends after the answer either
// way).
enum class Held { kRelease, kKeep };

// Moves to the failure state once a failure answer is begun.
void ToFailure(CComm* channel, int32_t* state, int32_t sendFailure, Held held);

template <ServerRecord Server>
void ToFailure(Server* s, CComm* ch, Held held = Held::kRelease) {
  ToFailure(ch, &s->state, Server::kEnds.sendFailure, held);
}

// The failure answer of a request: its answer command, "fail" and the text.
template <ServerRecord Server>
void Fail(Server* s, CComm* ch, const char* answerCommand, const char* text,
          Held held = Held::kRelease) {
  BeginFail(ch, answerCommand, text);
  ToFailure(s, ch, held);
}

// The failure answer that names the received command + "answer", after the
// expected answer command when one is given (BeginFailure).
template <ServerRecord Server>
void FailReceived(Server* s, CComm* ch, const char* expectedAnswer, const char* text) {
  BeginFailure(ch, expectedAnswer, text);
  ToFailure(s, ch);
}

// A request the state does not take: answered under its own name + "answer".
template <ServerRecord Server>
void FailUnexpected(Server* s, CComm* ch, const char* text) {
  FailReceived(s, ch, nullptr, text);
}

// A wait state got another command than the wanted one (BeginWrongCommand).
template <ServerRecord Server>
void FailWrongCommand(Server* s, CComm* ch, const char* wanted, Held held = Held::kRelease) {
  BeginWrongCommand(ch, wanted);
  ToFailure(s, ch, held);
}

// An account or record-file error answered with the code's name.
template <ServerRecord Server>
void FailDb(Server* s, CComm* ch, const char* answerCommand, int code, Held held = Held::kRelease) {
  BeginDbFailure(ch, answerCommand, code);
  ToFailure(s, ch, held);
}

template <ServerRecord Server>
bool SendThen(CComm* ch, Server* s, int32_t next) {
  return SendThen(ch, &s->state, next);
}

// The wait-then-answer step: the wanted command is answered "ok" under
// answerCommand and released; any other gets the wrong-command failure in
// the given form.
void Answer(CComm* channel, int32_t* state, int32_t sendFailure, const char* wanted,
            const char* answerCommand, int32_t next,
            WrongCommand form = WrongCommand::kWantedFirst);

template <ServerRecord Server>
void Answer(Server* s, CComm* ch, const char* wanted, const char* answerCommand, int32_t next,
            WrongCommand form = WrongCommand::kWantedFirst) {
  Answer(ch, &s->state, Server::kEnds.sendFailure, wanted, answerCommand, next, form);
}

// The step after "BEGINPLAY": the play request stays held for playState,
// "ENDPLAY" is answered "ok" and leaves the table (sendLeave), and any other
// request is answered with the text.
void PlayOrLeave(CComm* channel, int32_t* state, const EndStates& ends, const char* play,
                 int32_t playState, const char* text);

template <ServerRecord Server>
void PlayOrLeave(Server* s, CComm* ch, const char* play, int32_t playState, const char* text) {
  PlayOrLeave(ch, &s->state, Server::kEnds, play, playState, text);
}

// Nothing to do once a failure answer was taken.
struct NoForfeit {
  void operator()() const {}
};

// One frame step of an end state, or of a state the protocol does not know:
// the end of a round and of the game are answered and sent, the orderly end
// returns -1, the failure answer is sent (then forfeit runs, once) and -2
// follows, and an unknown state fails at once. Returns the frame's code.
template <ServerRecord Server, class Forfeit = NoForfeit>
int StepEnd(Server* s, CComm* ch, Forfeit forfeit = {}) {
  constexpr EndStates e = Server::kEnds;
  const int32_t state = s->state;
  if (state == e.waitEndPlay) {
    if (Ready(ch)) Answer(s, ch, "ENDPLAY", "ENDPLAYANSWER", e.sendEndPlay, e.wrongCommand);
    return 0;
  }
  if (state == e.sendEndPlay) {
    SendThen(ch, s, e.waitBeginPlay);
    return 0;
  }
  if (state == e.sendLeave) {
    SendThen(ch, s, e.waitClientExit);
    return 0;
  }
  if (state == e.waitClientExit) {
    if (Ready(ch)) {
      Answer(s, ch, "CLIENTEXIT", "CLIENTEXITANSWER", e.sendClientExit, e.wrongCommand);
    }
    return 0;
  }
  if (state == e.sendClientExit) {
    SendThen(ch, s, e.finish);
    return 0;
  }
  if (state == e.finish) {
    s->state = e.ended;
    return -1;
  }
  if (state == e.sendFailure) {
    if (SendThen(ch, s, e.failed)) forfeit();
    return 0;
  }
  if (state == e.ended) return -1;
  s->state = e.failed;
  return -2;
}

// ---------------------------------------------------------------------------
// The saved server record
// ---------------------------------------------------------------------------

// Writes the gameName field, its last byte always 0.
void WriteGameName(const char (&name)[kGameNameSize], uint8_t* field);
// Reads the gameName field; false when it does not end inside the field or
// is not the game's code.
bool ReadGameName(const uint8_t* field, const char* code, char (&name)[kGameNameSize]);

// What the load does with a record that the game's checks refuse.
enum class InvalidRecord { kSilent, kReport };

// Loads the user's saved record of the game from the record file (layout.size
// bytes) and hands it to read, which checks it and takes it in. A record read
// refuses counts as invalid data, is reported when asked, and changes nothing.
int LoadServerRecord(const ServerRecordLayout& layout, int user, const char* game,
                     const std::function<bool(const uint8_t* data, size_t size)>& read,
                     InvalidRecord invalid);

// The same with the game's record reader, which fills state.
template <class State>
int LoadServerRecord(const ServerRecordLayout& layout, int user, const char* game,
                     bool (*read)(const uint8_t* data, size_t size, State* state), State* state,
                     InvalidRecord invalid) {
  return LoadServerRecord(
      layout, user, game,
      [read, state](const uint8_t* data, size_t size) { return read(data, size, state); }, invalid);
}

// Reads the table limit of each key ({key, Cents Limits::*field} rows) into
// *out, which changes only once every one is read; the first failing read's
// account code is the result.
template <class Limits, class Key, size_t N>
int ReadLimitTable(int user, const Key (&keys)[N], Limits* out) {
  Limits limits = *out;
  for (const Key& k : keys) {
    double value = 0;
    const int code = dbGetLimit(user, k.key, &value);
    if (code != DB_OK) return code;
    limits.*k.field = CentsFromDollars(value);
  }
  *out = limits;
  return DB_OK;
}

}  // namespace server_kit
