// The Roulette client: the record of the player's chips, wins, limits and
// money, and the protocol step that talks to the Roulette game server on the
// client channel: the balance and limits, a game opened with "BEGINPLAY",
// all chips of a spin sent in one "SPIN", the wheel and ball run, the lost
// chips cleared, the wins paid and the game closed with "ENDPLAY". Drawing
// and animations go through the view (roulette_view.h).
#pragma once

#include <cstdint>

#include "games/roulette/roulette_layout.h"
#include "games/roulette/roulette_rules.h"
#include "games/roulette/roulette_view.h"
#include "shell/account/money.h"
#include "shell/kits/client_kit.h"

class CComm;

namespace roulette {

using roulette_layout::RouletteButton;
using enum roulette_layout::RouletteButton;

inline constexpr int kClientTextSize = 160;

struct RouletteClientState {
  // Protocol states.
  enum StateId : int32_t {
    // clang-format off
    kBeginInit = 0, kSendInit = 1, kWaitInit = 2, kBeginPlay = 3, kSendBegin = 4,
    kWaitBegin = 5, kOpenTable = 6, kBetting = 7, kBeginSpin = 8, kTurnWheel = 9,
    kSendSpin = 10, kWaitSpin = 11, kStartCloseUp = 12, kBallRun = 13, kRedrawStraight = 14,
    kRemoveLost = 15, kAddHistory = 16, kClearForNext = 17, kPause = 18, kPayWins = 19,
    kCallResult = 20, kShowResults = 21, kWaitResults = 22, kSendEnd = 23, kBeginEnd = 24,
    kBeginQuit = 25, kWaitEnd = 26, kSendQuit = 27, kWaitQuit = 28, kBeginExit = 29,
    kSendExit = 30, kWaitExit = 31, kFailWrite = 32, kFailBox = 33, kExitWrite = 34,
    kExitActivate = 35, kFailActivate = 36,
    // clang-format on
  };
  static constexpr client_kit::EndStates kEnds = {kExitWrite, kExitActivate, kFailWrite, kFailBox,
                                                  kFailActivate};

  int32_t state = kBeginInit;
  int32_t quitRequest = 0;            // set by WM_CLOSE
  int32_t bets[kSpotSlots] = {};      // dollars by spot id; the entries below 32 stay 0
  int32_t lastBets[kSpotSlots] = {};  // the bets of the last "SPIN"
  double total = 0;                   // the sum of the bets on the table
  double lastTotal = 0;               // the total of the last "SPIN"
  int64_t wins[kSpotSlots] = {};      // by spot, the win without the stake of the last "WINLIST"
  int32_t spinRequest = 0;            // RequestAction 'S'
  int32_t spinning = 0;               // 1 from the spin request until the wheel stops
  double tableMin = 0, tableMax = 0, numberMin = 0, numberMax = 0, outsideMin = 0, outsideMax = 0;
  double money = 0;  // the server's balance less the chips on the table
  const char* errorText = "No error";
  char text[kClientTextSize] = "";  // the server's errormsg of a failure
};

// The client's table beside the record.
struct RouletteTable {
  int32_t result = 0;                  // of the last spin, 0 to 37 (37 = 00)
  int32_t anyWin = 0;                  // the last "WINLIST" paid a spot
  int32_t tableLocked = 1;             // 1: no chips may be placed or taken
  int32_t repeatBetRequest = 0;        // Space: the next game starts with the last bets
  int32_t anyKeyPressed = 0;           // ends the results view
  int32_t selectedChip = 0;            // 0 to 4 for $1 to $500
  int32_t chipValue = 1;               // its dollars
  int32_t history[kHistorySize] = {};  // the last numbers, newest first
  int32_t removeIndex = kFirstSpot;    // RemoveLostPiles' next spot
  int32_t waitCounter = 0;             // WaitSixtyFrames' calls
};
extern RouletteTable rouletteTable;

// A fresh record (state 0, no money, "No error"), made current, with the
// table reset (locked, an empty history, the $1 chip). Null when it cannot
// be made.
RouletteClientState* NewRouletteClientState();
void DeleteClientState(void* record);
// The frame's entry points.
void* CreateRouletteClient();
// One step per frame: 0 while running, -1 after the orderly end, -2 after a
// fatal error. `record` is a RouletteClientState.
int RouletteClientProtocol(void* record, CComm* channel, int user);

// The current record (set by NewRouletteClientState, cleared with it).
extern RouletteClientState* rouletteClient;

// 'S' asks for the spin: taken (1) only with chips on the table, since the
// server refuses a spin of nothing; 0 when not taken.
int RequestAction(RouletteClientState* s, char letter);
void ClearRequests(RouletteClientState* s);

// ---- Text fields ------------------------------------------------------------

// The money, with the chip buttons it covers enabled and the others disabled.
void ShowBalance(const RouletteClientState& s);
void ShowTotalBet(const RouletteClientState& s);
void ShowPlayerWin(int64_t dollars);
// "0 ZERO", "1 RED ODD" ... "36 RED EVEN", "00 DOUBLE ZERO"; "" for no result.
const char* ResultName(int32_t result);
// The spoken result: the number's file, then the colour and odd or even
// (none for 0 and 00). The number of files.
int AnnouncementFiles(int32_t result, const char* (&files)[3]);
// Plays them one after the other, each to its end, with sound effects on.
void AnnounceNumber(int32_t result);

// ---- Chip piles ---------------------------------------------------------------

// Repaints the spot's column for a pile of at least `leastHeight` chips.
void DrawSpotPile(const RouletteClientState& s, BetSpot spot, int leastHeight);
// The same over the wider column round the spot.
void RedrawPilesAround(const RouletteClientState& s, BetSpot spot, int leastHeight);
// Puts the table back under the spot's pile; its shown height.
int ErasePile(const RouletteClientState& s, BetSpot spot);
// A chip of `dollars` onto the spot, off the money (the limits are the
// input's to check); false for no spot or an amount the money lacks.
bool PlaceChip(RouletteClientState* s, BetSpot spot, int32_t dollars);
// A chip of `dollars` off the spot, or the whole bet when it is smaller,
// back to the money. The pile is erased at its old height before it is
// drawn again, so the chips taken leave the table. False when the spot
// holds nothing.
bool RemoveChip(RouletteClientState* s, BetSpot spot, int32_t dollars);
// The bets of the last spin placed again, when the money (with the chips on
// the table returned first) covers them and there were any.
bool RepeatLastBets(RouletteClientState* s);
// One lost pile off the table per call (0); 1 when none is left.
int RemoveLostPiles(RouletteClientState* s);
// The wins onto the money and the payout pile; the sum of the wins.
int64_t PayWins(RouletteClientState* s);
// The result at the head of the last numbers (the oldest drops out).
void AddToHistory(int32_t result);
// 0 for 61 calls, 1 on the next, then it starts again.
int WaitSixtyFrames();

// ---- Message pieces, exposed for tests --------------------------------------

// A "WINLIST" for the bets sent: read whole, and true only when it pays
// exactly what the result wins on those bets (every winning spot, each its
// bet times its odds, and nothing else).
bool ReadWinList(const char* text, const int32_t (&bets)[kSpotSlots], WinList* out);

}  // namespace roulette
