// Small pieces every game client's protocol step is built from: the send
// slot, the message begun when it is free and sent, the answer awaited, the
// failure that keeps the server's text, and the states every client ends the
// game through.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "shell/account/money.h"

class CComm;

namespace client_kit {

// The send slot is free: a message may be begun.
bool SendSlotFree(CComm* channel);
// Begins a message with this command once the send slot is free; false while
// it is busy (the message being built stays as it is).
bool BeginWhenFree(CComm* channel, const char* command);
// Adds a tag with a text value to the message being built.
bool AddTagValue(CComm* channel, const char* name, const char* value);
// Sends the built message; moves *state to next once the main client took it
// and then returns true. While the link refuses it the message stays built.
bool SendThen(CComm* channel, int32_t* state, int32_t next);
// A message of one command: begun when the slot is free, then sent; true once
// the main client took it (a refused one is offered again at the next call).
bool SendCommand(CComm* channel, const char* command);
// Starts reading a held message from its first tag; false while none is there.
bool Held(CComm* channel);
// Releases the held message: the channel takes the next one.
void Release(CComm* channel);

// What the held message answers.
enum class Answer { kNone, kOk, kWrongCommand, kNotOk };
// Reads a held message's "command" and then its "answer" from the first tag:
// kNone while nothing is held. The message stays held, with the cursor after
// the answer, so the answer's own tags may be read on (or Fail releases it).
Answer ReadAnswer(CComm* channel, const char* command);

// A number as the server writes it ("%f"): a whole decimal number, finite,
// nothing after it; *out is left as it was otherwise.
bool ParseNumber(const char* text, double* out);
// An amount as the server writes it ("%f" of dollars): a whole decimal
// number, finite, nothing after it, whole cents from 0 to the largest balance.
bool ParseAmount(const char* text, Cents* out);
// Where an answer's tag is looked for: forward from the cursor, or anywhere
// in the held message (the first of that name).
enum class Lookup { kForward, kAnywhere };
// An amount tag: null when it was read, else `missing` (no such tag) or
// `bad` (not an amount).
const char* AmountFailure(CComm* channel, const char* tag, Cents* out, const char* missing,
                          const char* bad, Lookup lookup = Lookup::kForward);

// A comma-separated value cut into exactly fields.size() fields (each may be
// empty), each viewing its part of text: false (fields unspecified) for no
// text, fewer fields or more.
bool SplitFields(const char* text, std::span<std::string_view> fields);

// One amount tag of an answer with its
// failure texts: `missing` when the tag is not there, `bad` when it is no
// amount or below its floor. The floor: above zero (aboveZero), and at least
// the amount of an earlier row (atLeastRow, -1 for none).
struct AmountRow {
  const char* tag;
  const char* missing;
  const char* bad;
  bool aboveZero = false;
  int atLeastRow = -1;
};

// Reads the rows in their order into out (one slot a row): null when all
// were read, else the first failure's text. A row's floor is checked once it
// is read, before the next row's tag is looked for.
const char* AmountsFailure(CComm* channel, std::span<const AmountRow> rows, std::span<Cents> out,
                           Lookup lookup = Lookup::kForward);

// The amounts a "CLIENTINITANSWER" opens most tables with, at these rows:
// the balance, the smallest bet (above zero) and the largest (at least the
// smallest).
enum InitRow : int { kMoneyRow = 0, kMinBetRow = 1, kMaxBetRow = 2 };
inline constexpr AmountRow kInitMoney = {"MONEYAMOUNT",
                                         "WAITCLIENTINITANSWER: Can't find tag MONEYAMOUNT",
                                         "WAITCLIENTINITANSWER: Can't get moneyamount"};
inline constexpr AmountRow kInitMinBet = {"MINBET", "WAITCLIENTINITANSWER: Can't find tag MINBET",
                                          "WAITCLIENTINITANSWER: Can't get minBet",
                                          /*aboveZero=*/true};
inline constexpr AmountRow kInitMaxBet = {"MAXBET", "WAITCLIENTINITANSWER: Can't find tag MAXBET",
                                          "WAITCLIENTINITANSWER: Can't get maxBet",
                                          /*aboveZero=*/false, /*atLeastRow=*/kMinBetRow};
inline constexpr AmountRow kInitBets[] = {kInitMoney, kInitMinBet, kInitMaxBet};
// The balance of a "BEGINPLAYANSWER".
inline constexpr AmountRow kBeginMoney = {"MONEYAMOUNT",
                                          "WAITBEGINPLAYANSWER: Can't find tag MONEYAMOUNT",
                                          "WAITBEGINPLAYANSWER: Can't get moneyAmount"};

// The text of the fatal box: "CLIENT: " and the client's text; then a line
// feed, "SERVER: " and the server's errormsg when there was one.
std::string FatalErrorText(const char* errorText, const char* serverText);

// The states every client ends the game through; each game numbers them its
// own way.
struct EndStates {
  int32_t exitWrite;     // the orderly end: the shared options are written,
  int32_t exitActivate;  // the main client is activated, and -1 follows
  int32_t failWrite;     // a failure: the shared options are written,
  int32_t failBox;       // the fatal box is shown,
  int32_t failActivate;  // the main client is activated, and -2 follows
};

// A client record that names its protocol state word `state`, its failure
// text `errorText`, the server's errormsg buffer `text` and its end states
// `kEnds`.
template <class Client>
concept ClientRecord = requires(Client* c) {
  { c->state } -> std::same_as<int32_t&>;
  { c->errorText } -> std::same_as<const char*&>;
  { c->text[0] } -> std::same_as<char&>;
  { Client::kEnds } -> std::convertible_to<EndStates>;
};

// The failure: *errorText := text; the held message's "errormsg" (when it has
// one) is kept in serverText, cut to its size, else serverText is emptied; the
// held message is released.
void Fail(CComm* channel, const char* text, const char** errorText, char* serverText,
          size_t serverTextSize);

// One frame step of the end states: the shared options written, the fatal
// box shown, the main client activated; -1 (orderly) or -2 (failure) once the
// main client came to the front, 0 before. A state that is none of them (a
// damaged record) fails with "Invalid client state" and returns 0.
int StepEnd(CComm* channel, int32_t* state, const EndStates& ends, const char** errorText,
            char* serverText);

template <ClientRecord Client>
void Fail(Client* s, CComm* ch, const char* text) {
  Fail(ch, text, &s->errorText, s->text, sizeof s->text);
  s->state = Client::kEnds.failWrite;
}

// A failure the client finds itself, with no server text: the received
// message is left as it is.
template <ClientRecord Client>
void FailWithoutMessage(Client* s, const char* text) {
  s->errorText = text;
  s->text[0] = '\0';
  s->state = Client::kEnds.failWrite;
}

// Takes an "ok" answer of this command: true when one is held (it stays
// held for its tags); another command or answer fails with its text (false);
// false while nothing is there.
template <ClientRecord Client>
bool TakeOk(Client* s, CComm* ch, const char* command, const char* wrongCommand,
            const char* notOk) {
  switch (ReadAnswer(ch, command)) {
    case Answer::kNone: return false;
    case Answer::kOk: return true;
    case Answer::kWrongCommand: Fail(s, ch, wrongCommand); return false;
    case Answer::kNotOk: Fail(s, ch, notOk); return false;
  }
  return false;
}

// The wait for an "ok" answer of this command: released, and the state moves
// to next (true); or the failure with its text.
template <ClientRecord Client>
bool WaitOk(Client* s, CComm* ch, const char* command, const char* wrongCommand, const char* notOk,
            int32_t next) {
  if (!TakeOk(s, ch, command, wrongCommand, notOk)) return false;
  Release(ch);
  s->state = next;
  return true;
}

template <ClientRecord Client>
bool SendThen(Client* s, CComm* ch, int32_t next) {
  return SendThen(ch, &s->state, next);
}

// Begins the message once the slot is free and moves to next.
template <ClientRecord Client>
bool Begin(Client* s, CComm* ch, const char* command, int32_t next) {
  if (!BeginWhenFree(ch, command)) return false;
  s->state = next;
  return true;
}

// A message of one command (SendCommand); the state moves to next once the
// main client took it.
template <ClientRecord Client>
bool SendCommandThen(Client* s, CComm* ch, const char* command, int32_t next) {
  if (!SendCommand(ch, command)) return false;
  s->state = next;
  return true;
}

// Reads the rows of the held answer (AmountsFailure) and releases it: true;
// or the failure with the row's text.
template <ClientRecord Client>
bool TakeAmounts(Client* s, CComm* ch, std::span<const AmountRow> rows, std::span<Cents> out,
                 Lookup lookup = Lookup::kForward) {
  if (const char* error = AmountsFailure(ch, rows, out, lookup)) {
    Fail(s, ch, error);
    return false;
  }
  Release(ch);
  return true;
}

// The "CLIENTINITANSWER": an "ok" with the rows' amounts, released (true);
// false while none is there or after the failure.
template <ClientRecord Client>
bool TakeInitAnswer(Client* s, CComm* ch, std::span<const AmountRow> rows, std::span<Cents> out,
                    Lookup lookup = Lookup::kForward) {
  return TakeOk(s, ch, "CLIENTINITANSWER",
                "CLIENTINITANSWER: Invalid answerstring: wanted CLIENTINITANSWER",
                "WAITCLIENTINIT: Answer != ok") &&
         TakeAmounts(s, ch, rows, out, lookup);
}

// A "CLIENTINITANSWER" of the balance alone (kInitMoney).
template <ClientRecord Client>
bool TakeInitBalance(Client* s, CComm* ch, Cents* money) {
  return TakeInitAnswer(s, ch, std::span(&kInitMoney, 1), std::span(money, 1));
}

// The "BEGINPLAYANSWER": an "ok" with the balance, released (true); false
// while none is there or after the failure.
template <ClientRecord Client>
bool TakeBeginAnswer(Client* s, CComm* ch, Cents* money, Lookup lookup = Lookup::kForward) {
  return TakeOk(s, ch, "BEGINPLAYANSWER",
                "WAITBEGINPLAY: Invalid answerstring: wanted BEGINPLAYANSWER",
                "WAITBEGINPLAY: Answer != ok") &&
         TakeAmounts(s, ch, std::span(&kBeginMoney, 1), std::span(money, 1), lookup);
}

// The states of the closing exchanges; each game numbers them its own way.
// The game begins each "ENDPLAY" itself (a round's end often has work of its
// own); these states send it and await the answer, and run "CLIENTEXIT".
struct ClosingStates {
  int32_t sendEnd, waitEnd, nextRound;    // a round's "ENDPLAY", then the next round
  int32_t sendQuit, waitQuit;             // a quit's "ENDPLAY", then the exit
  int32_t beginExit, sendExit, waitExit;  // "CLIENTEXIT", then kEnds.exitWrite
};

// One frame step of a closing state: true when the state is one of them.
template <ClientRecord Client>
bool StepClosing(Client* s, CComm* ch, const ClosingStates& c) {
  const int32_t at = s->state;
  if (at == c.sendEnd) {
    SendThen(s, ch, c.waitEnd);
  } else if (at == c.waitEnd) {
    WaitOk(s, ch, "ENDPLAYANSWER", "WAITENDPLAYANSWER: Invalid answerstring: wanted ENDPLAYANSWER",
           "WAITENDPLAYANSWER: Answer != ok", c.nextRound);
  } else if (at == c.sendQuit) {
    SendThen(s, ch, c.waitQuit);
  } else if (at == c.waitQuit) {
    WaitOk(s, ch, "ENDPLAYANSWER",
           "WAITENDPLAYQUITANSWER: Invalid answerstring: wanted ENDPLAYANSWER",
           "WAITENDPLAYQUITANSWER: Answer != ok", c.beginExit);
  } else if (at == c.beginExit) {
    Begin(s, ch, "CLIENTEXIT", c.sendExit);
  } else if (at == c.sendExit) {
    SendThen(s, ch, c.waitExit);
  } else if (at == c.waitExit) {
    WaitOk(s, ch, "CLIENTEXITANSWER",
           "WAITCLIENTEXITANSWER: Invalid answerstring: wanted CLIENTEXITANSWER",
           "WAITCLIENTEXITANSWER: Answer != ok", Client::kEnds.exitWrite);
  } else {
    return false;
  }
  return true;
}

// Moves the state to next once a step of the view reports done (nonzero).
template <ClientRecord Client>
void When(Client* s, int done, int32_t next) {
  if (done) s->state = next;
}

// Runs one protocol step, step(s, ch), and returns its code; a step that
// changed the state counts in *stepCounter (what a replay's presses are
// keyed by).
template <ClientRecord Client, class Step>
int CountedStep(Client* s, CComm* ch, Step step, int32_t* stepCounter) {
  const int32_t before = s->state;
  const int code = step(s, ch);
  if (s->state != before) ++*stepCounter;
  return code;
}

// Deletes a client record (none: nothing), first clearing *current when it
// is the current one.
template <class Client>
void DeleteRecord(void* record, Client** current) {
  auto* s = static_cast<Client*>(record);
  if (!s) return;
  if (*current == s) *current = nullptr;
  delete s;
}

template <ClientRecord Client>
int StepEnd(Client* s, CComm* ch) {
  return StepEnd(ch, &s->state, Client::kEnds, &s->errorText, s->text);
}

// The step of every state a game's own table leaves out: the closing
// exchanges, then the end states; any other state (a damaged record) ends as
// after a failure. Returns the step's code.
template <ClientRecord Client>
int StepClosingOrEnd(Client* s, CComm* ch, const ClosingStates& c) {
  if (StepClosing(s, ch, c)) return 0;
  return StepEnd(s, ch);
}

}  // namespace client_kit
