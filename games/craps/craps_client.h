// The Craps client: its record (stakes, results, dice, point, limits, money)
// and the protocol step that talks to the Craps game server on the client
// channel and drives the show of each roll.
#pragma once

#include <cstdint>
#include <string>

#include "shell/kits/client_kit.h"

class CComm;

namespace craps {

inline constexpr int kClientBetSlots = 70;  // room for the 67 bets (0..66)
inline constexpr int kNoChip = 6;           // chipIndex when no chip is selected
inline constexpr int kClientTextSize = 160;

// The client record. Field order is that of the saved client-state image
// (".\crdata.dat"), which is written field by field, never dumped.
struct CrapsClientState {
  // Protocol states (kept in the client-state file: keep the numbers).
  enum StateId : int32_t {
    // clang-format off
    kBeginInit = 0, kSendInit = 1, kWaitInit = 2, kBeginPlay = 3, kSendBegin = 4,
    kWaitBegin = 5, kOpenBetting = 6, kBetting = 7, kBeginRoll = 8, kSendRoll = 9,
    kWaitBetAnswer = 10, kPuck = 11, kSettle = 12, kWaitResult = 14, kCallRoll = 15,
    kComeMove = 16, kShowDice = 17, kDontComeMove = 18, kBook = 19, kThrowA = 20,
    kThrowB = 21, kClearRequests = 22, kPayWinners = 23, kThrowC = 24, kAnnounce = 25,
    kStick = 26, kTakeLosers = 27, kReturnBets = 28, kSendResult = 29, kBeginResult = 30,
    kCollectBets = 31, kBeginQuit = 32, kBeginEnd = 33, kSendEnd = 34, kWaitEnd = 35,
    kSendQuit = 36, kWaitQuit = 37, kBeginExit = 38, kSendExit = 39, kWaitExit = 40,
    kFailWrite = 41, kFailBox = 42, kExitWrite = 43, kExitActivate = 44, kFailActivate = 45,
    // clang-format on
  };
  static constexpr client_kit::EndStates kEnds = {kExitWrite, kExitActivate, kFailWrite, kFailBox,
                                                  kFailActivate};

  int32_t zero;                          // stays 0
  int32_t state;                         // a StateId
  int32_t quitFlag;                      // 1: the player agreed to lose the bets on the table
  float stake[kClientBetSlots];          // dollars by bet index
  float result[kClientBetSlots];         // results of the last roll as received
  float previousStake[kClientBetSlots];  // stakes when the last result arrived
  int32_t erasedHeight;                  // height of the stack EraseChipStack erased last
  int32_t die1, die2, previousDie1, previousDie2;
  int32_t chipIndex;  // 0..4 for $1..$500, kNoChip when none
  int32_t reserved1;
  double unused1, unused2;
  double money;         // balance as reported by the server, moved by the settlement
  double moneyAtBegin;  // the balance at the last "BEGINPLAY"
  double minBet, maxBet, maxTable, maxOdds, minBetProp;
  double anyCraps, threeOrElevenCraps, twoOrTwelveCraps, fourOrTenCraps, sixOrEightCraps;
  float winTotal;   // sum paid back by the last roll
  float lossTotal;  // sum of the stakes the last roll lost
  float totalBet;   // sum of the stakes on the table
  int32_t comeOut, comeOutBeforeRoll, point, pointBeforeRoll;
  int32_t comePoint[12];      // numbers 1..11 used (index = number; 0 unused)
  int32_t dontComePoint[12];  // numbers 0..11 (only 4,5,6,8,9,10 are used)
  int32_t reserved2;
  int32_t comeMoveAmount, comeMoveSpot, dontComeMoveAmount, dontComeMoveSpot;
  int32_t reserved3;
  int32_t chipValue, negChipValue;  // dollars of a left press / a right press
  int32_t reserved4;
  int32_t workingBuy, workingPlace, workingComeOdds, workingHardways;
  int32_t puckPhase, puckPoint;
  int32_t rollRequest, quitRequest;
  const char* errorText;       // "No error" at first
  char text[kClientTextSize];  // empty
  char* heapText;              // heap copy of an empty text, freed with the record
  int32_t reserved5;
};

// A zeroed record with state 0, money 0, no chip, errorText "No error" and
// the empty texts; refills the chip offsets and makes the record current.
// Null when it cannot be made.
CrapsClientState* NewCrapsClientState();
void DeleteClientState(void* record);

// The record the frame's descriptor makes (CreateClient, craps_main.cpp).
void* CreateCrapsClient();
// One protocol step, run each frame by CrapsClientFrameStep: 0 while running,
// -1 after the orderly end, -2 after a fatal error. `record` is a
// CrapsClientState.
int CrapsClientProtocol(void* record, CComm* channel, int user);

void ClearRequests(CrapsClientState* s);
// 'R' sets rollRequest, 'E' sets quitRequest.
void RequestAction(CrapsClientState* s, char letter);

// The current client record (set by NewCrapsClientState, cleared by
// DeleteClientState) for the window procedure and the view.
extern CrapsClientState* crapsClient;

// Program-wide values shared with the window procedure and the view.
extern int32_t clientStepCounter;   // protocol steps that changed `state`
extern int32_t bettingOpen;         // 1 from "BEGINPLAY" until the roll or quit request
extern int32_t scrollerRestart;     // set on Home release; betting restarts the welcome text
extern int32_t failedMinimumIndex;  // bet that failed CheckMinimumBets last

// The client-state file (".\crdata.dat", craps_client_state_file.cpp); 1
// done, 0 not. A load that fails leaves the record as it was.
int SaveClientState(CrapsClientState* s);
int LoadClientState(CrapsClientState* s);

// Whether a restore replays a round now.
int RestoreReplaying();
// The betting-open flag as the shell's balance display asks for it.
int IsBettingOpen();

// ---- Message pieces, exposed for tests --------------------------------------

// The "BET" value of the record's stakes with the options file's working
// flags; false when a stake cannot be written as an amount.
bool BuildBetList(const CrapsClientState& s, std::string* out);

// A "BETDATA" "RESULT" value, read and checked whole.
struct BetData {
  float result[kClientBetSlots];
  int32_t die1, die2, point, comeOut;
  int32_t comePoint[6];      // 4, 5, 6, 8, 9, 10
  int32_t dontComePoint[6];  // 4, 5, 6, 8, 9, 10
};
// nullptr when the value is sound, else the failure text of the client.
const char* ParseBetData(const char* text, BetData* out);

// The voice samples of the announcement before the throw and of the call
// of the roll, in order; *lastNotWaited is set when the last one (the 12)
// is started without waiting for its end.
int AnnouncementSamples(const CrapsClientState& s, const char* (&out)[2]);
int RollCallSamples(const CrapsClientState& s, const char* (&out)[4], bool* lastNotWaited);

}  // namespace craps
