// The slot machine's rules: one reel strip of 22 stops for all three reels,
// the pay table by win code and coins bet, and the bet a spin may be played
// with. Pure functions and tables, no channel and no account.
#pragma once

#include <cstdint>

#include "shell/account/money.h"

namespace slot {

constexpr int kReels = 3;
constexpr int kStops = 22;
constexpr int kMaxCoins = 3;
constexpr int kTopSymbol = 6;

// The symbol at each stop, stop 0 first: 0 is a blank, 1 to 6 the pictures.
inline constexpr int32_t ReelStrip[kStops] = {4, 0, 1, 0, 2, 0, 6, 0, 3, 0, 2,
                                              0, 1, 0, 4, 0, 3, 0, 5, 0, 2, 0};

// Win codes: the pay row a spin lit.
enum WinCode : int32_t {
  kNoWin = 0,
  kThreeSixes = 1,
  kThreeFives = 2,
  kThreeFours = 3,
  kThreeThrees = 4,
  kThreeTwos = 5,
  kThreeOnes = 6,
  kMixedTwoToFour = 7,
  kTwoOnes = 8,
  kOneOne = 9,
};
constexpr int kWinCodes = 10;

// Coins returned (the stake included) by win code and whole coins bet (1..3).
inline constexpr int32_t SlotPayTable[kWinCodes][kMaxCoins] = {
    {0, 0, 0},           // no win
    {1000, 2000, 5000},  // three 6
    {250, 500, 750},     // three 5
    {50, 100, 150},      // three 4
    {25, 50, 75},        // three 3
    {10, 20, 30},        // three 2
    {10, 20, 30},        // three 1
    {4, 8, 12},          // 2, 3 and 4 mixed
    {4, 8, 12},          // exactly two 1s
    {2, 4, 6},           // exactly one 1
};

// The pay row of three symbols, in any reel order: the triples first, then
// the mix of 2, 3 and 4, then the count of 1s.
int32_t SlotWinCode(int32_t a, int32_t b, int32_t c);

// The table entry for a code 0..9 and 1..3 whole coins; 0 for anything else.
int32_t SlotPayCoins(int32_t code, int32_t wholeCoins);

// One spin's outcome.
struct SlotSpin {
  int32_t stops[kReels] = {};
  int32_t code = kNoWin;
  int32_t winCoins = 0;  // returned, stake included
};

// The outcome of three stops (each 0..21) for whole coins 1..3.
SlotSpin SpinAt(int32_t s1, int32_t s2, int32_t s3, int32_t wholeCoins);

// Draws the three stops, reel 1 first, with the C library generator.
SlotSpin SpinReels(int32_t wholeCoins);

// A bet as the server books it. Coins may hold a fraction ("1.5"); they are
// kept in millionths so that the stake stays exact.
struct SlotBet {
  int64_t microCoins = 0;
  int32_t wholeCoins = 0;  // the pay-table column
  Cents coinValue = 0;
  Cents stake = 0;  // coins x coin value
};
constexpr int64_t kMicroPerCoin = 1000000;

// What reading a "BET" gave.
enum class SlotBetError { kNone, kNotNumbers, kOutOfBounds };

// "BET" = "%lf,%lf": the coins, then the coin value in dollars. kNotNumbers
// unless the whole text is exactly two numbers around one comma. kOutOfBounds
// unless both are finite, 1 <= coins <= 3, 0.25 <= value <= 5, the value is
// a whole number of cents and coins x value is too.
SlotBetError ParseSlotBet(const char* text, SlotBet* bet);

// The net of a spin in cents: what the win returns less the stake.
Cents SpinNet(const SlotBet& bet, int32_t winCoins);

}  // namespace slot
