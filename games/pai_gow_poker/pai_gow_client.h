// The Pai Gow Poker client: the record of what the player sees and has asked
// for, and the protocol step that talks to the Pai Gow game server on the
// client channel, lets the player bet and split the seven cards, and runs the
// table's animations (pai_gow_view.h) one frame at a time.
#pragma once

#include <cstdint>
#include <string>

#include "games/pai_gow_poker/pai_gow_layout.h"
#include "games/pai_gow_poker/pai_gow_cards.h"
#include "games/pai_gow_poker/pai_gow_eval.h"
#include "shell/account/money.h"
#include "shell/kits/client_kit.h"
#include "shell/card_table/card_table_form.h"

class CComm;

namespace pai_gow {

using pai_gow_layout::PaiGowButton;
using enum card_table::CardTableButton;
using enum pai_gow_layout::PaiGowButton;

// Request codes of RequestAction: a letter, or two letters packed in 16 bits.
enum PaiGowRequest : int {
  kDealRequest = 'D',
  kQuitRequest = 'E',
  kDoneRequest = 'N',
  kNewGameRequest = 'S',
  kCard1Request = ('C' << 8) | '1',  // 17201..17207: card 1..7 to the two-card hand
  kCard7Request = ('C' << 8) | '7',
  kSlot1Request = ('S' << 8) | '1',  // 21297, 21298: a slot's card back
  kSlot2Request = ('S' << 8) | '2',
};

struct PaiGowClientState {
  // Protocol states (25 is none).
  enum StateId : int32_t {
    // clang-format off
    kBeginInit = 0, kSendInit = 1, kWaitInit = 2, kBeginPlay = 3, kSendBegin = 4,
    kWaitBegin = 5, kOpenBetting = 6, kBetting = 7, kBeginDeal = 8, kSendDeal = 9,
    kWaitDeal = 10, kStartSplit = 11, kSplitting = 12, kBeginDone = 13, kSendDone = 14,
    kWaitDone = 15, kSlotsFull = 16, kReadyToShow = 17, kSettleChips = 18, kDeckDesign = 19,
    kDealCards = 20, kShowResult = 21, kWaitContinue = 22, kTurnDealerHands = 23,
    kCollectCards = 24, kPayout = 26, kLayOutPlayerHand = 27, kMoveCard1 = 28,
    kMoveCard7 = 34, kSlot1Back = 35, kSlot2Back = 36, kOrderHands = 37, kBeginQuit = 38,
    kBeginEnd = 39, kSendEnd = 40, kWaitEnd = 41, kSendQuit = 42, kWaitQuit = 43,
    kBeginExit = 44, kSendExit = 45, kWaitExit = 46, kFailWrite = 47, kFailBox = 48,
    kExitWrite = 49, kExitActivate = 50, kFailActivate = 51,
    // clang-format on
  };
  static constexpr client_kit::EndStates kEnds = {kExitWrite, kExitActivate, kFailWrite, kFailBox,
                                                  kFailActivate};

