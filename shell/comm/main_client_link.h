// The link of a comm channel to the main client: registered messages, the
// announcement, WM_COPYDATA texts, the wake-up post, the activation request and
// the player record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

// Registered message texts.
extern const char* const kSingleMessageText;         // "-=! single message idstring !=-"
extern const char* const kCommunicationMessageText;  // "-=! communication idstring !=-"
extern const char* const kWakeUpMessageText;         // "-=! wake up main client idstring !=-"

// wParam values of the single message.
enum : WPARAM {
  SINGLE_ACTIVATE = 0,
  SINGLE_ANNOUNCE = 3,
  SINGLE_SEND_PLAYER_RECORD = 4,
  SINGLE_PING = 5,
};
constexpr LPARAM kActivateLParam = 5;
constexpr LRESULT PING_REPLY = -3;

// dwData of the WM_COPYDATA blocks.
enum : uint64_t {
  COPYDATA_CLIENT = 1,
  COPYDATA_SERVER = 2,
  COPYDATA_PLAYER_RECORD = 3,
  COPYDATA_CHECKPOINT = 4,
};

// The main client's window class. Default "CasinoMainClient"; the environment
// variable CASINO_MAIN_CLIENT_CLASS overrides it without a rebuild.
const char* mainClientClassName();

class CPlayerRecord;

class CLink {
 public:
  CLink() : state(-1) {}
  virtual int Send(const void* data, uint32_t size) = 0;
  virtual int ActivateMainClient() = 0;
  virtual int RetryWakeUp() = 0;
  virtual int IsWakeUpOk() = 0;
  virtual void Ignore(uint32_t value) = 0;
  int32_t state;

 protected:
  ~CLink() = default;  // the channel deletes its link as a CMainClientLink
};

class CMainClientLink final : public CLink {
 public:
  CMainClientLink();
  ~CMainClientLink() = default;

  void Reset();
  int RegisterMessages(int32_t role);
  int SetMainClientWindow(HWND window);
  const char* Connect(HWND own);  // null on success, else the error text
  int Attach(HWND mainClient, HWND own);

  int Send(const void* data, uint32_t size) override;
  int ActivateMainClient() override;
  int RetryWakeUp() override;
  int IsWakeUpOk() override;
  void Ignore(uint32_t) override {}

  int SendPlayerRecord(const CPlayerRecord& record);
  int PostWakeUp();

  HWND mainClientWindow = 0;
  HWND ownWindow = 0;
  UINT communicationMessageId = 0;
  UINT singleMessageId = 0;
  UINT wakeUpMessageId = 0;
  uint32_t reserved = 0;
  int32_t wakeUpFailed = 0;
  int32_t role = 0;
};
