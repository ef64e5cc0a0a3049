// The rules of Keno: the pay tables, the draw of one round, the hits and the
// text forms of a play ("BETLIST") and of a drawn round ("WINLIST").
#pragma once

#include <cstdint>
#include <string>

namespace keno {

constexpr int kKenoNumbers = 80;   // the board: 1 to 80
constexpr int kKenoDrawn = 20;     // numbers drawn per round
constexpr int kKenoMaxSpots = 10;  // numbers a player may mark
constexpr int kKenoMinSpots = 3;
constexpr int kKenoMaxRounds = 10;  // rounds one play may cover
constexpr int kKenoPayColumns = 6;  // misses that can still pay: 0 to 5

// Amount in dollars returned for one round, the stake included, of the $1,
// $5 and $10 bets: [bet][10 - spots][misses].
extern const int32_t KenoPayTable[3][kKenoMaxSpots][kKenoPayColumns];
// By spots: how many hit counts pay, counting down from all hit.
extern const int32_t KenoPayDepth[kKenoMaxSpots + 1];

// True for the bets and the round counts a play may take: 1, 5 or 10.
bool IsKenoBet(int32_t bet);
bool IsKenoRounds(int32_t rounds);

// Dollars returned for one round of spots numbers with hits of them drawn, on
// a bet of 1, 5 or 10; 0 for any other bet and for counts off the table.
int32_t KenoPayout(int32_t spots, int32_t hits, int32_t bet);

// Draws 20 distinct numbers of 1..80 in draw order: each place takes
// Random() % 80 + 1, drawn again while it repeats a number of this round.
void DrawKenoRound(int32_t (&drawn)[kKenoDrawn]);

// How many of the drawn numbers are among the player's.
int32_t CountHits(const int32_t (&numbers)[kKenoMaxSpots], const int32_t (&drawn)[kKenoDrawn]);

// The thirteen integers of a "BETLIST": spots, bet, rounds, ten numbers.
struct KenoBetList {
  int32_t spots = 0;
  int32_t bet = 0;
  int32_t rounds = 0;
  int32_t numbers[kKenoMaxSpots] = {};
};

// Reads "spots,bet,rounds,n1,...,n10": exactly thirteen decimal integers
// separated by single commas, nothing before, between or after. A number is
// an optional "-" and digits without a leading zero, within 32 bits. False
// (and *out unchanged) for any other text.
bool ParseKenoBetList(const char* text, KenoBetList* out);

// The count of non-zero numbers among the ten.
int32_t MarkedCount(const int32_t (&numbers)[kKenoMaxSpots]);
// True when every non-zero number is in 1..80 and none repeats.
bool MarkedNumbersValid(const int32_t (&numbers)[kKenoMaxSpots]);

// The "BETLIST" value of a play: its thirteen integers.
std::string FormatBetList(const KenoBetList& list);

// The "WINLIST" value of a round: the drawn numbers, the hits and the pay.
std::string FormatWinList(const int32_t (&drawn)[kKenoDrawn], int32_t hits, int32_t pay);

// The twenty-two integers of a "WINLIST", as read (not yet checked).
struct KenoWinList {
  int32_t drawn[kKenoDrawn] = {};
  int32_t hits = 0;
  int32_t pay = 0;
};
// Reads "n1,...,n20,hits,pay" by the rules of ParseKenoBetList. False (and
// *out unchanged) for any other text.
bool ParseKenoWinList(const char* text, KenoWinList* out);
// True when the 20 numbers are distinct values of 1..80.
bool DrawnNumbersValid(const int32_t (&drawn)[kKenoDrawn]);

}  // namespace keno
