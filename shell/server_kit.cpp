// The shared pieces of the game servers' protocol steps.
#include "shell/server_kit.h"

#include <cstdio>

#include "platform/platform.h"
#include "shell/account.h"
#include "shell/comm.h"

namespace server_kit {

bool Ready(CComm* ch) { return ch->CanSend() && ch->HasMessage(); }

// Never returns null, so the result can go straight into a text comparison.
const char* ReceivedCommand(CComm* ch) {
  const char* command = ch->recvBuffer.GetValue("command");
  return command ? command : "";
}

bool SameText(const char* a, const char* b) { return CompareNoCase(a, b) == 0; }

// With a null expectedAnswer the message opens directly with the command added by
// AddAnswerCommand.
void BeginFailure(CComm* ch, const char* expectedAnswer, const char* text) {
  ch->BeginMessage();
  if (expectedAnswer) ch->AddCommand(expectedAnswer);
  ch->AddAnswerCommand();
  ch->AddAnswer("fail");
  ch->AddErrorMsg(text);
}

void BeginWrongCommand(CComm* ch, const char* wanted) {
  char answer[64];
  // A wanted of "BET" gives "BETANSWER". The buffer keeps the suffix whole for names up to 57
  // characters; snprintf cuts anything longer.
  std::snprintf(answer, sizeof answer, "%sANSWER", wanted);
  ch->BeginMessage();
  ch->AddCommand(answer);
  ch->AddAnswerCommand();
  ch->AddAnswer("fail");
  ch->AddCommandError(wanted);
}

// Unlike the two failures above, this one adds no command derived from the received message.
void BeginDbFailure(CComm* ch, const char* answerCommand, int code) {
  ch->BeginMessage();
  ch->AddCommand(answerCommand);
  ch->AddAnswer("fail");
  ch->AddErrorMsg(DbErrorName(code));
}

void AddValue(CComm* ch, const char* name, const char* value) {
  ch->AddTag(name);
  ch->SetTagValue(value);
}

void AddNumber(CComm* ch, const char* name, double value) {
  char text[64];
  // "%f" writes six decimals, so 2.5 is sent as "2.500000".
  std::snprintf(text, sizeof text, "%f", value);
  AddValue(ch, name, text);
}

void SendThen(CComm* ch, int32_t* state, int32_t next) {
  // When Send fails the state stays put, so the caller's next step meets the same state again.
  if (ch->Send()) *state = next;
}

}  // namespace server_kit
