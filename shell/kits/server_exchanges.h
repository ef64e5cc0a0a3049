// The opening exchange of a game server, written once and filled from the
// game's table: "CLIENTINIT" answered with the balance and the game's own
// tags, each round's "BEGINPLAY" answered (with the balance, where the game
// sends it) and the round set up, then the wait for the round's request or
// the leave. The end of a round and of the game follow in server_kit's
// StepEnd.
#pragma once

#include <cstdint>

#include "shell/account/account.h"
#include "shell/comm/comm.h"
#include "shell/kits/server_kit.h"

namespace server_kit {

// The opening states, in the game's numbers; the wait for "BEGINPLAY" is the
// record's kEnds.waitBeginPlay.
struct OpeningStates {
  int32_t waitInit, sendInit;  // "CLIENTINIT", then kEnds.waitBeginPlay
  int32_t sendBegin;           // "BEGINPLAYANSWER" sent, then waitPlay
  int32_t waitPlay;            // the round's request (playState) or "ENDPLAY"
  int32_t playState;
};

// Whether "BEGINPLAYANSWER" carries the balance read then, in "MONEYAMOUNT".
enum class BeginBalance { kRead, kNone };
// How an account error is named in the failure answer (DbErrorName):
// DB_NO_PROPERTY_ERR as unknown, or under its own name.
enum class DbNames { kPlain, kWithNoProperty };

template <class Server>
struct ServerExchanges {
  OpeningStates opening;
  const char* playCommand;      // the round's request, held for playState
  const char* playOrLeaveText;  // the failure answer to any other request
  // What the failure answers of the opening do with the received message.
  Held held = Held::kRelease;
  DbNames dbNames = DbNames::kPlain;
  BeginBalance beginBalance = BeginBalance::kRead;
  // After the balance of "CLIENTINIT" was read: the game reads what else it
  // needs; an account code other than DB_OK is answered as a failure.
  int (*readInit)(Server*, int user, double balance) = nullptr;
  // The ok answer of "CLIENTINIT" has its "MONEYAMOUNT": the game's tags.
  void (*addInitTags)(const Server*, CComm*) = nullptr;
  // "BEGINPLAY" was taken: the round is set up (the balance is 0 with
  // BeginBalance::kNone); null, else the text of the failure answer. The ok
  // answer is built after it, the recorders are reset and the state moves to
  // sendBegin.
  const char* (*beginRound)(Server*, double balance) = nullptr;
  // The game's own names of the account codes, in place of dbNames; null:
  // the account's DbErrorName.
  const char* (*dbErrorName)(int code) = nullptr;
};

// An account error of an opening request, answered under answerCommand.
void FailAccount(CComm* channel, int32_t* state, int32_t sendFailure, const char* answerCommand,
                 int code, DbNames names, Held held);

// One frame step of an opening state: true when the state is one of them.
template <ServerRecord Server>
bool StepOpening(Server* s, CComm* ch, int user, const ServerExchanges<Server>& t);

// One frame step of any state: the opening, else the end states and the
// states the protocol does not know (StepEnd, with its forfeit). The game's
// own states are stepped before this.
template <ServerRecord Server, class Forfeit = NoForfeit>
int StepExchanges(Server* s, CComm* ch, int user, const ServerExchanges<Server>& t,
                  Forfeit forfeit = {}) {
  if (StepOpening(s, ch, user, t)) return 0;
  return StepEnd(s, ch, forfeit);
}

namespace detail {

// An account error of an opening request, named by the game's own names
// where it has them.
template <ServerRecord Server>
void FailOpeningAccount(Server* s, CComm* ch, const ServerExchanges<Server>& t, const char* answer,
                        int code) {
  if (t.dbErrorName) return Fail(s, ch, answer, t.dbErrorName(code), t.held);
  FailAccount(ch, &s->state, Server::kEnds.sendFailure, answer, code, t.dbNames, t.held);
}

// "CLIENTINIT" answered with the balance and the game's tags.
template <ServerRecord Server>
void TakeClientInit(Server* s, CComm* ch, int user, const ServerExchanges<Server>& t) {
  if (!Ready(ch)) return;
  ch->StartReading();
  if (!ch->IsCommand("CLIENTINIT")) {
    FailWrongCommand(s, ch, "CLIENTINIT", t.held);
    return;
  }
  double balance = 0;
  int code = dbGetMoney(user, &balance);
  if (code == DB_OK && t.readInit) code = t.readInit(s, user, balance);
  if (code != DB_OK) {
    FailOpeningAccount(s, ch, t, "CLIENTINITANSWER", code);
    return;
  }
  BeginOk(ch, "CLIENTINITANSWER");
  AddNumber(ch, "MONEYAMOUNT", balance);
  if (t.addInitTags) t.addInitTags(s, ch);
  ch->DoneReading();
  s->state = t.opening.sendInit;
}

// "BEGINPLAY" answered (with the balance, where the game sends it) and the
// round set up.
template <ServerRecord Server>
void TakeBeginPlay(Server* s, CComm* ch, int user, const ServerExchanges<Server>& t) {
  if (!Ready(ch)) return;
  ch->StartReading();
  if (!ch->IsCommand("BEGINPLAY")) {
    FailWrongCommand(s, ch, "BEGINPLAY", t.held);
    return;
  }
  double balance = 0;
  if (t.beginBalance == BeginBalance::kRead) {
    const int code = dbGetMoney(user, &balance);
    if (code != DB_OK) {
      FailOpeningAccount(s, ch, t, "BEGINPLAYANSWER", code);
      return;
    }
  }
  if (const char* refused = t.beginRound ? t.beginRound(s, balance) : nullptr) {
    Fail(s, ch, "BEGINPLAYANSWER", refused, t.held);
    return;
  }
  BeginOk(ch, "BEGINPLAYANSWER");
  if (t.beginBalance == BeginBalance::kRead) AddNumber(ch, "MONEYAMOUNT", balance);
  ResetRecorders();
  ch->DoneReading();
  s->state = t.opening.sendBegin;
}

}  // namespace detail

template <ServerRecord Server>
bool StepOpening(Server* s, CComm* ch, int user, const ServerExchanges<Server>& t) {
  const OpeningStates& o = t.opening;
  const int32_t at = s->state;
  if (at == o.waitInit) {
    detail::TakeClientInit(s, ch, user, t);
  } else if (at == o.sendInit) {
    SendThen(ch, s, Server::kEnds.waitBeginPlay);
  } else if (at == Server::kEnds.waitBeginPlay) {
    detail::TakeBeginPlay(s, ch, user, t);
  } else if (at == o.sendBegin) {
    SendThen(ch, s, o.waitPlay);
  } else if (at == o.waitPlay) {
    if (Ready(ch)) PlayOrLeave(s, ch, t.playCommand, o.playState, t.playOrLeaveText);
  } else {
    return false;
  }
  return true;
}

}  // namespace server_kit
