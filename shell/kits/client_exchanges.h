// The opening and closing exchanges of a game client, written once and
// filled from the game's table: the hello ("CLIENTINIT") and its amounts,
// each round's "BEGINPLAY" and its balance, the quit's "ENDPLAY", then the
// closing exchanges and the end states of client_kit. The game gives its
// state numbers and what it does at each point; the kit sends, awaits,
// checks the answers and fails with the shared texts.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "shell/kits/client_kit.h"

class CComm;

namespace client_kit {

// The opening states, in the game's numbers.
struct OpeningStates {
  int32_t beginInit, sendInit, waitInit;    // "CLIENTINIT", then beginPlay
  int32_t beginPlay, sendBegin, waitBegin;  // "BEGINPLAY", then play
  int32_t play;                             // the game's own first state of a round
};

// What a "BEGINPLAYANSWER" carries: the balance in "MONEYAMOUNT", or the
// "ok" alone.
enum class BeginAnswer { kBalance, kOkOnly };
// When the latency meter reads the time since "BEGINPLAY" went out: as soon
// as an answer is held (a failed one too), once it was taken "ok", or where
// the game's beginTaken calls ReadBeginLatency.
enum class LatencyRead { kOnArrival, kOnOk, kByGame };

// A game's own reading of a held "ok" answer: null once read (the kit then
// releases it), else the failure text (the server's errormsg is kept).
template <class Client>
using HeldReader = const char* (*)(Client*, CComm*);

// The most amount rows a "CLIENTINITANSWER" may have.
inline constexpr size_t kMaxInitRows = 8;

// A game's table of its exchanges. Each handler may be left out; each runs
// in one frame step, with the state already moved on where it says so (a
// handler that replaces the whole record keeps that state; one that fails
// moves it to the failure).
template <class Client>
struct ClientExchanges {
  OpeningStates opening;
  ClosingStates closing;
  int32_t beginQuit;  // a quit's "ENDPLAY" is begun, then closing.sendQuit
  // The rows of "CLIENTINITANSWER" (at most kMaxInitRows) and where their
  // tags are looked for; the same lookup reads the "BEGINPLAYANSWER".
  std::span<const AmountRow> initRows = std::span(&kInitMoney, 1);
  Lookup lookup = Lookup::kForward;
  BeginAnswer beginAnswer = BeginAnswer::kBalance;
  LatencyRead latency = LatencyRead::kOnArrival;
  // Read in place of initRows (initTaken then gets no amounts) and of the
  // begin answer's balance (beginTaken gets 0), where a game reads its own.
  HeldReader<Client> readInit = nullptr;
  HeldReader<Client> readBegin = nullptr;
  // "CLIENTINIT" was begun (the state is sendInit).
  void (*initBegun)(Client*) = nullptr;
  // The init answer's amounts, one a row, were read (the state is beginPlay).
  void (*initTaken)(Client*, std::span<const Cents> amounts) = nullptr;
  // The send slot is free in beginPlay: the round is set up, and
  // "BEGINPLAY" is begun right after.
  void (*playBegins)(Client*) = nullptr;
  // The begin answer was taken "ok" with its balance (0 for kOkOnly); the
  // state is play.
  void (*beginTaken)(Client*, Cents balance) = nullptr;
};

// One frame step of an opening state: true when the state is one of them.
template <ClientRecord Client>
bool StepOpening(Client* s, CComm* ch, const ClientExchanges<Client>& t);

// One frame step of every state the game's own steps leave out: the
// opening, the quit's "ENDPLAY", the closing exchanges and the end states;
// any other state (a damaged record) ends as after a failure. Returns the
// step's code (0, or -1 / -2 at the end).
template <ClientRecord Client>
int StepExchanges(Client* s, CComm* ch, const ClientExchanges<Client>& t) {
  if (StepOpening(s, ch, t)) return 0;
  if (s->state == t.beginQuit) {
    Begin(s, ch, "ENDPLAY", t.closing.sendQuit);
    return 0;
  }
  return StepClosingOrEnd(s, ch, t.closing);
}

// The "ok" of an answer whose tags the game reads (readInit, readBegin):
// true with the answer held and read, then released; false while none is
// there or after the failure.
template <ClientRecord Client>
bool TakeReadOk(Client* s, CComm* ch, HeldReader<Client> read, const char* command,
                const char* wrongCommand, const char* notOk) {
  if (!TakeOk(s, ch, command, wrongCommand, notOk)) return false;
  if (const char* error = read(s, ch)) {
    Fail(s, ch, error);
    return false;
  }
  Release(ch);
  return true;
}

template <class Client>
const char* NothingToRead(Client*, CComm*) {
  return nullptr;
}

// The latency meter's two steps (status_line.h), named here so that the
// template needs no more of the frame.
void StampBeginSent();
void ReadBeginLatency();

template <ClientRecord Client>
bool StepOpening(Client* s, CComm* ch, const ClientExchanges<Client>& t) {
  const OpeningStates& o = t.opening;
  const int32_t at = s->state;
  if (at == o.beginInit) {
    if (!Begin(s, ch, "CLIENTINIT", o.sendInit)) return true;
    if (t.initBegun) t.initBegun(s);
  } else if (at == o.sendInit) {
    SendThen(s, ch, o.waitInit);
  } else if (at == o.waitInit) {
    Cents read[kMaxInitRows] = {};
    std::span<const AmountRow> rows = t.initRows.first(std::min(t.initRows.size(), kMaxInitRows));
    if (t.readInit) {
      rows = {};
      if (!TakeReadOk(s, ch, t.readInit, "CLIENTINITANSWER",
                      "CLIENTINITANSWER: Invalid answerstring: wanted CLIENTINITANSWER",
                      "WAITCLIENTINIT: Answer != ok")) {
        return true;
      }
    } else if (!TakeInitAnswer(s, ch, rows, std::span(read, rows.size()), t.lookup)) {
      return true;
    }
    s->state = o.beginPlay;
    if (t.initTaken) t.initTaken(s, std::span<const Cents>(read, rows.size()));
  } else if (at == o.beginPlay) {
    if (!SendSlotFree(ch)) return true;
    if (t.playBegins) t.playBegins(s);
    Begin(s, ch, "BEGINPLAY", o.sendBegin);
  } else if (at == o.sendBegin) {
    if (SendThen(s, ch, o.waitBegin)) StampBeginSent();
  } else if (at == o.waitBegin) {
    if (t.latency == LatencyRead::kOnArrival) {
      if (!Held(ch)) return true;
      ReadBeginLatency();
    }
    Cents money = 0;
    if (t.beginAnswer == BeginAnswer::kBalance && !t.readBegin) {
      if (!TakeBeginAnswer(s, ch, &money, t.lookup)) return true;
    } else if (!TakeReadOk(s, ch, t.readBegin ? t.readBegin : NothingToRead<Client>,
                           "BEGINPLAYANSWER",
                           "WAITBEGINPLAY: Invalid answerstring: wanted BEGINPLAYANSWER",
                           "WAITBEGINPLAY: Answer != ok")) {
      return true;
    }
    s->state = o.play;
    if (t.latency == LatencyRead::kOnOk) ReadBeginLatency();
    if (t.beginTaken) t.beginTaken(s, money);
  } else {
    return false;
  }
  return true;
}

}  // namespace client_kit
