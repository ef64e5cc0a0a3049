// Server side of the test game: answers the command skeleton and books the
// per-round win through the account.
#include <cstdio>

#include "shell/account/account.h"
#include "shell/comm/comm.h"
#include "shell/kits/game_server.h"
#include "tests/test_game/test_game.h"

namespace {

// Answers the held request with "<command>ANSWER" and "ok"; a different
// request gets the failure answer. Returns 1 once the answer was taken.
int Answer(CComm* channel, const char* command, const char* money) {
  if (channel->sendAllocated == SEND_FREE) {
    channel->BeginMessage();
    char answer[64];
    std::snprintf(answer, sizeof answer, "%sANSWER", command);
    channel->AddCommand(answer);
    channel->StartReading();
    if (!channel->IsCommand(command)) {
      channel->BeginMessage();
      channel->AddAnswerCommand();
      channel->AddAnswer("fail");
      channel->AddCommandError(command);
    } else {
      channel->AddAnswer("ok");
      if (money) {
        channel->AddTag("MONEYAMOUNT");
        channel->SetTagValue(money);
      }
    }
    channel->DoneReading();
  }
  return channel->Send();
}

}  // namespace

int TestServerProtocol(uint8_t* raw, CComm* channel, int user) {
  auto* s = reinterpret_cast<TestServerState*>(raw);
  channel->RetryWakeUp();
  if (s->state == 0) {
    const TestGameOptions options = ReadTestGameOptions();
    s->holdFrames = options.holdFrames;
    s->winPerRound = options.winPerRound;
    s->state = 1;
  }

  // An answer that was refused is offered again before anything else.
  if (channel->sendAllocated != SEND_FREE) {
    channel->Send();
    return 0;
  }
  if (!channel->HasMessage()) return 0;
  if (s->heldFrames < s->holdFrames) {
    ++s->heldFrames;
    return 0;
  }
  s->heldFrames = 0;

  channel->StartReading();
  channel->FindTag("command");
  const char* command = channel->HasTag() ? channel->GetTagValue() : "";
  if (CompareNoCase(command, "NOTE") == 0) {
    channel->DoneReading();  // a note needs no answer
    return 0;
  }
  if (CompareNoCase(command, "BEGINPLAY") == 0) {
    ResetRecorders();
    double balance = 0;
    dbGetMoney(user, &balance);
    char money[64];
    std::snprintf(money, sizeof money, "%.2f", balance);
    Answer(channel, "BEGINPLAY", money);
  } else if (CompareNoCase(command, "ENDPLAY") == 0) {
    if (s->winPerRound != 0) dbAddMoney(user, s->winPerRound);
    Answer(channel, "ENDPLAY", nullptr);
  } else if (CompareNoCase(command, "CLIENTINIT") == 0) {
    Answer(channel, "CLIENTINIT", nullptr);
  } else if (CompareNoCase(command, "CLIENTEXIT") == 0) {
    Answer(channel, "CLIENTEXIT", nullptr);
  } else {
    Answer(channel, "UNKNOWN", nullptr);
  }
  return 0;
}
