// The Baccarat client: the record of what the player sees and has asked for,
// and the protocol step that talks to the Baccarat game server on the client
// channel, opens the betting on Player, Banker and Tie, sends the three
// stakes and shows the server's cards, totals and payout through the
// table's view (baccarat_view.h) one frame at a time.
#pragma once

#include <cstdint>
#include <string>

#include "games/baccarat/baccarat_layout.h"
#include "games/baccarat/baccarat_rules.h"
#include "shell/account/money.h"
#include "shell/kits/chip_values.h"
#include "shell/kits/client_kit.h"
#include "shell/card_table/card_table_form.h"

class CComm;

namespace baccarat {

using baccarat_layout::BaccaratButton;
using enum card_table::CardTableButton;
using enum baccarat_layout::BaccaratButton;

// The chips: choice 0 to 4, or none.
using chips::kChipCount;
inline constexpr int kNoChip = 6;
using chips::kChipValues;

// Where the six cards sit in cardsShown (the message order is P1, P2, B1,
// B2, P3, B3; cardsShown keeps each side's cards together).
// clang-format off
enum ShownCard : int { kShownP1 = 0, kShownP2 = 1, kShownP3 = 2, kShownB1 = 3, kShownB2 = 4, kShownB3 = 5 };
// clang-format on

struct BaccaratClientState {
  // Protocol states.
  enum StateId : int32_t {
    // clang-format off
    kBeginInit = 0, kSendInit = 1, kWaitInit = 2, kBeginPlay = 3, kSendBegin = 4,
    kWaitBegin = 5, kOpenBetting = 6, kBetting = 7, kBeginDeal = 8, kSendDeal = 9,
    kWaitDeal = 10, kDealFirstCards = 11, kShowTwoCardTotals = 12, kDealThirdCards = 13,
    kShowResult = 14, kPrompt = 15, kWaitContinue = 16, kSettleChips = 17,
    kCollectCards = 18, kSayTotals = 19, kBeginQuit = 20, kBeginEnd = 21, kSendEnd = 22,
    kWaitEnd = 23, kSendQuit = 24, kWaitQuit = 25, kBeginExit = 26, kSendExit = 27,
    kWaitExit = 28, kFailWrite = 29, kFailBox = 30, kExitWrite = 31, kExitActivate = 32,
    kFailActivate = 33,
    // clang-format on
  };
  static constexpr client_kit::EndStates kEnds = {kExitWrite, kExitActivate, kFailWrite, kFailBox,
                                                  kFailActivate};

  // From "CARDS": 0 player paid, 1 banker paid, 2 tie paid, 3 nothing paid
  // or the stakes returned; the settlement sets 3 once a paid pile has gone.
  int32_t resultKind = 3;
  int32_t winner = 0;          // 0 player, 1 banker, 2 tie
  int32_t programPress = 0;    // 1 while the client presses the chosen chip itself
  int32_t cardsShown[6] = {};  // P1, P2, P3, B1, B2, B3 (ShownCard); 100 = not drawn
  int32_t points[6] = {};      // message order: P1, P2, B1, B2, P3, B3
  int32_t state = kBeginInit;
  double playerBet = 0, bankerBet = 0, tieBet = 0;
  double lastPlayerBet = 0, lastBankerBet = 0, lastTieBet = 0;  // of the last dealt round
  int32_t dealRequest = 0;
  int32_t exitRequest = 0;  // stays set through ClearRequests
  double money = 0;         // the balance as last received
  double totalBets = 0;     // the three stakes together
  double minBet = 0, maxBet = 0, maxTable = 0;
  double win = 0;                // from "CARDS": credited, stakes included
  int32_t chipChoice = kNoChip;  // 0-4, or kNoChip
  int32_t chipValue = 0;         // its value; a right press takes the same away
  char resultText[card_table::kResultTextBytes] = "";  // always empty here
  std::string statusString;                            // built by SetStatusWithResult
  const char* errorText = "No error";
  char text[160] = "";       // the server's errormsg of a failure
  int32_t bettingShown = 0;  // the first frame of the betting has run
  int32_t pauseFrames = 0;   // the totals' pause without voice call-outs
};

// A fresh record (state 0, money 0, no chip, "No error", empty texts), made
// current for the card-table kit, with the chip jitter refilled. Null when it
// cannot be made.
BaccaratClientState* NewBaccaratClientState();
void DeleteClientState(void* record);
// The frame's entry points.
void* CreateBaccaratClient();
// One step per frame: 0 while running, -1 after the orderly end, -2 after a
// fatal error. `record` is a BaccaratClientState.
int BaccaratClientProtocol(void* record, CComm* channel, int user);

// 'D' Deal, 'E' leave.
void RequestAction(BaccaratClientState* s, char letter);
// Clears the Deal request (the leave request stays).
void ClearRequests(BaccaratClientState* s);

// ---- Bets (the window's bet entry uses them too) ---------------------------

// Every stake that is not 0 within minBet..maxBet, at least one stake, and
// the three together at most maxTable.
bool BetsValid(const BaccaratClientState* s);
// Erases the chip marker, steps the chosen chip down to one the free balance
// (money less the stakes) covers, or to none, and draws the marker of the
// chosen chip.
void SelectAffordableChip(BaccaratClientState* s);
// Chooses chip 0-4 (its value with it), or none for any other number.
void ChooseChip(BaccaratClientState* s, int chip);
// A press the client makes itself so that it is in the log a restore
// replays: the button is enabled for the press and not drawn lit, and keeps
// its enabled flag afterwards.
void PressForLog(BaccaratClientState* s, int id);
// Buttons 4-14 disabled, then Exit and the three areas enabled.
void EnableAreaButtons();

// What the round paid on top of the stakes that came back: the win less the
// stake of the paid area; on a paid tie less the player and banker stakes
// too, which a tie pushes. 0 when nothing was paid.
Cents RoundWinnings(const BaccaratClientState* s);

// The kit's binding: Baccarat's values and its record's roles.
card_table::CardTableRoles BaccaratRoles(void* record);
extern const card_table::CardTableGame baccaratCardTable;

// The current record (set by NewBaccaratClientState, cleared with it).
extern BaccaratClientState* baccaratClient;
// Protocol steps that changed the state since "BEGINPLAY".
extern int32_t clientStepCounter;
// Set by a click (or the New game button) to end the end-of-round prompt.
extern int32_t continueRequested;

// The totals' pause without voice call-outs: longer after the first round.
inline constexpr int32_t kFirstTotalsPause = 40;
inline constexpr int32_t kTotalsPause = 50;

// ---- Message pieces, exposed for tests --------------------------------------

// "CARDS" as read: the six codes and points in message order, the result
// kind, the win and the winner.
struct DealtCards {
  int32_t cards[6] = {};
  int32_t points[6] = {};
  int32_t resultKind = 0;
  Cents win = 0;
  int32_t winner = 0;
};
// Reads the fifteen values of "CARDS" and checks them whole against the
// rules: codes 0..51 (100 only for a third card the rules do not draw),
// points 0..9 and those of the codes, no card twice, the winner of the
// totals, a result kind of 3 or the winner's, a win of whole cents. With the
// stakes the round was dealt for, also the result kind and the win the rules
// give for them. False (nothing written) on anything else.
bool ReadDealtCards(const char* text, const BaccaratStakes* stakes, DealtCards* out);

}  // namespace baccarat
