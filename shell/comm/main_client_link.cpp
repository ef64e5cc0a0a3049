// A channel's link to the main client: the three registered messages, the
// announcement, texts and the player record as WM_COPYDATA, the wake-up post
// and the activation request.
#include "shell/comm/main_client_link.h"

#include <cstdlib>

#include "shell/account/player_record.h"

// Carries traffic from a channel to the main client's window and tracks how far the link has come.
// The state climbs from -1 through 0, once the messages are registered, to 1, once the window is
// known, and texts, activation and player records go out only at 1. Each of these waits for the
// window's answer, and a nonzero answer is followed by a posted wake-up. A wake-up that could not
// be posted is remembered, so a later call can repeat it.
const char* const kSingleMessageText = "-=! single message idstring !=-";
const char* const kCommunicationMessageText = "-=! communication idstring !=-";
const char* const kWakeUpMessageText = "-=! wake up main client idstring !=-";

const char* mainClientClassName() {
  const char* name = std::getenv("CASINO_MAIN_CLIENT_CLASS");
  // A variable set to an empty string counts as unset.
  return name && *name ? name : "CasinoMainClient";
}

CMainClientLink::CMainClientLink() = default;

void CMainClientLink::Reset() {
  mainClientWindow = 0;
  state = -1;
}

int CMainClientLink::RegisterMessages(int32_t linkRole) {
  role = linkRole;
  struct Registration {
    const char* text;
    UINT* id;
    const char* failure;
  };
  const Registration registrations[] = {
      {kSingleMessageText, &singleMessageId, "Cannot register VXD internal single message id!"},
      {kCommunicationMessageText, &communicationMessageId,
       "Cannot register VXD internal message id!"},
      {kWakeUpMessageText, &wakeUpMessageId, "Cannot register VXD internal heartbeat message id!"},
  };
  // Windows gives every process that registers the same text the same id, so the main client must
  // use these texts byte for byte.
  for (const Registration& registration : registrations) {
    *registration.id = RegisterWindowMessage(registration.text);
    if (*registration.id == 0) {
      MessageBox(0, registration.failure, "Fatal error", 0);
      return 0;
    }
  }
  // Steps from the -1 set by Reset to the 0 that SetMainClientWindow demands, so register once per
  // Reset. A failed registration returns earlier and leaves the state alone.
  state += 1;
  return 1;
}

int CMainClientLink::SetMainClientWindow(HWND window) {
  if (state != 0) return 0;
  mainClientWindow = window;
  state = 1;
  return 1;
}

const char* CMainClientLink::Connect(HWND own) {
  const HWND mainClient = FindWindow(mainClientClassName(), nullptr);
  if (!mainClient) return "Cannot find local Main Client!";
  if (!SetMainClientWindow(mainClient)) {
    return "Can't set main client's window handle in local client";
  }
  // The state is already 1 here, so an unanswered announcement still leaves the window set, and
  // another Connect fails until Reset and a new registration.
  ownWindow = own;
  const LRESULT answer =
      SendMessage(mainClientWindow, singleMessageId, SINGLE_ANNOUNCE, static_cast<LPARAM>(own));
  if (answer == 0) return "Can't communicate with main client";
  return nullptr;
}

int CMainClientLink::Attach(HWND mainClient, HWND own) {
  if (mainClientWindow) return 0;
  SetMainClientWindow(mainClient);
  ownWindow = own;
  return 1;
}

int CMainClientLink::Send(const void* data, uint32_t size) {
  if (state != 1) return 0;
  // The block and the data it points to need to live only until SendMessage returns, since that
  // call waits for the receiver.
  COPYDATASTRUCT block = {static_cast<uint64_t>(role), size, data};
  const LRESULT answer = SendMessage(mainClientWindow, WM_COPYDATA, static_cast<WPARAM>(ownWindow),
                                     reinterpret_cast<LPARAM>(&block));
  if (answer == 0) return 0;
  PostWakeUp();
  return 1;
}

int CMainClientLink::ActivateMainClient() {
  if (state != 1) return 0;
  // Has no effect on another process's window; the request below does the work.
  SetFocus(mainClientWindow);
  const LRESULT answer =
      SendMessage(mainClientWindow, singleMessageId, SINGLE_ACTIVATE, kActivateLParam);
  if (answer == 0) return 0;
  PostWakeUp();
  return 1;
}

int CMainClientLink::RetryWakeUp() {
  // Posts only after a failure; with nothing pending it just reports 1.
  if (wakeUpFailed == 1) PostWakeUp();
  return wakeUpFailed == 0 ? 1 : 0;
}

int CMainClientLink::IsWakeUpOk() { return wakeUpFailed == 0 ? 1 : 0; }

int CMainClientLink::SendPlayerRecord(const CPlayerRecord& record) {
  if (state != 1) return 0;
  uint8_t bytes[kPlayerRecordSize];
  record.ToBytes(bytes);
  COPYDATASTRUCT block = {COPYDATA_PLAYER_RECORD, static_cast<uint32_t>(kPlayerRecordSize), bytes};
  const LRESULT answer =
      SendMessage(mainClientWindow, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block));
  if (answer == 0) return 0;
  PostWakeUp();
  return 1;
}

int CMainClientLink::PostWakeUp() {
  wakeUpFailed = PostMessage(mainClientWindow, wakeUpMessageId, 0, 0) == 1 ? 0 : 1;
  return wakeUpFailed == 0 ? 1 : 0;
}
