// The game-server side of Keno: answers the client on the server channel,
// checks each play, draws and pays its rounds and books the net result.
#pragma once

#include <cstdint>

#include "games/keno/keno_rules.h"
#include "shell/kits/server_kit.h"

class CComm;

namespace keno {

// Protocol states (stored in the saved record: keep the numbers): the
// opening and closing ones every server shares, then the round's own.
using KenoSharedStates = server_kit::SharedStates<7, 10>;
using enum KenoSharedStates::Id;
enum KenoServerStateId : int32_t {
  kWaitShootOrQuit = 4,
  kCheckPlay = 5,
  kPlayAccepted = 6,
  kDrawRounds = 17,
  kSendShootAnswer = 18,
};

// True for the numbers of the two tables above.
bool IsKenoServerState(int32_t state);

struct KenoServerState {
  static constexpr server_kit::EndStates kEnds = KenoSharedStates::kEnds;
  int32_t state = kWaitClientInit;
  char gameName[16] = "KE";
  int32_t numbers[kKenoMaxSpots] = {};  // as received, 0 for an empty slot
  int32_t spots = 0;
  int32_t bet = 0;                 // per round, whole dollars
  int32_t hits = 0;                // of the round drawn last
  int32_t drawn[kKenoDrawn] = {};  // of the round drawn last, in draw order
  int32_t rounds = 0;
  double money = 0;  // balance read at the last "BEGINPLAY"
};

// One frame step: 0 while running, -1 after the orderly end, -2 after a fatal error.
int KenoServerProtocol(KenoServerState* server, CComm* channel, int user);

// Codes of CheckKenoBets.
enum : int { kBetsOk = 0, kTooFewSpots = 3, kTooManySpots = 4, kNotEnoughMoney = 7 };
// 4 when spots > 10, else 3 when spots < 3, else 7 when one round's bet is
// above the money of the record, else 0.
int CheckKenoBets(const KenoServerState& server);

// The name of an account or record-file code for a failed answer: -1 to -8
// and -16, "UNKNOWN DB ERROR" for any other.
const char* DbErrorName(int code);

// Errormsg texts of the protocol.
inline constexpr const char* kExpectedShootOrEndText =
    "Expected FIRSTDEAL/ENDPLAY command at this point";
inline constexpr const char* kNoBetTagText = "Can't find bet tag";
inline constexpr const char* kBadBetListText = "Can't get bet list";
inline constexpr const char* kTooManySpotsText = "The maximum numbers to bet on is 10!";
inline constexpr const char* kTooFewSpotsText = "The minimum numbers to bet on is 3!";
inline constexpr const char* kNotEnoughMoneyText = "You don't have enough money to play your bet";
inline constexpr const char* kIllegalBetText = "Illegal bet amount";
inline constexpr const char* kIllegalCountText = "Illegal number of numbers";
inline constexpr const char* kIllegalNumbersText = "Illegal numbers to bet on";

}  // namespace keno
