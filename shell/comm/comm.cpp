// A comm channel: one outgoing and one received message, the send and receive
// states, five hooks and the link to the main client.
#include "shell/comm/comm.h"

#include <cstdio>
#include <cstring>

#include "shell/comm/main_client_link.h"

// Implements message channels whose send and receive sides each have their own state and tag list.
// A message goes out through BeginMessage, the Add methods and Send, which hands the serialized
// text to the link and frees the send side only if the link accepts it. An incoming text is parsed
// by ReceiveText and read through one shared cursor, and the next is refused until DoneReading
// empties the receive side. Hooks run around both paths, and the channel ignores their results.
CComm clientComm;
CComm serverComm;

namespace {

// Texts the channel forms from a received command fit this buffer; a longer
// command is cut.
constexpr size_t kFormedTextSize = 160;

const char* kUnknownCommand = "unknowncommand";

// For these commands the activity hook is not called, neither on sending nor while one is held.
bool IsQuietCommand(const char* value) {
  return value && (CompareNoCase(value, "heartbeat") == 0 || CompareNoCase(value, "asyncmsg") == 0);
}

// The channel only ever holds a CMainClientLink (CLink's destructor is not
// virtual), so it is destroyed as one.
void DestroyLink(CLink* link) { delete static_cast<CMainClientLink*>(link); }

}  // namespace

int DefaultCommHook(CComm* channel) { return channel->HasTag(); }

int DefaultCommActivityHook(CComm*, int) { return 0; }

// The hook members have no initial values and are called without a null check, so they must be set
// before any other use.
CComm::CComm() { ResetHooks(); }

// The channel owns its link and destroys it here.
CComm::~CComm() {
  DestroyLink(link);
  link = nullptr;
  recvBuffer.Clear();
  sendBuffer.Clear();
}

// Only the log name pointers are kept, so the strings must outlive the channel. Hooks are reset as
// well, so custom ones have to be set after this call; the link stays attached.
int CComm::Init(const char* outLog, const char* inLog) {
  outLogName = outLog;
  inLogName = inLog;
  sendAllocated = SEND_FREE;
  recvAllocated = RECV_EMPTY;
  recvBuffer.Clear();
  sendBuffer.Clear();
  currentTag = nullptr;
  cursor = nullptr;
  recvJustInit = 0;
  ResetHooks();
  return 1;
}

void CComm::ResetHooks() {
  beforeSend = DefaultCommHook;
  afterSend = DefaultCommHook;
  activity = DefaultCommActivityHook;
  beforeReceive = DefaultCommHook;
  afterReceive = DefaultCommHook;
}

void CComm::SetBeforeSendHook(CommHook hook) { beforeSend = hook ? hook : DefaultCommHook; }
void CComm::SetAfterSendHook(CommHook hook) { afterSend = hook ? hook : DefaultCommHook; }
void CComm::SetBeforeReceiveHook(CommHook hook) { beforeReceive = hook ? hook : DefaultCommHook; }
void CComm::SetAfterReceiveHook(CommHook hook) { afterReceive = hook ? hook : DefaultCommHook; }
void CComm::SetActivityHook(CommActivityHook hook) {
  activity = hook ? hook : DefaultCommActivityHook;
}

// Ownership passes to the channel: a different earlier link is destroyed, and null just drops the
// current one.
void CComm::AttachLink(CLink* newLink) {
  if (link && link != newLink) DestroyLink(link);
  link = newLink;
}

void CComm::SetStates(int32_t justInit, int32_t sendState, int32_t recvState, int32_t sleep) {
  recvJustInit = justInit;
  sendAllocated = sendState;
  recvAllocated = recvState;
  wantToSleep = sleep;
}

// ---------------------------------------------------------------------------
// Send side
// ---------------------------------------------------------------------------

int CComm::CanSend() {
  if (sendAllocated == SEND_FREE) return 1;
  wantToSleep = 1;
  return 0;
}

// Fails while an earlier message is unsent, including one the link refused.
int CComm::BeginMessage() {
  if (sendAllocated != SEND_FREE) return 0;
  sendAllocated = SEND_BUSY;
  currentTag = nullptr;
  sendBuffer.Clear();
  return 1;
}

int CComm::AddTag(const char* name) {
  if (sendAllocated != SEND_BUSY) return 0;
  CTag* tag = sendBuffer.Add(name, "");
  if (!tag) return 0;
  currentTag = tag;
  return 1;
}

int CComm::SetTagValue(const char* text) {
  if (sendAllocated != SEND_BUSY || !currentTag) return 0;
  return currentTag->SetValue(text);
}

// Unlike AddTag, these three neither check the send state nor move currentTag, so a following
// SetTagValue still changes the tag last added by AddTag.
int CComm::AddCommand(const char* value) { return sendBuffer.Add("command", value) ? 1 : 0; }
int CComm::AddAnswer(const char* value) { return sendBuffer.Add("answer", value) ? 1 : 0; }
int CComm::AddErrorMsg(const char* text) { return sendBuffer.Add("errormsg", text) ? 1 : 0; }

int CComm::AddCommandError(const char* wanted) {
  const char* got = recvBuffer.GetValue("command");
  char text[kFormedTextSize];
  snprintf(text, sizeof text, "Got %s wanted %s", got ? got : kUnknownCommand,
           wanted ? wanted : "");
  return AddErrorMsg(text);
}

