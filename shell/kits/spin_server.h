// A game server whose round is one "SPIN" and its answer: the states, in
// the numbers the server record keeps, and the frame step that answers the
// held spin once the send slot is free and runs every other state through the
// exchanges (server_exchanges.h).
#pragma once

#include <cstdint>

#include "shell/comm/comm.h"
#include "shell/kits/server_exchanges.h"
#include "shell/kits/server_kit.h"

namespace spin_server {

// The record's state word (the numbers are saved: keep them; 9 is none).
enum State : int32_t {
  kWaitClientInit = 0,
  kSendClientInit = 1,
  kWaitBeginPlay = 2,
  kSendBeginPlay = 3,
  kWaitSpinOrEnd = 4,
  kSpin = 5,
  kSendSpin = 6,
  kWaitEndPlay = 7,
  kSendEndPlay = 8,
  kSendQuit = 10,
  kWaitClientExit = 11,
  kSendClientExit = 12,
  kFinish = 13,
  kSendFailure = 14,
  kEnded = 15,
  kFailed = 16,
};

// True for the numbers of the table above.
constexpr bool IsState(int32_t state) {
  return state >= kWaitClientInit && state <= kFailed && state != 9;
}

// The record's end states, in the order of server_kit::EndStates.
inline constexpr server_kit::EndStates kEnds = {
    kWaitEndPlay,    kSendEndPlay, kWaitBeginPlay, kSendQuit, kWaitClientExit,
    kSendClientExit, kFinish,      kSendFailure,   kEnded,    kFailed};

// The opening: "SPIN" is the round's request, held for kSpin.
inline constexpr server_kit::OpeningStates kOpening = {kWaitClientInit, kSendClientInit,
                                                       kSendBeginPlay, kWaitSpinOrEnd, kSpin};

// One frame step: spin(s, channel, user) answers the held "SPIN" (and moves
// the state to kSendSpin, or to a failure) once the send slot is free; the
// answer is sent, then the round's "ENDPLAY" awaited; every other state runs
// through the exchanges of the table. 0 while running, -1 after the orderly
// end, -2 after a fatal error.
template <server_kit::ServerRecord Server, class Spin>
int Step(Server* s, CComm* ch, int user, const server_kit::ServerExchanges<Server>& t, Spin spin) {
  ch->RetryWakeUp();
  if (s->state == kSpin) {
    if (ch->CanSend()) spin(s, ch, user);
    return 0;
  }
  if (s->state == kSendSpin) {
    server_kit::SendThen(ch, s, kWaitEndPlay);
    return 0;
  }
  return server_kit::StepExchanges(s, ch, user, t);
}

}  // namespace spin_server
