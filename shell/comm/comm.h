// A comm channel: one side's end of the conversation between a game's client
// side and its game-server side, through the main client.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/comm/tag_list.h"

class CLink;
class CComm;

typedef int (*CommHook)(CComm* channel);
typedef int (*CommActivityHook)(CComm* channel, int code);

// Hook codes of CommActivityHook.
enum : int { COMM_ACTIVITY_SENT = 1, COMM_ACTIVITY_HELD = 0, COMM_ACTIVITY_NONE = -1 };

// Send and receive states (stored in saved rounds: keep the numbers).
enum : int32_t { SEND_FREE = 1, SEND_BUSY = 3, RECV_EMPTY = 2, RECV_HELD = 4 };

int DefaultCommHook(CComm* channel);
int DefaultCommActivityHook(CComm* channel, int code);

class CComm {
 public:
  CComm();
  ~CComm();
  CComm(const CComm&) = delete;
  CComm& operator=(const CComm&) = delete;

  int Init(const char* outLogName, const char* inLogName);
  void ResetHooks();
  void SetBeforeSendHook(CommHook hook);
  void SetAfterSendHook(CommHook hook);
  void SetBeforeReceiveHook(CommHook hook);
  void SetAfterReceiveHook(CommHook hook);
  void SetActivityHook(CommActivityHook hook);
  void AttachLink(CLink* newLink);
  CLink* GetLink() const { return link; }
  void SetStates(int32_t recvJustInit, int32_t sendAllocated, int32_t recvAllocated,
                 int32_t wantToSleep);

  // Send side.
  int CanSend();
  int BeginMessage();
  int AddTag(const char* name);
  int SetTagValue(const char* text);
  int AddCommand(const char* value);
  int AddAnswer(const char* value);
  int AddErrorMsg(const char* text);
  int AddCommandError(const char* wanted);
  int AddAnswerCommand();
  // Appends the tag with the value "yes" when flag is set, else "no".
  int AddYesNoTag(const char* name, int flag);
  int Send();

  // Receive side. size is the block's byte count; the text is read up to its
  // NUL or its size, whichever comes first.
  int ReceiveText(const char* text, size_t size);
  int HasMessage();
  int StartReading();
  int FindTag(const char* name);
  int IsCommand(const char* value);
  int IsAnswer(const char* value);
  int FirstTag();
  int NextTag();
  int HasTag();
  const char* GetTagName();
  const char* GetTagValue();
  // The first tag of that name in the whole received message, wherever the
  // cursor stands: 1 when its value is "yes" in any case, 0 for any other
  // value, -1 when there is none.
  int GetYesNoTag(const char* name);
  int DoneReading();

  // Link operations passed through.
  int RetryWakeUp();
  int ActivateMainClient();

  CTag* currentTag = nullptr;
  CTag* cursor = nullptr;
  int32_t recvJustInit = 0;
  int32_t sendAllocated = SEND_FREE;
  int32_t recvAllocated = RECV_EMPTY;
  int32_t wantToSleep = 0;
  const char* inLogName = nullptr;
  const char* outLogName = nullptr;
  CommHook beforeSend;
  CommHook afterSend;
  CommActivityHook activity;
  CommHook beforeReceive;
  CommHook afterReceive;
  CTagList sendBuffer;
  CTagList recvBuffer;
  CLink* link = nullptr;
};

// The two channels of every game program.
extern CComm clientComm;
extern CComm serverComm;
