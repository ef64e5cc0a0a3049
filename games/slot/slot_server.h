// The game-server side of the slot machine: answers the client on the server
// channel, checks each spin's bet against the balance, picks the three stops,
// pays by the pay table and books only the net of the spin.
#pragma once

#include <cstdint>

#include "shell/account/money.h"
#include "shell/kits/server_kit.h"
#include "shell/kits/spin_server.h"

class CComm;

namespace slot {

// Protocol states: a spin server's (the record's state word).
using enum spin_server::SharedStates::Id;
using enum spin_server::State;

// True for the numbers of the protocol's states.
constexpr bool IsSlotServerState(int32_t state) { return spin_server::IsState(state); }

// The server record "SL", 32 bytes: the frame allocates it zeroed and the
// game name is copied in, so it stays a plain aggregate.
struct SlotServerState {
  static constexpr server_kit::EndStates kEnds = spin_server::kEnds;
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
