// Small pieces every game client's protocol step is built from: the send
// slot, the message begun when it is free and sent, the answer awaited, the
// failure that keeps the server's text, and the states every client ends the
// game through.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>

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

// An amount as the server writes it ("%f" of dollars): a whole decimal
// number, finite, nothing after it, whole cents from 0 to the largest balance.
bool ParseAmount(const char* text, Cents* out);
// An amount tag found forward from the cursor: null when it was read, else
// `missing` (no such tag) or `bad` (not an amount).
const char* AmountFailure(CComm* channel, const char* tag, Cents* out, const char* missing,
                          const char* bad);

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
bool WaitOk(Client* s, CComm* ch, const char* command, const char* wrongCommand,
            const char* notOk, int32_t next) {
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

template <ClientRecord Client>
int StepEnd(Client* s, CComm* ch) {
  return StepEnd(ch, &s->state, Client::kEnds, &s->errorText, s->text);
}

}  // namespace client_kit
