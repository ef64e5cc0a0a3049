// The game-server side of Baccarat: fixes the six cards at "BEGINPLAY",
// takes the three stakes with "DEAL", checks them against the table limits,
// books them, applies the rules and answers with the cards and the balance.
#pragma once

#include <cstdint>
#include <string>

#include "games/baccarat/baccarat_rules.h"
#include "shell/kits/server_kit.h"

class CComm;

namespace baccarat {

// Protocol states (stored in the saved record: keep the numbers): the
// opening and closing ones every server shares, then the round's own.
using BaccaratSharedStates = server_kit::SharedStates<11, 14>;
using enum BaccaratSharedStates::Id;
enum BaccaratServerStateId : int32_t {
  kWaitDealOrEnd = 4,
  kDeal = 5,
  kSendDeal = 6,
};

// True for the numbers of the two tables above.
bool IsBaccaratServerState(int32_t state);

struct BaccaratServerState {
  static constexpr server_kit::EndStates kEnds = BaccaratSharedStates::kEnds;
  int32_t state = kWaitClientInit;
  char gameName[16] = "BA";
  BaccaratLimits limits;
  Cents money = 0;  // balance read at "BEGINPLAY", kept in step with the bookings
  BaccaratStakes stakes;
  BaccaratRound round;
};

// One frame step: 0 while running, -1 after the orderly end, -2 after a
// failure answer was sent.
int BaccaratServerProtocol(BaccaratServerState* server, CComm* channel, int user);

// Errormsg texts of the protocol.
inline constexpr const char* kNoBetTagText = "Can't find bet tag";
inline constexpr const char* kBadBetDataText = "Can't get bet data";
inline constexpr const char* kInvalidBetText = "Invalid bet amount";
inline constexpr const char* kMoneyWriteText = "Error Writing to money datebase";
inline constexpr const char* kExpectedDealOrEndText = "Expected DEAL/ENDPLAY command at this point";

// Reads a "BETS" value: one to three amounts (player, banker, tie) separated
// by commas; those left out are 0. Each must be 0 or a whole number of cents
// within the money range; nan, inf, signs, exponents and trailing text are
// refused. Nothing is written on failure.
bool ParseBaccaratBets(const char* text, BaccaratStakes* stakes);

// The "CARDS" value: the six codes, the six points, the result kind, the win
// ("%lf") and the winner.
std::string FormatCards(const BaccaratRound& round);

}  // namespace baccarat
