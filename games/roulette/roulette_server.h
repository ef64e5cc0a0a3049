// The game-server side of Roulette: reads the table limits, takes all bets
// of a spin in one "SPIN", checks them against the limits and the balance,
// draws the result, answers which spots won and books the net once.
#pragma once

#include <cstdint>

#include "games/roulette/roulette_rules.h"
#include "shell/account/money.h"
#include "shell/kits/server_kit.h"
#include "shell/kits/spin_server.h"

class CComm;

namespace roulette {

// Protocol states: a spin server's (the record's state word).
using enum spin_server::SharedStates::Id;
using enum spin_server::State;

// True for the numbers of the protocol's states.
constexpr bool IsRouletteServerState(int32_t state) { return spin_server::IsState(state); }

// The six table limits, in cents.
struct RouletteLimits {
  Cents tableMin = 0;
  Cents tableMax = 0;
  Cents numberMin = 0;
  Cents numberMax = 0;
  Cents outsideMin = 0;
  Cents outsideMax = 0;
};

// The server record "RO", 824 bytes: the frame allocates it zeroed and the
// game name is copied in, so it stays a plain aggregate.
struct RouletteServerState {
  static constexpr server_kit::EndStates kEnds = spin_server::kEnds;
  int32_t bets[kSpotSlots] = {};  // whole dollars by spot id; 0 = no bet
  int32_t state = kWaitClientInit;
  char gameName[16] = "RO";
  RouletteLimits limits;
  Cents money = 0;  // the balance read at the last "BEGINPLAY"
};

// One frame step: 0 while running, -1 after the orderly end, -2 after a fatal error.
int RouletteServerProtocol(RouletteServerState* server, CComm* channel, int user);

// Codes of the bet check; each but 0 has its errormsg.
enum BetCheckCode : int32_t {
  kBetsOk = 0,
  kBelowTableMin = 1,
  kAboveTableMax = 2,
  kBelowNumberMin = 3,
  kAboveNumberMax = 4,
  kBelowOutsideMin = 5,
  kAboveOutsideMax = 6,
  kNotEnoughMoney = 7,
};

// The bets of the record against its limits and money, total in dollars:
// every spot from 32 to 185 with a bet against the outside or the number
// limits (the first failing spot decides), then the total against the table
// limits and the money. A total of 0 is below the table minimum.
int32_t CheckRouletteBets(const RouletteServerState& server, int64_t total);

// The errormsg of a check code, with its limit written "$%.0f".
std::string BetCheckText(const RouletteServerState& server, int32_t code);

// Roulette's names of the account codes: -8 to -1 and -16, else "UNKNOWN DB ERROR".
const char* DbErrorName(int code);

// Errormsg texts of the protocol.
inline constexpr const char* kExpectedSpinOrEndText =
    "Expected FIRSTDEAL/ENDPLAY command at this point";
inline constexpr const char* kNoBetTagText = "Can't find bet tag";
inline constexpr const char* kBadBetListText = "Can't get bet list";

}  // namespace roulette
