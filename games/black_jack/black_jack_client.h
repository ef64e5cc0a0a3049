// The Black Jack client: the record of what the player sees and has asked
// for, and the protocol step that talks to the Black Jack game server on the
// client channel, offers the player's choices and runs the table's
// animations (black_jack_view.h) one frame at a time.
#pragma once

#include <cstdint>
#include <string>

#include "games/black_jack/black_jack_layout.h"
#include "shell/account/money.h"
#include "shell/kits/client_kit.h"
#include "shell/cards/card_hand.h"
#include "shell/card_table/card_table_form.h"

class CComm;

namespace black_jack {

using black_jack_layout::BlackJackButton;
using enum card_table::CardTableButton;
using enum black_jack_layout::BlackJackButton;

// The result of a finished hand as the settlement reads it.
enum class HandResult : int32_t { kNotPlayed = 0, kLost, kPush, kWin, kBlackJack };

// Where a hand is shown: the right split hand, the left one, or the single hand.
enum HandPlace : int { kRightHandPlace = 1, kLeftHandPlace = 2, kSingleHandPlace = 3 };

struct BlackJackClientState {
  // Protocol states.
  enum StateId : int32_t {
    // clang-format off
    kBeginInit = 0, kSendInit = 1, kWaitInit = 2, kBeginPlay = 3, kSendBegin = 4,
    kWaitBegin = 5, kOpenBetting = 6, kBetting = 7, kBeginDeal = 8, kBeginQuit = 9,
    kSendDeal = 10, kWaitDeal = 11, kStartDeal = 12, kDealFirst = 13, kStartTurn = 14,
    kDecide = 15, kBeginStand = 16, kBeginHit = 17, kSendStand = 18, kWaitStand = 19,
    kEndRound = 22, kSendHit = 23, kWaitHit = 24, kAfterFirstHand = 25, kStartHitCard = 26,
    kDealHitCard = 28, kSendEnd = 29, kWaitEnd = 30, kSendQuit = 31, kWaitQuit = 32,
    kBeginExit = 33, kSendExit = 34, kWaitExit = 35, kFailWrite = 36, kFailBox = 37,
    kExitWrite = 38, kExitActivate = 39, kFailActivate = 40, kLoseInsurance = 41,
    kLoseInsuranceMove = 42, kSplitStakes = 43, kSplitStakesMove = 44, kReturnChips = 45,
    kReturnChipsMove = 46, kShowResult = 47, kWaitContinue = 48, kStartFirstHand = 49,
    kDealFirstHand = 50, kStartLastCard = 51, kDealLastCard = 52, kSendInsurance = 53,
    kWaitInsurance = 54, kBeginDealer = 55, kSendDealer = 56, kWaitDealer = 57,
    kStartDealer = 58, kDealDealer = 59, kAskInsurance = 60, kStartBustCard = 61,
    kDealBustCard = 62, kBeginDouble = 63, kSendDouble = 64, kWaitDouble = 65,
    kBeginSplit = 66, kSendSplit = 67, kWaitSplit = 68, kStartSplitMove = 69,
    kSplitMove = 70, kStartHand1Card = 71, kDealHand1Card = 72, kStartHand2Card = 73,
    kDealHand2Card = 74, kStartCollectDealer = 75, kCollectDealer = 76,
    kStartCollectRight = 79, kCollectRight = 80, kStartCollectLeft = 81, kCollectLeft = 82,
    kStartCollectSingle = 83, kCollectSingle = 84, kStartSettleMoves = 85,
    kSettleMoves = 86, kStartHoleCard = 87, kHoleCard = 88,
    // clang-format on
  };
  static constexpr client_kit::EndStates kEnds = {kExitWrite, kExitActivate, kFailWrite, kFailBox,
                                                  kFailActivate};

