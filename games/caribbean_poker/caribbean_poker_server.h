// The game-server side of Caribbean Poker: deals the ten cards at
// "BEGINPLAY", checks and books the ante, answers the fold or the call with
// the dealer's hidden cards, settles the call through the account and
// answers the client on the server channel.
#pragma once

#include <cstdint>

#include "games/caribbean_poker/caribbean_poker_eval.h"
#include "shell/account/money.h"
#include "shell/kits/server_kit.h"

class CComm;

namespace caribbean_poker {

// Protocol states (stored in the saved record: keep the numbers): the
// opening and closing ones every server shares, then the round's own.
using CaribbeanSharedStates = server_kit::SharedStates<11, 14>;
using enum CaribbeanSharedStates::Id;
enum CaribbeanServerStateId : int32_t {
  kWaitFirstDealOrEnd = 4,
  kCheckAnte = 5,
  kSendFirstDeal = 6,
  kWaitCallOrFold = 7,
  kFold = 8,
  kCall = 9,
  kSendSecondCards = 10,
};

// True for the numbers of the two tables above.
bool IsCaribbeanServerState(int32_t state);

struct CaribbeanServerState {
  static constexpr server_kit::EndStates kEnds = CaribbeanSharedStates::kEnds;
  char gameName[16] = "CS";
  int32_t state = kWaitClientInit;
  Cents call = 0;  // 2 x ante once the call is settled
  Cents minBet = 0;
  Cents maxBet = 0;
  Cents ante = 0;    // the accepted ante
  Cents credit = 0;  // credited at the settlement
  Cents money = 0;   // balance read at "BEGINPLAY", kept in step with the round's bookings
  int32_t cards[kDealSize] = {};
  int32_t result = 0;  // RoundResult of the settled call
  CaribbeanShowdown showdown = {};
};

// One frame step: 0 while running, -1 after the orderly end, -2 after a
// failure answer.
int CaribbeanServerProtocol(CaribbeanServerState* server, CComm* channel, int user);

// Errormsg texts of the protocol.
inline constexpr const char* kExpectedFirstDealOrEndText =
    "Expected FIRSTDEAL/ENDPLAY command at this point";
inline constexpr const char* kUnknownCallOrFoldText = "UNKNOWN LAME-O-RIBBEAN ERROR!";

}  // namespace caribbean_poker
