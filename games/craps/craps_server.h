// The game-server side of Craps: answers the client on the server channel,
// rolls the dice, checks each bet list, resolves and books the roll, and
// settles a player who quits.
#pragma once

#include <cstdint>
#include <string>

#include "games/craps/craps_rules.h"
#include "shell/kits/server_kit.h"

class CComm;

namespace craps {

// Protocol states (stored in the saved record: keep the numbers): the
// opening and closing ones every server shares, then the round's own.
using CrapsSharedStates = server_kit::SharedStates<12, 16>;
using enum CrapsSharedStates::Id;
enum CrapsServerStateId : int32_t {
  kWaitRollOrQuit = 4,
  kReadBets = 5,
  kSendBetAnswer = 6,
  kBuildBetData = 8,
  kSendBetData = 9,
  kResolve = 10,
  kSettle = 11,
  kWaitSendResult = 14,
};

// True for the numbers of the two tables above.
bool IsCrapsServerState(int32_t state);

struct CrapsServerState {
  static constexpr server_kit::EndStates kEnds = CrapsSharedStates::kEnds;
  int32_t state = kWaitClientInit;
  char gameName[16] = "CR";
  CrapsTable table;
  Cents winTotal = 0;    // of the roll settled last
  Cents stakeTotal = 0;  // of the roll settled last
  double money = 0;      // balance read at the last "BEGINPLAY"
  int32_t quitFlag = 0;
  // A booking failure of the settlement, reported in "BETDATA".
  int32_t dbError = 0;
};

// One frame step: 0 while running, -1 after the orderly end, -2 after a fatal error.
int CrapsServerProtocol(CrapsServerState* server, CComm* channel, int user);

// Errormsg texts of the protocol.
inline constexpr const char* kExpectedRollOrEndText =
    "Expected ROLLDICE/ENDPLAY command at this point";
inline constexpr const char* kExpectedQuitFlagText = "Expected QUITFLAG tag at this point";
inline constexpr const char* kIllegalQuitText =
    "Illegal bets on table while trying to quit! Bets will be lost!";

// Result of reading a "BET" list.
enum class BetListError { kNone, kIndex, kAmount };

// Reads a "BET" value into stakes[0..66] (all others 0) and the four working
// flags. Refuses an index outside 0..66 or given twice, an amount that is not
// a whole number of cents above 0, and a list without its "#" tail of four
// "0"/"1" characters. Nothing is written on failure.
BetListError ParseBetList(const char* text, Cents (&stakes)[kBetSlots], int (&working)[4]);

// The "RESULT" value of "BETDATA" for the table after a resolved roll.
std::string FormatBetData(const CrapsTable& table);

// What a forfeiting quit debits when the quit carries no bet list: the stakes
// the last roll left standing (result "stays").
Cents StandingStake(const CrapsTable& table);
// The contract bets that may not be taken down by a quit without forfeit:
// the standing Passline while a point is on, the standing Come Bet that moved,
// and every standing Come Point and Don't Come Point.
Cents ContractStake(const CrapsTable& table);

}  // namespace craps
