// The game-server side of Pai Gow Poker: answers the client on the server
// channel, deals fourteen cards from the 53-card deck, checks the stake and
// the player's split, sets the banker's hand by the house way, settles the
// showdown with 5 % commission on a win and books it through the account.
#pragma once

#include <cstdint>

#include "games/pai_gow_poker/pai_gow_cards.h"
#include "games/pai_gow_poker/pai_gow_eval.h"
#include "games/pai_gow_poker/pai_gow_house_way.h"
#include "shell/account/money.h"
#include "shell/kits/server_kit.h"

class CComm;

namespace pai_gow {

// Protocol states (stored in the saved record: keep the numbers): the
// opening and closing ones every server shares, then the round's own.
using PaiGowSharedStates =
    server_kit::SharedStates<13, 16, server_kit::WrongCommand::kReceivedOnly>;
using enum PaiGowSharedStates::Id;
enum PaiGowServerStateId : int32_t {
  kWaitFirstDeal = 4,
  kCheckBet = 5,
  kSendFirstDeal = 6,
  kWaitPlayerDone = 7,
  kCheckSplit = 8,
  kShowdown = 9,
  kSendShowdown = 10,
  kRefuseSplit = 11,
  kSendCardFail = 12,
};

// True for the numbers of the two tables above.
bool IsPaiGowServerState(int32_t state);

struct PaiGowServerState {
  // In the order of server_kit::EndStates; a wrong command after the round's
  // answers is answered under the received command alone.
  // clang-format off
  static constexpr server_kit::EndStates kEnds = PaiGowSharedStates::kEnds;
  // clang-format on
  char gameName[16] = "PG";
  int32_t state = kWaitClientInit;
  Cents minBet = 0;                     // limit "minBetPaiGowPoker"
  Cents maxBet = 0;                     // limit "maxBetPaiGowPoker"
  Cents bet = 0;                        // the stake of the round, once debited
  Cents win = 0;                        // the win being paid; 0 again once the answer is built
  Cents money = 0;                      // the balance read at "BEGINPLAY", kept up to date
  int32_t playerCards[kHandSize] = {};  // card codes as dealt
  int32_t bankerCards[kHandSize] = {};
  SevenCards player;  // ranks and suits of the codes
  SevenCards banker;
  HandValue lastValue;  // the five-card hand evaluated last
  HouseWayNotes bankerNotes;
  // The player's two-card positions: 1..7 as received, 0..6 once checked.
  int32_t lowFirst = 0;
  int32_t lowSecond = 0;
  int32_t outcome = kPlayerWins;
  int32_t highWon = 0;
  int32_t lowWon = 0;
};

// One frame step: 0 while running, -1 after "CLIENTEXITANSWER" went out, -2
// after a fatal answer went out.
int PaiGowServerProtocol(PaiGowServerState* server, CComm* channel, int user);

// The fourteen cards of a round from the C library generator: each card is
// drawn from the codes left, in order, at Random() % (codes left); cards 1..7
// are the player's, 8..14 the banker's.
void DealCards(PaiGowServerState* server);
// Ranks and suits of both hands from their codes.
void SplitCardCodes(PaiGowServerState* server);

// The win paid on a stake when the player wins both hands: the stake times
// 1.95 (the stake back and 95 % of it), to the nearest cent.
Cents WinOfStake(Cents stake);

enum class StakeRead { kOk, kNotANumber, kOutOfRange };
// A "BET" value: a finite number (else kNotANumber) that is a whole number
// of cents within [minBet, maxBet] (else kOutOfRange).
StakeRead ReadStake(const char* text, Cents minBet, Cents maxBet, Cents* stake);

// A "SECONDCARDS" value: exactly two decimal integers "a,b", each 1..7 and
// different.
bool ReadSecondCards(const char* text, int32_t* first, int32_t* second);

// Errormsg texts of the protocol.
inline constexpr const char* kExpectedFirstDealText =
    "Expected FIRSTDEAL/ENDPLAY command at this point";
inline constexpr const char* kNoBetTagText = "Can't find bet tag";
inline constexpr const char* kBadBetDataText = "Can't get bet data";
inline constexpr const char* kInvalidBetText = "Invalid bet amount";
inline constexpr const char* kBetTooBigText = "Bet too big";
inline constexpr const char* kUnknownErrorText = "UNKNOWN PAI GOW ERROR!";

}  // namespace pai_gow
