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

// The record's state word (the numbers are saved: keep them; 9 is none): the
// states every server shares, then the round's own.
using SharedStates = server_kit::SharedStates<7, 10>;
using enum SharedStates::Id;
enum State : int32_t {
  kWaitSpinOrEnd = 4,
  kSpin = 5,
  kSendSpin = 6,
};

// True for the numbers of the two tables above.
constexpr bool IsState(int32_t state) {
  return SharedStates::Holds(state) || (state >= kWaitSpinOrEnd && state <= kSendSpin);
}

// The record's end states.
inline constexpr server_kit::EndStates kEnds = SharedStates::kEnds;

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
