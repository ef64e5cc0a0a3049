// The game-server side of Video Poker: deals five cards from a fresh deck,
// replaces the cards the player does not hold, ranks the final hand and
// books the net of the round once, at the draw.
#pragma once

#include <cstdint>

#include "games/video_poker/video_poker_rules.h"
#include "shell/account/money.h"
#include "shell/kits/server_kit.h"
#include "shell/cards/card_hand.h"

class CComm;

namespace video_poker {

// Protocol states (stored in the saved record: keep the numbers): the
// opening and closing ones every server shares, then the round's own.
using VideoPokerSharedStates = server_kit::SharedStates<15, 18>;
using enum VideoPokerSharedStates::Id;
enum VideoPokerServerStateId : int32_t {
  kWaitDealOrEnd = 4,
  kDeal = 5,
  kSendDeal = 6,
  kWaitFinalDeal = 7,
  kDraw = 25,
  kSendDraw = 26,
};

// True for the numbers of the two tables above.
bool IsVideoPokerServerState(int32_t state);

struct VideoPokerServerState {
  static constexpr server_kit::EndStates kEnds = VideoPokerSharedStates::kEnds;
  char gameName[16] = "VP";
  HeldCard cards[kHandCards] = {};  // in the order dealt; empty slots all zero
  CardHand deck = {};
  Cents stake = 0;      // coins x coinValue of a dealt round not yet booked
  Cents balance = 0;    // as last read from the account
  Cents coinValue = 0;  // of the round
  int32_t state = kWaitClientInit;
};

// One frame step: 0 while running, -1 after "CLIENTEXIT" was answered, -2
// after a failure was answered.
int VideoPokerServerProtocol(VideoPokerServerState* server, CComm* channel, int user);

// Debits the open stake and clears it. Run after a failure answer and by the
// restore when an abandoned round is settled.
void ForfeitStakes(VideoPokerServerState* server, int user);

// The class of the five cards in play.
int32_t EvaluatePokerHand(const VideoPokerServerState& server);

// Errormsg texts of the protocol.
inline constexpr const char* kExpectedDealOrEndText =
    "Expected FIRSTDEAL/ENDPLAY command at this point";
inline constexpr const char* kExpectedFinalDealText = "Expected FINALDEAL at this point";
inline constexpr const char* kNoBetTagText = "Can't find bet tag";
inline constexpr const char* kNoBetDataText = "Can't get bet data";
inline constexpr const char* kInvalidBetText = "Invalid bet amount";
inline constexpr const char* kNoCoinValueTagText = "Can't get coin value";
inline constexpr const char* kNoCoinValueDataText = "Can't get coin value data";
inline constexpr const char* kInvalidCoinValueText = "Invalid coin value";
inline constexpr const char* kFirstDealDeckText = "Numberofcards when firstdeal is incorrect";
inline constexpr const char* kFinalDealDeckText = "Numberofcards when finaldeal is incorrect";
inline constexpr const char* kFinalDealMoneyText = "Money amount is invalid at final deal";
inline constexpr const char* kTakeCardText = "Couldn't take card";
inline constexpr const char* kNoHoldTagText = "Can't find tag ";  // followed by the tag's name

}  // namespace video_poker