  CardHand currentHand{};    // the player hand in play
  CardHand dealerHand{};     // as received; slot 0 the up card
  CardHand finishedHand1{};  // the only hand without a split
  CardHand finishedHand2{};  // the second hand of a split
  CardHand splitHand{};      // the second split hand while the first is played
  int32_t state = kBeginInit;
  double bet = 0;      // the chips laid for the round; doubled by a double; 0 once settled
  double lastBet = 0;  // what the bet-again button lays
  // Deal, Stand, Hit, Double, Split (RequestAction; ClearRequests clears them).
  int32_t dealRequest = 0, standRequest = 0, hitRequest = 0, doubleRequest = 0, splitRequest = 0;
  int32_t quitRequest = 0;  // stays set through ClearRequests
  double money = 0;         // the balance or the money left, as last received
  double roundMoney = 0;    // the balance of "BEGINPLAYANSWER"
  const char* errorText = "No error";
  char text[160] = "";                  // the server's errormsg of a failure
  int32_t splitState = 0;               // 0 none, 1 first split hand in play, 2 second
  int32_t doubleState = 0;              // 0 none, 1 doubled (the card is asked for), 2 card taken
  int32_t splitAces = 0;                // two aces split: both hands stand at once
  double bustStake = 0, bustExtra = 0;  // a busted first split hand's chips, taken aside
  double stake1 = 0, extra1 = 0;        // hand 1 and its extra stake after a double
  double stake2 = 0, extra2 = 0;        // the same for hand 2
  double insurance1 = 0, insurance2 = 0;
  double win1 = 0, win2 = 0;  // amounts won, for the result texts
  double minBet = 0, maxBet = 0;
  int32_t activeHand = 0;  // 0 none, 1 right split hand, 2 left split hand
  char resultText[card_table::kResultTextBytes] = "";
  std::string statusString;  // the last status text with the result appended

  // The settlement as read, for the result texts and the chip movers.
  HandResult result1 = HandResult::kNotPlayed;
  HandResult result2 = HandResult::kNotPlayed;
  int32_t insuranceWon = 0;
  int32_t waitFrames = 0;    // frames waited after the first split hand
  int32_t bettingShown = 0;  // the first frame of betting drew the balance
};

// A fresh record (state 0, money 0, "No error", empty texts), made current
// for the card-table kit, with the chip jitter refilled. Null when it
// cannot be made.
BlackJackClientState* NewBlackJackClientState();
void DeleteClientState(void* record);
// The frame's entry points.
void* CreateBlackJackClient();
// One step per frame: 0 while running, -1 after the orderly end, -2 after a
// fatal error. `record` is a BlackJackClientState.
int BlackJackClientProtocol(void* record, CComm* channel, int user);

// 'D' Deal, 'E' quit, 'H' Hit, 'O' Double, 'P' Split, 'S' Stand.
void RequestAction(BlackJackClientState* s, char letter);
// Clears the Deal, Stand, Hit, Double and Split requests.
void ClearRequests(BlackJackClientState* s);
// The round's result text, formatted (cut to the field).
void SetResultText(BlackJackClientState* s, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// The player's hand is done: the next hand of a split (state 49) or the
// dealer's turn (51).
int32_t FinishHand(BlackJackClientState* s);
// The balance the table shows: while betting the money less the chips laid;
// once the cards are dealt the money left as the server sent it (the stakes
// are already off it).
double ShownBalance(const BlackJackClientState& s);
// 1 the right split hand, 2 the left one, else 3 the single hand.
int PlayerHandPlace(int32_t splitState);

// The insurance answer rides through a restore as the pseudo press 10002
// whose step is 10000 plus the answer (1 yes, 0 no).
inline constexpr int32_t kInsuranceAnswerButton = 10002;
void LogInsuranceAnswer(int answer);
// The logged answer (1 or 0), or -1 when none was logged.
int TakeLoggedInsuranceAnswer();

// A right press is logged, and replayed, as its button id plus this; the
// button table and the card-table kit both take it.
inline constexpr int kRightPressOffset = 512;

// The kit's binding: Black Jack's values and its record's roles.
card_table::CardTableRoles BlackJackRoles(void* record);
extern const card_table::CardTableGame blackJackCardTable;

// The current record (set by NewBlackJackClientState, cleared with it).
extern BlackJackClientState* blackJackClient;
// Protocol steps that changed the state since "BEGINPLAY".
extern int32_t clientStepCounter;
// Set by a click (or the New game button) to end the result display.
extern int32_t continueFlag;

// ---- The round's result (black_jack_client_results.cpp), exposed for tests ---

// The result of hand 1 ("WIN", "LOOSE", "WIN2.5", else a push) and of hand 2
// (the same, "PUSH" a push, else not played).
HandResult Hand1Result(const char* flag);
HandResult Hand2Result(const char* flag);
// Writes the settlement's result text and draws its "You win" amounts in
// the view's text boxes.
void WriteResultText(BlackJackClientState* s);

}  // namespace black_jack
