// The game-server side of Black Jack: one player against the dealer, a fresh
// 52-card deck every round, insurance, doubling, one split and a dealer who
// stands on every 17. Talks to the client only through the server channel;
// money moves only through the account, when a round is settled or forfeited.
#pragma once

#include <cstdint>

#include "shell/account/money.h"
#include "shell/kits/server_kit.h"
#include "shell/cards/card_hand.h"

class CComm;

namespace black_jack {

// Protocol states (stored in the saved record: keep the numbers): the
// opening and closing ones every server shares, then the round's own.
using BlackJackSharedStates = server_kit::SharedStates<15, 18>;
using enum BlackJackSharedStates::Id;
enum BlackJackServerStateId : int32_t {
  kWaitDealOrEnd = 4,
  kDeal = 5,
  kSendDeal = 6,
  kPlayerTurn = 7,
  kAnswerStand = 8,
  kAnswerDouble = 9,
  kAnswerHit = 12,
  kSendHit = 14,
  kWaitDealerCards = 25,
  kSendToDealer = 26,
  kSendToSecondHand = 27,
  kSendInsurance = 28,
  kSendDealerCards = 29,
  kWaitInsurance = 30,
  kAnswerSplit = 31,
  kSendDouble = 32,
  kSendSplit = 33,
};

// True for the numbers of the two tables above.
bool IsBlackJackServerState(int32_t state);

struct BlackJackServerState {
  static constexpr server_kit::EndStates kEnds = BlackJackSharedStates::kEnds;
  char gameName[16] = "BJ";
  CardHand currentHand{};    // the player hand in play
  CardHand dealerHand{};     // slot 0 the up card, slot 1 the hole card, then the draws
  CardHand deck{};           // dealt from the top
  CardHand finishedHand1{};  // the only hand without a split
  CardHand finishedHand2{};  // the second hand of a split
  CardHand splitHand{};      // the second split hand while the first is played
  Cents requestedBet = 0;    // the bet of "FIRSTDEAL"
  // doubleState of the first split hand, kept when the second one starts, so
  // each hand of a split is settled by its own double.
  int32_t doubleState1 = 0;
  int32_t doubleState = 0;  // 0 not doubled, 1 doubled and the card not taken, 2 card taken
  int32_t splitState = 0;   // 0 no split, 1 first split hand in play, 2 second
  int32_t splitAces = 0;    // two aces were split: only standing is accepted
  int32_t state = kWaitClientInit;
  int32_t insured1 = 0;
  int32_t insured2 = 0;  // never set
  Cents stake1 = 0;      // the bet, twice the bet after a double
  Cents stake2 = 0;      // the second hand's stake after a split
  Cents insurance1 = 0;  // half of stake1
  Cents insurance2 = 0;  // never placed
  Cents minBet = 0;      // "minBetBlackJack"
  Cents maxBet = 0;      // "maxBetBlackJack"
};

// A fresh record with the game id in gameName; an id of more than 15
// characters is reported and left out.
void BlackJackServerInit(BlackJackServerState* server, const char* gameId);

// One frame step: 0 while running, -1 after "CLIENTEXIT" was answered, -2
// after a failure was answered (its open stakes are then forfeited).
int BlackJackServerProtocol(BlackJackServerState* server, CComm* channel, int user);

// Errormsg texts of the protocol.
inline constexpr const char* kExpectedDealOrEndText =
    "Expected FIRSTDEAL/ENDPLAY command at this point";
inline constexpr const char* kExpectedTurnText =
    "Expected PLAYERHIT/PLAYERSTAND/DOUBLE/SPLIT at this point";
inline constexpr const char* kShuffleFailedText =
    "WAITBEGINPLAY: Error in shuffledeck - unable to shuffle cards";
inline constexpr const char* kNoBetTagText = "Can't find bet tag";
inline constexpr const char* kNoBetDataText = "Can't get bet data";
inline constexpr const char* kInvalidBetText = "Invalid bet amount";
inline constexpr const char* kBadFirstDealText =
    "Player/Dealer/Numberofcards when firstdeal is incorrect";
inline constexpr const char* kNoInsuranceTagText = "Can't find tag INSURANCE1";
inline constexpr const char* kNoInsuranceFlagText = "Can't find tag INSURANCEFLAG (1)";
inline constexpr const char* kNoInsuranceFlagDataText = "Can't get insuranceflag data (1)";
inline constexpr const char* kInvalidInsuranceText = "Invalid insurance request (hand1)";
inline constexpr const char* kHitAfterDoubleText =
    "Player have already done a hit after the double";
inline constexpr const char* kCannotHitText = "Player can't hit at this point";
inline constexpr const char* kNoCardText = "Couldn't take card";
inline constexpr const char* kMustHitText = "Player must do a hit after a double";
inline constexpr const char* kFatText = "Player is fat";
inline constexpr const char* kDealerCardsText = "Dealer didn't have exactly two cards";
inline constexpr const char* kInvalidDoubleText = "Invalid double";
inline constexpr const char* kDoubleTwoCardsText = "Player doesn't have exactly two cards";
inline constexpr const char* kOldBetText = "The old betamount is invalid";
inline constexpr const char* kDoubleMoneyText = "Not enough money to double";
inline constexpr const char* kSplitInDoubleText = "a split occured in the middle of a double";
inline constexpr const char* kSplitOnceText = "You can split only once";
inline constexpr const char* kSplitTwoCardsText =
    "You can't do a split if you don't have exactly two cards";
inline constexpr const char* kSplitValuesText = "You don't have two cards with the same value";
inline constexpr const char* kSplitCardText = "Couldn't take a new card for player";
inline constexpr const char* kDealerCardText = "Couldn't take dealercard";

}  // namespace black_jack