int CComm::AddAnswerCommand() {
  // This rewinds the cursor, so a caller partway through the received message loses its place.
  StartReading();
  const char* got = recvBuffer.GetValue("command");
  char text[kFormedTextSize];
  if (got) {
    // A received "bet" is answered with the command "betanswer".
    snprintf(text, sizeof text, "%s%s", got, "answer");
  } else {
    snprintf(text, sizeof text, "%s", kUnknownCommand);
  }
  return AddCommand(text);
}

int CComm::AddYesNoTag(const char* name, int flag) {
  return AddTag(name) && SetTagValue(flag ? "yes" : "no") ? 1 : 0;
}

int CComm::Send() {
  // Runs before serializing, so tags added by the hook are still sent. It runs again when a
  // refused message is retried.
  if (sendAllocated == SEND_BUSY) beforeSend(this);
  char* text = sendBuffer.Serialize();
  if (!text) return 0;
  if (sendAllocated != SEND_BUSY || !link) {
    FreeString(text);
    return 0;
  }
  // The size includes the terminating NUL.
  const uint32_t size = static_cast<uint32_t>(std::strlen(text) + 1);
  const int accepted = link->Send(text, size);
  FreeString(text);
  // On refusal the state stays SEND_BUSY and the tags stay in place, so Send can be called again.
  if (!accepted) return 0;

  // Freed before the hook runs, so the hook may already begin another message.
  sendAllocated = SEND_FREE;
  afterSend(this);
  const CTag* command = sendBuffer.Find("command", nullptr);
  if (command && IsQuietCommand(command->value)) return 1;
  activity(this, COMM_ACTIVITY_SENT);
  return 1;
}

// ---------------------------------------------------------------------------
// Receive side
// ---------------------------------------------------------------------------

int CComm::ReceiveText(const char* text, size_t size) {
  if (recvAllocated != RECV_EMPTY) return 0;
  cursor = recvBuffer.First();
  beforeReceive(this);
  // At most size bytes are read: a block without a NUL is taken cut at its end.
  if (text) recvBuffer.ParseBounded(text, size);
  cursor = nullptr;
  recvAllocated = RECV_HELD;
  StartReading();
  afterReceive(this);
  // The hook may have moved the cursor, so it is put back on the first tag.
  cursor = recvBuffer.First();

  const char* command = recvBuffer.GetValue("command");
  // A heartbeat is dropped at once, after the hooks have seen it, so it never blocks the next
  // message; the result is still 1.
  if (command && CompareNoCase(command, "heartbeat") == 0) DoneReading();
  return 1;
}

int CComm::HasMessage() {
  if (recvAllocated == RECV_HELD) {
    if (IsQuietCommand(recvBuffer.GetValue("command"))) return 1;
    activity(this, COMM_ACTIVITY_HELD);
    return 1;
  }
  activity(this, COMM_ACTIVITY_NONE);
  wantToSleep = 1;
  return 0;
}

int CComm::StartReading() {
  recvAllocated = RECV_HELD;
  cursor = recvBuffer.First();
  recvJustInit = 1;
  return 1;
}

int CComm::FindTag(const char* name) {
  if (!cursor) return 0;
  // After StartReading the first search includes the first tag; later ones begin behind the
  // current tag. With tags A, B, A, searching twice for A finds the first and then the third.
  if (recvJustInit == 1) {
    recvJustInit = 0;
  } else {
    cursor = cursor->next;
    if (!cursor) return 0;
  }
  // A miss leaves the cursor null, and further searches fail until StartReading or FirstTag sets
  // it again.
  cursor = recvBuffer.Find(name, cursor);
  return cursor ? 1 : 0;
}

// The search moves the cursor even when the value differs, so testing for another command needs
// StartReading first.
int CComm::IsCommand(const char* value) {
  if (recvAllocated != RECV_HELD) return 0;
  if (!FindTag("command")) return 0;
  return cursor->ValueIs(value);
}

int CComm::IsAnswer(const char* value) {
  if (recvAllocated != RECV_HELD) return 0;
  if (!FindTag("answer")) return 0;
  return cursor->ValueIs(value);
}

// Does not set recvJustInit, so a FindTag after this may skip the first tag.
int CComm::FirstTag() {
  cursor = recvBuffer.First();
  return cursor ? 1 : 0;
}

int CComm::NextTag() {
  if (cursor) cursor = cursor->next;
  return cursor ? 1 : 0;
}

int CComm::HasTag() { return recvAllocated == RECV_HELD && cursor ? 1 : 0; }

const char* CComm::GetTagName() { return cursor ? cursor->name : nullptr; }

const char* CComm::GetTagValue() { return cursor ? cursor->value : nullptr; }

// Leaves the cursor alone. A missing tag gives -1, which counts as true in a plain condition, so
// compare with 1.
int CComm::GetYesNoTag(const char* name) {
  const char* value = recvBuffer.GetValue(name);
  if (!value) return -1;
  return CompareNoCase(value, "yes") == 0 ? 1 : 0;
}

int CComm::DoneReading() {
  recvBuffer.Clear();
  // The cursor pointed into the list just cleared and must not outlive it.
  cursor = nullptr;
  recvAllocated = RECV_EMPTY;
  return 1;
}

// ---------------------------------------------------------------------------
// Link operations
// ---------------------------------------------------------------------------

int CComm::RetryWakeUp() { return link ? link->RetryWakeUp() : 0; }

int CComm::ActivateMainClient() { return link && link->ActivateMainClient() ? 1 : 0; }
