// The Keno client: the record of what the player has marked, bet and been
// dealt, and the protocol step that talks to the Keno game server on the
// client channel: the balance, one "SHOOT" for one, five or ten rounds, the
// show of every round (keno_view.h), the end of the game and the exit.
#pragma once

#include <cstdint>

#include "games/keno/keno_layout.h"
#include "games/keno/keno_rules.h"
#include "shell/kits/client_kit.h"
#include "shell/card_table/card_table_form.h"

class CComm;

namespace keno {

using keno_layout::KenoButton;
using enum keno_layout::KenoButton;

// The fatal box's text is composed within this many characters (its NUL
// included): a longer server text is cut.
inline constexpr int kFatalTextSize = 160;

struct KenoClientState {
  // Protocol states.
  enum StateId : int32_t {
    // clang-format off
    kBeginInit = 0, kSendInit = 1, kWaitInit = 2, kBeginPlay = 3, kSendBegin = 4,
    kWaitBegin = 5, kOpenBoard = 6, kMarking = 7, kBeginShoot = 8, kSendShoot = 9,
    kWaitShoot = 10, kReadRounds = 11, kStartRows = 12, kStartDraw = 13, kShowRow = 14,
    kFlashRow = 15, kDraw = 16, kShowResult = 17, kSettle = 18, kOpenResults = 19,
    kResults = 20, kCloseGame = 21, kBeginEnd = 22, kSendEnd = 23, kWaitEnd = 24,
    kBeginQuit = 25, kSendQuit = 26, kWaitQuit = 27, kBeginExit = 28, kSendExit = 29,
    kWaitExit = 30, kExitWrite = 31, kExitActivate = 32, kFailWrite = 33, kFailBox = 34,
    kFailActivate = 35,
    // clang-format on
  };
  static constexpr client_kit::EndStates kEnds = {kExitWrite, kExitActivate, kFailWrite, kFailBox,
                                                  kFailActivate};

  int32_t state = kBeginInit;
  int32_t quitRequest = 0;  // the player asked to leave; stays through ClearRequests
  // Number n at index n for every number sent with the last "SHOOT", else 0.
  int32_t sentSnapshot[kKenoNumbers + 1] = {};
  int32_t spots = 0;  // numbers marked, 0 to 10
  // The numbers drawn in each round of the last play, in draw order.
  int32_t drawn[kKenoMaxRounds][kKenoDrawn] = {};
  int32_t currentRow = 0;  // the round being shown: its row of drawn
  // Number n at index n while n is marked, else 0 (index 0 stays 0).
  int32_t marked[kKenoNumbers + 1] = {};
  int32_t currentHits = 0;  // hits of the round being shown
  int32_t hits[kKenoMaxRounds] = {};
  int32_t bet = 0;      // dollars per round: 0 (none), 1, 5 or 10
  int32_t lastBet = 0;  // the bet of the last play
  int32_t newGameRequest = 0;
  int32_t playRequest = 0;
  int32_t lastSpots = 0;
  // The amount returned in the round being shown; after a multi-round play
  // the sum of all rounds.
  int32_t currentWin = 0;
  int32_t win[kKenoMaxRounds] = {};  // returned by each round, stake included
  int32_t roundIndex = 0;            // next round to show in a multi-round play
  int32_t rounds = 0;                // 1, 5 or 10 once a play is pressed
  int32_t multiRound = 0;            // 1 for five or ten rounds
  double money = 0;                  // the balance as the client shows it
  const char* errorText = "No error";
  char text[kFatalTextSize] = "";  // the server's errormsg of a failure, cut to fit the box
};

// A fresh record (state 0, money 0, "No error"), made current; sets
// boardLocked, playButtonsOff and creditOk. Null when it cannot be made.
KenoClientState* NewKenoClientState();
void DeleteClientState(void* record);
// The frame's entry points.
void* CreateKenoClient();
// One step per frame: 0 while running, -1 after the orderly end, -2 after a
// fatal error. `record` is a KenoClientState.
int KenoClientProtocol(void* record, CComm* channel, int user);

// Clears the Play and New Game requests.
void ClearRequests(KenoClientState* s);
// 'N' the New Game request, 'S' the Play request; any other letter nothing.
void RequestAction(KenoClientState* s, char letter);

// Appends to out, in draw order, every drawn number that is among the count
// numbers, at most ten; returns how many it appended.
int CollectHits(const int32_t (&row)[kKenoDrawn], const int32_t* numbers, int count, int32_t* out);

// The checks of a Play press: 0 playable, 2 a bet above $10, 3 fewer than 3
// numbers, 4 more than 10.
enum : int { kPlayOk = 0, kBetAboveMaximum = 2, kTooFewNumbers = 3, kTooManyNumbers = 4 };
int CheckPlay(const KenoClientState& s);
// A Play press for 1, 5 or 10 rounds: CheckPlay's code when it refuses; -1
// when the bet is none of 1, 5, 10, the rounds none of 1, 5, 10 or the
// balance does not cover bet x rounds. Else 0: the stakes are taken off the
// shown balance, the rounds set and the Play request made.
int PlayRounds(KenoClientState* s, int32_t rounds);
// The bet a press of a bet button selects with this balance: a bet the
// balance cannot cover falls to the next smaller one, and to none below $1.
int32_t BetOfButton(int button, double money);
// Marks the last play's numbers and bet again through the input handler
// (nothing when there was no play): Space, and the start of the next game
// after it.
void ReplayLastNumbers(KenoClientState* s);

// Keno reads its options file with the card-table kit's reader: its first
// u16 is the New Game button option, the second is read by nothing. It has
// a dialog of its own.
inline constexpr card_table::CardTableForm kKenoTable{
    .gameTitle = "Keno",
    .optionsFile = keno_layout::kOptionsFile,
    .voiceOffset = -1,
    .newGameOffset = 0,
    .musicFile = keno_layout::kMusic,
};
inline constexpr card_table::CardTableGame kKenoCardTable{kKenoTable, nullptr};

// The current record (set by NewKenoClientState, cleared with it).
extern KenoClientState* kenoClient;
// Flags and lists of the client beside the record.
extern int32_t boardLocked;     // the numbers cannot be marked
extern int32_t playButtonsOff;  // the Play buttons are off for want of numbers or a bet
extern int32_t creditOk;        // the balance covered $1 when last looked at
extern int32_t replayRequest;   // Space: mark the last numbers again
extern int32_t anyKeyPressed;   // a key or a click since the results were shown
extern int32_t sparkleOn;       // the hit numbers sparkle
// The numbers of the last "SHOOT", ascending, 0 for empty slots.
extern int32_t lastNumbers[kKenoMaxSpots];
// The hit numbers of the round shown last, -1 after the last (and in every
// slot when there is none).
extern int32_t hitList[kKenoMaxSpots + 1];
// Protocol steps that changed the state since "BEGINPLAY".
extern int32_t clientStepCounter;

// ---- Message pieces, exposed for tests --------------------------------------

// The "BETLIST" of the record's play: lastNumbers and the sent snapshot are
// filled with the marked numbers in ascending order.
std::string BuildBetList(KenoClientState* s);
// A "WINLIST" of the play just sent: 20 distinct numbers of 1..80, hits that
// are the count of the sent numbers among them, and the pay table's amount
// for those hits. False (*out unchanged) for anything else.
bool ReadRound(const char* text, const KenoClientState& s, KenoWinList* out);

}  // namespace keno
