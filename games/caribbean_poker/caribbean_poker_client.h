// The Caribbean Poker client: the record of what the player sees and has
// asked for, and the protocol step that talks to the Caribbean Poker game
// server on the client channel: the ante, the deal, the fold or the call,
// the showdown's call-out and the values the settlement shows, with the
// table's animations (caribbean_poker_view.h) run one frame at a time.
#pragma once

#include <cstdint>
#include <string>

#include "games/caribbean_poker/caribbean_poker_layout.h"
#include "games/caribbean_poker/caribbean_poker_eval.h"
#include "shell/account/money.h"
#include "shell/kits/client_kit.h"
#include "shell/card_table/card_table_form.h"

class CComm;

namespace caribbean_poker {

using caribbean_poker_layout::CaribbeanButton;
using enum card_table::CardTableButton;
using enum caribbean_poker_layout::CaribbeanButton;

// The cards of the two answers: "FIRSTCARDS" the player's five and the
// dealer's up card, "SECONDCARDS" the dealer's other four.
inline constexpr int kFirstCardCount = 6;
inline constexpr int kSecondCardCount = 4;

// The round's result as the client keeps it: the server's four, and the fold.
enum ClientResult : int32_t {
  kResultPlayerWins = 0,
  kResultDealerWins = 1,
  kResultDealerNotQualified = 2,
  kResultPush = 3,
  kResultFolded = 4,
};

struct CaribbeanClientState {
  // Protocol states.
  enum StateId : int32_t {
    // clang-format off
    kBeginInit = 0, kSendInit = 1, kWaitInit = 2, kBeginPlay = 3, kSendBegin = 4,
    kWaitBegin = 5, kOpenBetting = 6, kBetting = 7, kBeginDeal = 8, kSendDeal = 9,
    kWaitDeal = 10, kOfferChoice = 11, kChoose = 12, kBeginFold = 13, kSendFold = 14,
    kWaitFold = 15, kBeginCall = 16, kSendCall = 17, kWaitCall = 18, kAnteTooHigh = 19,
    kDealCards = 20, kShowResult = 21, kWaitContinue = 22, kTurnDealerCards = 23,
    kCollectCards = 24, kShowHands = 25, kCallOutResult = 26, kSettleChips = 27,
    kBeginQuit = 28, kBeginEnd = 29, kSendEnd = 30, kWaitEnd = 31, kSendQuit = 32,
    kWaitQuit = 33, kBeginExit = 34, kSendExit = 35, kWaitExit = 36, kFailWrite = 37,
    kFailBox = 38, kExitWrite = 39, kExitActivate = 40, kFailActivate = 41,
    // clang-format on
  };
  static constexpr client_kit::EndStates kEnds = {kExitWrite, kExitActivate, kFailWrite, kFailBox,
                                                  kFailActivate};

  int32_t firstCards[kFirstCardCount] = {};    // "FIRSTCARDS" as dealt
  int32_t secondCards[kSecondCardCount] = {};  // "SECONDCARDS"
  int32_t result = kResultPlayerWins;          // ClientResult
  int32_t playerOrder[kHandSize] = {};         // the player's cards in display order
  int32_t dealerOrder[kHandSize] = {};
  int32_t playerHand[kHandSize] = {};  // firstCards 1-5
  int32_t dealerHand[kHandSize] = {};  // firstCards 6, then secondCards 1-4
  PokerHandFlags playerFlags{};        // of playerOrder
  PokerHandFlags dealerFlags{};        // of dealerOrder
  int32_t state = kBeginInit;
  double ante = 0;     // the ante being laid; 0 outside the betting
  double lastBet = 0;  // what the re-ante lays
  // Deal, Surrender, Bet (ClearRequests clears them) and Exit (it stays).
  int32_t dealRequest = 0, surrenderRequest = 0, betRequest = 0, exitRequest = 0;
  double money = 0;  // the balance as the client sees it
  const char* errorText = "No error";
  char text[160] = "";  // the server's errormsg of a failure
  double minBet = 0, maxBet = 0;
  char resultText[card_table::kResultTextBytes] = "";  // always empty in this game
  std::string statusString;  // the last status text with the result appended
};

// A fresh record (state 0, money 0, "No error", empty texts), made current
// for the card-table kit, with the chip jitter refilled. Null when it
// cannot be made.
CaribbeanClientState* NewCaribbeanClientState();
void DeleteClientState(void* record);
// The frame's entry points.
void* CreateCaribbeanClient();
// One step per frame: 0 while running, -1 after the orderly end, -2 after a
// fatal error. `record` is a CaribbeanClientState.
int CaribbeanClientProtocol(void* record, CComm* channel, int user);

// 'B' Bet (the call), 'D' Deal, 'E' Exit, 'S' Surrender (the fold).
void RequestAction(CaribbeanClientState* s, char letter);
// Clears the Deal, Surrender and Bet requests.
void ClearRequests(CaribbeanClientState* s);
// Logs the last bet as the pseudo press 10001 (step 10000 plus the last bet,
// cut to a whole number), so that a restore gives it back.
void RecordLastBet(CaribbeanClientState* s);

// The kit's binding: Caribbean Poker's values and its record's roles.
card_table::CardTableRoles CaribbeanRoles(void* record);
extern const card_table::CardTableGame caribbeanCardTable;

// The current record (set by NewCaribbeanClientState, cleared with it).
extern CaribbeanClientState* caribbeanClient;
// Protocol steps that changed the state since "BEGINPLAY".
extern int32_t clientStepCounter;
// Set by a click, a key or the New game button to end the result display.
extern int32_t continueRequested;
// 1 after the call, 0 after the fold.
extern int32_t callMade;
// The round's settlement values, cleared at "BEGINPLAY": the balance the call's
// answer brings, the ante and its win, the call and its win, and whether the
// piles go to the player (1) or to the dealer (0).
extern double serverBalance, anteShown, anteWin, callStake, callWin;
extern int32_t chipsReturn;

// ---- Message pieces, exposed for tests --------------------------------------

// Reads exactly `count` comma-separated card codes 0..51 (no more, no less)
// and, when `tail` is given, one amount after them; false for anything else.
bool ParseCardList(const char* text, int count, int32_t* cards, Cents* tail);
// The ten cards of a round: each a code 0..51 and no two alike.
bool DistinctCards(const int32_t (&first)[kFirstCardCount],
                   const int32_t (&second)[kSecondCardCount]);
// Whether a called round's result and the balance after it agree: with `left`
// the balance after the ante and the call, `after` the server's: a lost call
// leaves it, a dealer who does not qualify adds four antes, a push three, and
// a win four antes and a win of the call by the pay table.
bool SettlementAgrees(int32_t result, Cents ante, Cents left, Cents after);
// Both hands from the ten cards, their display orders and their flags.
void ArrangeHands(CaribbeanClientState* s);

}  // namespace caribbean_poker
