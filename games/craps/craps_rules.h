// Craps table rules: the 67 bets, how one roll of two dice decides them, what a
// decided bet pays, how the point and the come points move, which bet lists the
// server accepts, and what a roll books against the balance.
//
// Money is held as whole cents (int64_t) throughout, so every payout is exact.
// The server record (a file format with 32-bit float stakes) embeds CrapsTable
// by converting field by field; see CentsFromRecordFloat / RecordFloatFromCents.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/account/money.h"

namespace craps {

// Bet indices 0..66. A family bound to a box number N runs over 4,5,6,8,9,10.
constexpr int kBetCount = 67;          // indices 0..66 are used
constexpr int kBetSlots = 70;          // array room (record layout keeps 70)
constexpr int kFirstProposition = 57;  // 0..56 table bets, 57..66 propositions

enum BetIndex : int {
  kPassline = 0,
  kPasslineOdds = 1,
  kDontPass = 2,
  kDontPassOdds = 3,
  kComeBet = 4,
  kComePoint4 = 5,       // 5..10: Come Point 4,5,6,8,9,10
  kComePointOdds4 = 11,  // 11..16
  kDontComeBet = 17,
  kDontComePoint4 = 18,      // 18..23
  kDontComePointOdds4 = 24,  // 24..29
  kBig6 = 30,
  kBig8 = 31,
  kField = 32,
  kPlaceWin4 = 33,    // 33..38
  kPlaceLoose4 = 39,  // 39..44
  kBuyBet4 = 45,      // 45..50
  kLayBet4 = 51,      // 51..56
  kAny7 = 57,
  kHardway6 = 58,
  kHardway8 = 59,
  kHardway10 = 60,
  kHardway4 = 61,
  kHorn2 = 62,
  kHorn12 = 63,
  kHorn3 = 64,
  kHorn11 = 65,
  kAnyCraps = 66,
};

// The box numbers in family order: member k of a family is bound to kBoxNumbers[k].
constexpr int kBoxNumbers[6] = {4, 5, 6, 8, 9, 10};

// The bet's name with its trailing blank ("Passline ", "Come Point 4 Odds ", ...);
// nullptr for an index outside 0..66.
const char* BetName(int index);

// Results of a bet. A positive value is the whole amount returned in cents
// (stake included); the other values are codes.
constexpr Cents kResultNone = 0;       // no stake on this bet
constexpr Cents kResultStays = -1;     // not decided, remains on the table
constexpr Cents kResultLost = -2;      // stake is lost
constexpr Cents kResultReturned = -3;  // taken off and handed back untouched

// Limits read from the account at "CLIENTINIT" (dollars; maxOdds is a multiple).
struct CrapsLimits {
  double minBet = 0;
  double maxBet = 0;
  double minBetProp = 0;
  double maxTable = 0;
  double maxOdds = 0;
  double anyCraps = 0;
  double threeOrEleven = 0;  // ThreeOrElevenCraps
  double twoOrTwelve = 0;    // TwoOrTwelveCraps
  double fourOrTen = 0;      // FourOrTenCraps
  double sixOrEight = 0;     // SixOrEightCraps
};

// The table state the rules read and move. The server record embeds this.
// comePoint / dontComePoint are indexed by the number itself (1..12; entry 0
// unused, only 4,5,6,8,9,10 ever set); the record's 12 entries map to 1..12.
struct CrapsTable {
  CrapsLimits limits;
  int die1 = 0, die2 = 0;                  // the roll being resolved
  int previousDie1 = 0, previousDie2 = 0;  // the roll resolved last
  Cents stake[kBetSlots] = {};             // current bet list
  Cents tableStake[kBetSlots] = {};        // stakes of the roll resolved last
  Cents result[kBetSlots] = {};            // results of the roll resolved last
  int comeOut = 1;                         // 1: next roll is a come-out roll
  int workingBuy = 0;
  int workingPlace = 0;
  int workingComeOdds = 0;
  int workingHardways = 0;
  int point = 0;  // 4..10, or 0 while none is set
  int comePoint[13] = {};
  int dontComePoint[13] = {};
};

// Result of one bet for dice d1, d2 against the table as it is before the roll.
// Payouts are exact in cents; "cut to tenths" truncates to a multiple of ten
// cents. The 95 % stake part of a Buy payout is rounded down to whole cents.
Cents ResolveBet(const CrapsTable& table, int index, int d1, int d2);

// Resolves all bets for table.die1/die2: result[] for every index with a stake
// (others 0), then tableStake := stake and the point / come points move.
void ResolveRoll(CrapsTable& table);

// Moves comeOut, point, comePoint[], dontComePoint[] after a roll of sum d
// (uses stake[kComeBet] / stake[kDontComeBet] of this roll). Called by ResolveRoll.
void MoveTableState(CrapsTable& table, int d);

// Booking of the roll resolved last: winTotal = sum of positive results,
// stakeTotal = sum of tableStake of bets won or lost. The net is booked once:
// credit net when > 0, debit -net when < 0.
struct CrapsBooking {
  Cents winTotal = 0;
  Cents stakeTotal = 0;
  Cents net = 0;  // winTotal - stakeTotal
};
CrapsBooking BookingOf(const CrapsTable& table);

// The sum of all current stakes (what the roll can cost at most).
Cents TotalStake(const CrapsTable& table);

// errormsg texts.
inline constexpr const char* kInvalidBetText = "Invalid bet on Craps table";
inline constexpr const char* kBadBetIndexText = "Couldn't convert Bet index from client";
inline constexpr const char* kBadBetAmountText = "Couldn't convert Bet from client";

// Checks the bet list in table.stake against the table rules and limits, and
// that its total stake is covered by balanceCents (the balance read at
// "ROLLDICE"). Returns 1 when acceptable, 0 when not (errormsg then
// kInvalidBetText). A negative stake is refused; 0 means no bet. While a point
// is on, the Passline must equal the last roll's and the Don't Pass may not
// exceed it.
int CheckCrapsBets(const CrapsTable& table, Cents balanceCents);

// "%f" of a result: an amount in cents ("14.750000") or a code ("-1.000000").
std::string FormatResult(Cents result);

// Record float (dollars) to cents, read as every saved amount is
// (ReadSavedMoney); false when not finite, negative (codes -1/-2/-3 allowed
// only with allowCodes) or not a whole number of cents.
bool CentsFromRecordFloat(float value, bool allowCodes, Cents* out);
float RecordFloatFromCents(Cents cents);

// Validates a table loaded from a record: comeOut/point agree, flags 0/1,
// come-point entries 0/1 on box numbers only, dice 0..6, stakes >= 0,
// results valid codes or positive, limits finite and >= 0.
bool ValidateTable(const CrapsTable& table);

}  // namespace craps