  int32_t playerCards[kHandSize] = {};  // card codes as dealt
  int32_t dealerCards[kHandSize] = {};
  int32_t outcome = kBankerWins;    // 0 player wins, 1 banker wins, 2 push
  int32_t highWon = 0, lowWon = 0;  // the player's five-card / two-card hand won
  int32_t playerHigh[5] = {};       // the player's five-card hand, later in display order
  int32_t playerLow[2] = {};
  int32_t dealerHigh[5] = {};       // the banker's, later in display order
  int32_t dealerLow[2] = {};        // the higher card (or the joker) first
  int32_t dealerLowPlaces[2] = {};  // the banker's two-card positions 0..6 as received
  int32_t moveIndex = 0;            // the card being moved (0..6)
  int32_t moveFrames = 0;           // and the frames of its move
  int32_t state = kBeginInit;
  double bet = 0;                                            // the stake of the round
  double lastBet = 0;                                        // the stake of the previous round
  int32_t evalType = 0, evalPrimary = 0, evalSecondary = 0;  // EvaluateDisplayHand
  // Requests of the input (RequestAction); ClearRequests clears all but quit.
  int32_t dealRequest = 0, newGameRequest = 0, doneRequest = 0, quitRequest = 0;
  int32_t cardPressed[kHandSize] = {};  // card 1..7 to the two-card hand
  int32_t slotPressed[2] = {};          // a slot's card back to the five-card hand
  int32_t cardPlace[kHandSize] = {};    // the place 1..7 of each card in the row
  int32_t lowHandSlots[2] = {};         // the card 1..7 in each slot, 0 when empty
  double money = 0;                     // the balance as the client shows it
  double roundStartMoney = 0;           // the balance of "BEGINPLAYANSWER"
  const char* errorText = "No error";
  char text[160] = "";  // the server's errormsg of a failure
  double win = 0;       // the net win of the round, else 0
  double minBet = 0, maxBet = 0;
  char resultText[card_table::kResultTextBytes] = "";  // left empty
  std::string statusString;  // the last status text with the result appended
};

// A fresh record (state 0, money 0, "No error", empty texts), made current
// for the card-table kit, with the chip jitter refilled. Null when it cannot
// be made.
PaiGowClientState* NewPaiGowClientState();
void DeleteClientState(void* record);
// The frame's entry points.
void* CreatePaiGowClient();
// One step per frame: 0 while running, -1 after the orderly end, -2 after a
// fatal error. `record` is a PaiGowClientState.
int PaiGowClientProtocol(void* record, CComm* channel, int user);

// Sets the flag of one request code (PaiGowRequest); other codes do nothing.
void RequestAction(PaiGowClientState* s, int code);
// Clears every request but quit.
void ClearRequests(PaiGowClientState* s);
// The value of a five-card hand (ranks 2..14 and suits 0..3, the joker rank
// 1 and suit 4) into evalType, evalPrimary and evalSecondary.
void EvaluateDisplayHand(const int32_t (&rank)[5], const int32_t (&suit)[5], PaiGowClientState* s);
// Enables the card buttons 14..20 of the cards in neither slot.
void EnableCardButtons(const PaiGowClientState* s);
// Disables the card buttons 14..20.
void ClearCardButtons();

// The kit's binding: Pai Gow Poker's values and its record's roles.
card_table::CardTableRoles PaiGowRoles(void* record);
extern const card_table::CardTableGame paiGowCardTable;

// The current record (set by NewPaiGowClientState, cleared with it).
extern PaiGowClientState* paiGowClient;
// Protocol steps that changed the state since "BEGINPLAY".
extern int32_t clientStepCounter;
// Set by a key or a click (or the New game button) to end the result display.
extern int32_t continueFlag;
// Set when the round's "PLAYERDONE" went out (cleared at "BEGINPLAY").
extern int32_t showdownSent;

// ---- Message pieces and rules, exposed for tests -----------------------------

// Exactly `count` decimal integers joined by "," and nothing else.
bool ParseIntegerList(const char* text, int32_t* out, int count);

// "DEALERCARDS" as read: the banker's seven codes, the outcome, its two-card
// positions and the two won flags.
struct Showdown {
  int32_t dealerCards[kHandSize] = {};
  int32_t outcome = kBankerWins;
  int32_t places[2] = {};
  int32_t highWon = 0, lowWon = 0;
};
// Twelve integers whose codes are 0..52, all fourteen cards of the round
// different, the outcome 0..2 and as the flags give it, the positions 0..6
// and different, each flag 0 or 1.
bool ReadShowdown(const char* text, const int32_t (&playerCards)[kHandSize], Showdown* out);

// The frames of a card's move into a slot and back, by its card 1..7.
int32_t MoveFramesOfCard(int32_t card);
// The player's net win on a stake won: 95 % of it to the nearest cent.
Cents NetWinOfStake(Cents stake);
// Both hands from the deal and the showdown: the player's from the two slot
// cards (1..7, different) and the banker's from its positions, each in card
// order.
void BuildHands(PaiGowClientState* s);
// Both five-card hands and the banker's two-card hand in display order.
void OrderHandsForDisplay(PaiGowClientState* s);

}  // namespace pai_gow
