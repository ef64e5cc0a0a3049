// Client side of the test game: the command skeleton, one step per frame.
#include <cstdio>

#include "shell/comm/comm.h"
#include "shell/frame/options.h"
#include "tests/test_game/test_game.h"

namespace {

enum ClientStep : int32_t {
  kSendInit,
  kSendNote,
  kWaitInit,
  kSendBegin,
  kWaitBegin,
  kSendEnd,
  kWaitEnd,
  kSendExit,
  kWaitExit,
  kActivate,
  kDone,
};

// Sends a message with one command; 1 once the link took it.
int SendCommand(CComm* channel, const char* command) {
  if (channel->sendAllocated == SEND_FREE) {
    if (!channel->CanSend()) return 0;
    channel->BeginMessage();
    channel->AddCommand(command);
  }
  return channel->Send();
}

// 1 when an "ok" answer with this command arrived, -1 on any other message,
// 0 while nothing is there.
int ReadAnswer(CComm* channel, const char* command) {
  if (!channel->HasMessage()) return 0;
  channel->StartReading();
  const int ok = channel->IsCommand(command) && channel->IsAnswer("ok");
  channel->DoneReading();
  return ok ? 1 : -1;
}

int Fail(const char* text) {
  std::fprintf(stderr, "test_game: %s\n", text);
  return -2;
}

}  // namespace

int TestClientProtocol(void* raw, CComm* channel, int) {
  auto* s = static_cast<TestClientState*>(raw);
  channel->RetryWakeUp();
  switch (s->state) {
    case kSendInit:
      if (SendCommand(channel, "CLIENTINIT")) s->state = s->options.burst ? kSendNote : kWaitInit;
      return 0;
    case kSendNote:
      if (SendCommand(channel, "NOTE")) s->state = kWaitInit;
      return 0;
    case kWaitInit: {
      const int r = ReadAnswer(channel, "CLIENTINITANSWER");
      if (r < 0) return Fail("bad CLIENTINITANSWER");
      if (r > 0) s->state = kSendBegin;
      return 0;
    }
    case kSendBegin:
      if (SendCommand(channel, "BEGINPLAY")) s->state = kWaitBegin;
      return 0;
    case kWaitBegin: {
      if (!channel->HasMessage()) return 0;
      channel->StartReading();
      if (!channel->IsCommand("BEGINPLAYANSWER") || !channel->IsAnswer("ok")) {
        channel->DoneReading();
        return Fail("bad BEGINPLAYANSWER");
      }
      const char* money = channel->FindTag("MONEYAMOUNT") ? channel->GetTagValue() : "";
      DrawRound(s->roundsPlayed, money);
      channel->DoneReading();
      s->state = kSendEnd;
      return 0;
    }
    case kSendEnd:
      if (SendCommand(channel, "ENDPLAY")) s->state = kWaitEnd;
      return 0;
    case kWaitEnd: {
      const int r = ReadAnswer(channel, "ENDPLAYANSWER");
      if (r < 0) return Fail("bad ENDPLAYANSWER");
      if (r > 0) {
        ++s->roundsPlayed;
        const bool more = s->options.rounds == 0 ? !s->quitRequested
                                                 : s->roundsPlayed < s->options.rounds;
        s->state = more ? kSendBegin : kSendExit;
      }
      return 0;
    }
    case kSendExit:
      if (SendCommand(channel, "CLIENTEXIT")) s->state = kWaitExit;
      return 0;
    case kWaitExit: {
      const int r = ReadAnswer(channel, "CLIENTEXITANSWER");
      if (r < 0) return Fail("bad CLIENTEXITANSWER");
      if (r > 0) {
        WriteCasinoCfg(&casinoCfg);  // the client side ends: keep the shared options
        s->state = kActivate;
      }
      return 0;
    }
    case kActivate:
      // The game ends only once the main client has come to the front.
      if (channel->ActivateMainClient()) s->state = kDone;
      return 0;
    default:
      return -1;
  }
}
