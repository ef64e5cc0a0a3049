// The game-server side of the slot machine: answers the client on the server
// channel, checks each spin's bet against the balance, picks the three stops,
// pays by the pay table and books only the net of the spin.
#pragma once

#include <cstdint>

#include "shell/account/money.h"
#include "shell/kits/server_kit.h"

class CComm;

namespace slot {

// Protocol states (the record's state word: keep the numbers).
enum SlotServerStateId : int32_t {
  kWaitClientInit = 0,
  kSendClientInit = 1,
  kWaitBeginPlay = 2,
  kSendBeginPlay = 3,
  kWaitSpinOrEnd = 4,
  kSpin = 5,
  kSendSpin = 6,
  kWaitEndPlay = 7,
  kSendEndPlay = 8,
  kSendQuit = 10,
  kWaitClientExit = 11,
  kSendClientExit = 12,
  kFinish = 13,
  kSendFailure = 14,
  kEnded = 15,
  kFailed = 16,
};

// True for the numbers of the table above.
bool IsSlotServerState(int32_t state);

// The server record "SL", 32 bytes: the frame allocates it zeroed and the
// game name is copied in, so it stays a plain aggregate.
struct SlotServerState {
  // In the order of server_kit::EndStates.
  static constexpr server_kit::EndStates kEnds = {
      kWaitEndPlay, kSendEndPlay, kWaitBeginPlay, kSendQuit, kWaitClientExit,
      kSendClientExit, kFinish, kSendFailure, kEnded, kFailed};
  int32_t state = kWaitClientInit;
  char gameName[16] = "SL";
  int32_t reserved = 0;
  Cents money = 0;  // the balance read at the last "BEGINPLAY"
};

// One frame step: 0 while running, -1 after the orderly end, -2 after a fatal error.
int SlotServerProtocol(SlotServerState* server, CComm* channel, int user);

// The slot machine's names of the account codes: -9 to -1, else "UNKNOWN DB ERROR".
const char* DbErrorName(int code);

// Errormsg texts of the protocol.
inline constexpr const char* kExpectedSpinOrEndText = "Expected SPIN/ENDPLAY command at this point";
inline constexpr const char* kNoBetTagText = "Can't find bet tag";
inline constexpr const char* kBadBetListText = "Can't get bet list";
inline constexpr const char* kInvalidBetListText = "Invalid bet list";

}  // namespace slot
