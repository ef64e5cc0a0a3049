// Roulette's rules: the double-zero wheel's 38 results, the 154 bet spots
// with their odds, the spots each result wins, the "BETLIST" a spin carries
// and the "WINLIST" it is answered with. Pure functions and tables, no
// channel and no account.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace roulette {

// A bet spot id: 32 to 185 (the ids below 32 are buttons).
using BetSpot = int32_t;
constexpr BetSpot kFirstSpot = 32;
constexpr BetSpot kLastSpot = 185;
constexpr int kSpotSlots = 186;  // tables indexed by spot id
constexpr int kInsideRows = 12;
constexpr BetSpot kFirstColumn = 170;
constexpr BetSpot kFirstDozen = 173;
constexpr BetSpot kLow = 176;
constexpr BetSpot kEven = 177;
constexpr BetSpot kRed = 178;
constexpr BetSpot kBlack = 179;
constexpr BetSpot kOdd = 180;
constexpr BetSpot kHigh = 181;
constexpr BetSpot kZero = 182;
constexpr BetSpot kZeroDoubleZero = 183;
constexpr BetSpot kDoubleZero = 184;
constexpr BetSpot kFiveNumbers = 185;

// Results of the wheel: 0, 1 to 36, and 37 for 00.
constexpr int kResults = 38;
constexpr int32_t kDoubleZeroResult = 37;

// The spot of layout row r (numbers 3r+1 to 3r+3) and place k (0 to 11).
constexpr BetSpot InsideSpot(int r, int k) { return kFirstSpot + 12 * r + k; }

// Outside spots (170 to 181) are held to the outside limits, all others to
// the number limits.
constexpr bool IsOutsideSpot(BetSpot id) { return id >= kFirstColumn && id <= kHigh; }
constexpr bool IsBetSpot(BetSpot id) { return id >= kFirstSpot && id <= kLastSpot; }

// The red numbers of the layout.
inline constexpr bool kRedNumbers[37] = {
    false, true, false, true,  false, true,  false, true,  false, true,  false, false, true,
    false, true, false, true,  false, true,  true,  false, true,  false, true,  false, true,
    false, true, false, false, true,  false, true,  false, true,  false, true};
constexpr bool IsRed(int32_t number) { return number >= 1 && number <= 36 && kRedNumbers[number]; }

// Odds "to one" by spot id (0 for ids 0 to 31): a winning bet b returns
// (odds + 1) x b.
extern const std::array<int32_t, kSpotSlots> SpotOddsTable;

// For each result, the spots that win, ended by 0 (at most 17 spots).
constexpr int kWinningRowSize = 18;
extern const std::array<std::array<BetSpot, kWinningRowSize>, kResults> WinningSpotTable;

// The most a single spot may carry in a list, in whole dollars.
constexpr int64_t kMaxSpotAmount = 1000000000;

// Reads a "BETLIST": pairs "id,amount," of decimal integers, ended by "0,0"
// (a comma after it is allowed, nothing else). Refused, with nothing written,
// unless every id is a bet spot given once and every amount a whole number of
// dollars from 1 to kMaxSpotAmount. On success bets holds the amounts by spot
// (every other entry 0) and total their sum.
bool ParseBetList(const char* text, int32_t (&bets)[kSpotSlots], int64_t* total);

// Writes a "BETLIST": "id,amount," of every spot from 32 to 185 holding a
// bet, in id order, then "0,0". Entries not above 0 are left out.
std::string BuildBetList(const int32_t (&bets)[kSpotSlots]);

// A "WINLIST" as read: the result and the win (without the stake) by spot.
struct WinList {
  int32_t result = 0;
  int64_t wins[kSpotSlots] = {};
};
// Reads a "WINLIST": the result (0 to 37) with its comma, then pairs
// "id,win," of decimal integers until an id or a win of 0, which ends the
// text (with or without a comma after it; a 0 id may be followed by the
// closing pair's second 0). Refused, with nothing written, unless the result
// is one of the wheel's and every id a bet spot given once with a win of at
// most kMaxSpotAmount x 35.
bool ParseWinList(const char* text, WinList* out);

// What one result does to the bets on the table.
struct SpinOutcome {
  int32_t result = 0;
  int64_t returned = 0;  // dollars paid back on the winning spots, stakes included
  std::string winList;   // "WINLIST": the result, "id,win," of each winning bet, "0,0"
};
SpinOutcome SettleSpin(int32_t result, const int32_t (&bets)[kSpotSlots]);

// Draws a result with the C library generator.
int32_t DrawResult();

}  // namespace roulette
