// Small pieces every game server's protocol step is built from: when a wait
// state may act, the received command, the failure answers and the tag
// helpers of an answer being built.
#pragma once

#include <cstdint>

class CComm;

namespace server_kit {

// A wait state acts when the send slot is free and a message is held.
bool Ready(CComm* channel);
// The received message's "command" value, or "" when it has none.
const char* ReceivedCommand(CComm* channel);
// Case-insensitive equality of two texts.
bool SameText(const char* a, const char* b);

// Begins the failure answer: the expected answer command (when given), the
// received command followed by "answer", "answer" "fail" and the errormsg.
void BeginFailure(CComm* channel, const char* expectedAnswer, const char* text);
// Begins the failure answer to a wrong command in a wait state: command
// wanted+"ANSWER", the received command+"answer", "fail", "Got %s wanted %s".
void BeginWrongCommand(CComm* channel, const char* wanted);
// Begins the failure answer of a record-file or account error: the answer
// command, "fail" and the code's name.
void BeginDbFailure(CComm* channel, const char* answerCommand, int code);

// Adds a tag with a text value, or with a number formatted "%f".
void AddValue(CComm* channel, const char* name, const char* value);
void AddNumber(CComm* channel, const char* name, double value);

// Sends the built message; moves *state to next once the main client took it.
void SendThen(CComm* channel, int32_t* state, int32_t next);

}  // namespace server_kit
