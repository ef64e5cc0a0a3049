// Client side of the test game: the command skeleton, one step per frame.
#include "shell/comm/comm.h"
#include "shell/kits/client_kit.h"
#include "tests/test_game/test_game.h"

namespace {

using enum TestClientState::StateId;
using client_kit::SendCommandThen;
using client_kit::TakeOk;
using client_kit::WaitOk;

// A round's "ENDPLAYANSWER": the next round, or the exit once all are played
// (or, playing until the window closes, once it was closed).
void WaitEnd(TestClientState* s, CComm* channel) {
  if (!TakeOk(s, channel, "ENDPLAYANSWER", "bad ENDPLAYANSWER", "bad ENDPLAYANSWER")) return;
  channel->DoneReading();
  ++s->roundsPlayed;
  const bool more =
      s->options.rounds == 0 ? !s->quitRequested : s->roundsPlayed < s->options.rounds;
  s->state = more ? kSendBegin : kSendExit;
}

}  // namespace

int TestClientProtocol(void* raw, CComm* channel, int) {
  auto* s = static_cast<TestClientState*>(raw);
  channel->RetryWakeUp();
  switch (s->state) {
    case kSendInit:
      SendCommandThen(s, channel, "CLIENTINIT", s->options.burst ? kSendNote : kWaitInit);
      return 0;
    case kSendNote: SendCommandThen(s, channel, "NOTE", kWaitInit); return 0;
    case kWaitInit:
      WaitOk(s, channel, "CLIENTINITANSWER", "bad CLIENTINITANSWER", "bad CLIENTINITANSWER",
             kSendBegin);
      return 0;
    case kSendBegin: SendCommandThen(s, channel, "BEGINPLAY", kWaitBegin); return 0;
    case kWaitBegin:
      if (TakeOk(s, channel, "BEGINPLAYANSWER", "bad BEGINPLAYANSWER", "bad BEGINPLAYANSWER")) {
        const char* money = channel->FindTag("MONEYAMOUNT") ? channel->GetTagValue() : "";
        DrawRound(s->roundsPlayed, money);
        channel->DoneReading();
        s->state = kSendEnd;
      }
      return 0;
    case kSendEnd: SendCommandThen(s, channel, "ENDPLAY", kWaitEnd); return 0;
    case kWaitEnd: WaitEnd(s, channel); return 0;
    case kSendExit: SendCommandThen(s, channel, "CLIENTEXIT", kWaitExit); return 0;
    case kWaitExit:
      // The game ends only once the main client has come to the front.
      WaitOk(s, channel, "CLIENTEXITANSWER", "bad CLIENTEXITANSWER", "bad CLIENTEXITANSWER",
             kExitWrite);
      return 0;
    default:
      // The shared options written, the main client to the front, -1; or
      // after a failure its box first, then -2.
      return client_kit::StepEnd(s, channel);
  }
}
