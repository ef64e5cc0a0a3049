// The shared pieces of the game servers' protocol steps.
#include "shell/kits/server_kit.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "shell/account/account.h"
#include "shell/comm/comm.h"
#include "shell/restore/restore.h"

namespace server_kit {

// A wait state reads the request and begins its answer in the same step, so it needs both: a
// message to read and a slot that is not still busy with an earlier answer.
bool Ready(CComm* ch) { return ch->CanSend() && ch->HasMessage(); }

const char* ReceivedCommand(CComm* ch) {
  const char* command = ch->recvBuffer.GetValue("command");
  return command ? command : "";
}

bool SameText(const char* a, const char* b) { return CompareNoCase(a, b) == 0; }

// AddAnswerCommand names the received command, so this runs while the message is still held;
// callers release it afterwards through ToFailure.
void BeginFailure(CComm* ch, const char* expectedAnswer, const char* text) {
  ch->BeginMessage();
  if (expectedAnswer) ch->AddCommand(expectedAnswer);
  ch->AddAnswerCommand();
  ch->AddAnswer("fail");
  ch->AddErrorMsg(text);
}

void BeginWrongCommand(CComm* ch, const char* wanted, WrongCommand form) {
  ch->BeginMessage();
  if (form == WrongCommand::kWantedFirst) {
    // Room for a wanted command of 57 characters plus "ANSWER" and the closing 0; snprintf cuts a
    // longer one short.
    char answer[64];
    std::snprintf(answer, sizeof answer, "%sANSWER", wanted);
    ch->AddCommand(answer);
  }
  ch->AddAnswerCommand();
  ch->AddAnswer("fail");
  ch->AddCommandError(wanted);
}

void BeginDbFailure(CComm* ch, const char* answerCommand, int code) {
  BeginFail(ch, answerCommand, DbErrorName(code));
}

void BeginFail(CComm* ch, const char* answerCommand, const char* text) {
  ch->BeginMessage();
  ch->AddCommand(answerCommand);
  ch->AddAnswer("fail");
  ch->AddErrorMsg(text);
}

void BeginOk(CComm* ch, const char* answerCommand) {
  ch->BeginMessage();
  ch->AddCommand(answerCommand);
  ch->AddAnswer("ok");
}

void AddValue(CComm* ch, const char* name, const char* value) {
  ch->AddTag(name);
  ch->SetTagValue(value);
}

void AddNumber(CComm* ch, const char* name, double value) {
  // snprintf cuts a number that needs more than 63 characters instead of writing past the buffer.
  char text[64];
  std::snprintf(text, sizeof text, "%f", value);
  AddValue(ch, name, text);
}

void AddCents(CComm* ch, const char* name, Cents cents) { AddNumber(ch, name, Dollars(cents)); }

bool SendThen(CComm* ch, int32_t* state, int32_t next) {
  // A refused send leaves the state alone, so the next frame comes back to the same send state and
  // tries the built message again.
  if (!ch->Send()) return false;
  *state = next;
  return true;
}

// The account calls take positive amounts, so a loss is negated first: -2550 cents becomes a debit
// of 25.50. A net of 0 makes no account call.
int BookNet(int user, Cents net) {
  if (net > 0) return dbAddMoney(user, Dollars(net));
  if (net < 0) return dbSubMoney(user, Dollars(-net));
  return DB_OK;
}

void ToFailure(CComm* ch, int32_t* state, int32_t sendFailure, Held held) {
  if (held == Held::kRelease) ch->DoneReading();
  *state = sendFailure;
}

// The answer is built before the message is released, because the wrong-command form quotes the
// received command. The caller checks Ready first; this function does not.
void Answer(CComm* ch, int32_t* state, int32_t sendFailure, const char* wanted,
            const char* answerCommand, int32_t next, WrongCommand form) {
  ch->StartReading();
  if (!ch->IsCommand(wanted)) {
    BeginWrongCommand(ch, wanted, form);
    return ToFailure(ch, state, sendFailure, Held::kRelease);
  }
  BeginOk(ch, answerCommand);
  ch->DoneReading();
  *state = next;
}

void PlayOrLeave(CComm* ch, int32_t* state, const EndStates& ends, const char* play,
                 int32_t playState, const char* text) {
  ch->StartReading();
  const char* command = ReceivedCommand(ch);
  // Returns without DoneReading, so the play state finds the request and its tags still held.
  if (SameText(command, play)) {
    *state = playState;
    return;
  }
  if (!SameText(command, "ENDPLAY")) {
    BeginFailure(ch, nullptr, text);
    return ToFailure(ch, state, ends.sendFailure, Held::kRelease);
  }
  BeginOk(ch, "ENDPLAYANSWER");
  ch->DoneReading();
  *state = ends.sendLeave;
}

void WriteGameName(const char (&name)[kGameNameSize], uint8_t* field) {
  std::memcpy(field, name, kGameNameSize);
  // A name that fills the whole field loses its last character to the closing 0.
  field[kGameNameSize - 1] = 0;
}

bool ReadGameName(const uint8_t* field, const char* code, char (&name)[kGameNameSize]) {
  std::memcpy(name, field, kGameNameSize);
  // The length is checked first, so strcmp never runs past an array without a closing 0. The name
  // is copied out even when the result is false.
  return strnlen(name, kGameNameSize) < kGameNameSize && std::strcmp(name, code) == 0;
}

int LoadServerRecord(const ServerRecordLayout& layout, int user, const char* game,
                     const std::function<bool(const uint8_t* data, size_t size)>& read,
                     InvalidRecord invalid) {
  std::vector<uint8_t> bytes(layout.size, 0);
  const int code = GameServerLoad(bytes.data(), layout, user, game);
  // A failed load returns before read is called and adds no report here; only a record that read
  // refuses gets to the report below.
  if (code != DB_OK) return code;
  if (read(bytes.data(), bytes.size())) return DB_OK;
  if (invalid == InvalidRecord::kReport) {
    ReportPlaybackError("GameServerLoad: data read is invalid (trying to load game data)", user,
                        game, 0, 0);
  }
  return DB_INVALID_DATA_ERR;
}

}  // namespace server_kit
