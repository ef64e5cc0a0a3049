// Bet entry on the Craps client: every chip added to or taken from a spot is
// checked against the free balance, the limits and the table rules before it
// stays; the roll waits until every stake reaches its minimum; and a quit
// without forfeit is allowed only while no contract bet stands. The rules
// mirror the server's CheckCrapsBets, so a list that passes here passes there.
#pragma once

#include "games/craps/craps_client.h"

namespace craps {

// Refusal codes of CheckBetPlacement.
enum BetErrorCode : int {
  kBetOk = 0,
  kErrMaximum = 1,  // "You have bet your maximum"
  kErrTableMaximum = 2,
  kErrPassLine = 3,
  kErrDontPass = 4,
  kErrOdds = 5,
  kErrOddsMaximum = 6,
  kErrComeOnComeOut = 7,
  kErrDontComeOnComeOut = 8,
  kErrRemovePassLine = 9,
  kErrRemoveCome = 10,
  kErrAnyCraps = 12,
  kErrHorn3 = 13,
  kErrHorn11 = 14,
  kErrHorn2 = 15,
  kErrHorn12 = 16,
  kErrHardway4 = 17,
  kErrHardway10 = 18,
  kErrHardway8 = 19,
  kErrHardway6 = 20,
};

// Adds (amount > 0) or removes (amount < 0) whole dollars on a bet of the
// current client record. 1 when placed or removed, 0 when refused or nothing
// was done. The caller plays the chip sound on 1.
int PlaceCrapsChip(int amount, int bet);
// 0 when the stakes of the current record are acceptable, else the first
// refusal code found.
int CheckBetPlacement();
int CheckBetPlacement(const CrapsClientState& s);
// The text of a refusal code (limits formatted from the current record), or
// null for a code without text.
const char* BetErrorText(int code);
// 1 when every stake reaches its minimum; else 0 with failedMinimumIndex set.
int CheckMinimumBets(CrapsClientState* s);
// The box text for the bet that failed the minimum check.
const char* MinimumBetText(const CrapsClientState& s, int index);
// 1 when the player may quit without forfeiting a contract bet.
int MayQuit();
int MayQuit(const CrapsClientState& s);

}  // namespace craps
