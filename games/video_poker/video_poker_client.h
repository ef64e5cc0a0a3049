// The Video Poker client: the record of the machine's display and the
// player's requests, and the protocol step that talks to the Video Poker
// game server on the client channel, keeps the credit meter and runs the
// card flips (video_poker_view.h) one frame at a time.
#pragma once

#include <cstdint>

#include "games/video_poker/video_poker_layout.h"
#include "games/video_poker/video_poker_meters.h"
#include "games/video_poker/video_poker_rules.h"
#include "shell/account/money.h"
#include "shell/kits/client_kit.h"

class CComm;

namespace video_poker {

using video_poker_layout::VideoPokerButton;
using enum video_poker_layout::VideoPokerButton;
inline constexpr int kVideoPokerButtons = video_poker_layout::kButtonCount;

// A card place that shows no card holds this suit and value.
inline constexpr int32_t kNoCard = 0x01010101;

inline constexpr HeldCard kNoHeldCard{{kNoCard, kNoCard}, 0};

struct VideoPokerClientState {
  // Protocol states: 0 to 5 are the card flips, 6 the start.
  enum StateId : int32_t {
    // clang-format off
    kStartDealFlip = 0, kDealFlip = 1, kStartDrawFlip = 2, kDrawFlip = 3,
    kStartTurnDown = 4, kTurnDown = 5, kBeginInit = 6, kSendInit = 7, kWaitInit = 8,
    kBeginPlay = 9, kSendBegin = 10, kWaitBegin = 11, kOpenBetting = 12, kBetting = 13,
    kBeginDeal = 14, kSendDeal = 15, kWaitDeal = 16, kOpenHolds = 17, kHolding = 18,
    kBeginDraw = 19, kSendDraw = 20, kWaitDraw = 21, kBeginEnd = 22, kSendEnd = 23,
    kWaitEnd = 24, kBeginQuit = 25, kSendQuit = 26, kWaitQuit = 27, kBeginExit = 28,
    kSendExit = 29, kWaitExit = 30, kExitWrite = 31, kExitActivate = 32, kFailWrite = 33,
    kFailBox = 34, kFailActivate = 35,
    // clang-format on
  };
  static constexpr client_kit::EndStates kEnds = {kExitWrite, kExitActivate, kFailWrite, kFailBox,
                                                  kFailActivate};

  HeldCard cards[kHandCards] = {kNoHeldCard, kNoHeldCard, kNoHeldCard, kNoHeldCard,
                                kNoHeldCard};  // the five cards shown
  int32_t flipPositions[kHandCards] = {};      // 1024ths of a turn of the running flip
  int32_t state = kBeginInit;
  int32_t dealRequest = 0;
  int32_t holdRequests[kHandCards] = {};  // toggle the hold of card 1 to 5
  const char* errorText = "No error";
  char text[160] = "";         // the server's errormsg of a failure
  CreditMeters meters;         // balance meter, `credits` and `betCoins`
  int32_t lastRoundCoins = 0;  // the coins of the round before, until the hand is cleared
  int32_t repeatCoins = 0;     // the coins of the last deal made with Deal, laid again by Space
  Cents moneyWon = 0;          // "MONEYWON" of the last draw
  int32_t quitRequest = 0;     // set when the window may close; stays through ClearRequests
  int32_t wonClass = 0;        // "WONNR" of the last answer, 0..9
  int32_t bettingShown = 0;    // the first frame of betting opened it
};

// A fresh record (no cards, meters 0, state 6, "No error"), made current.
// Null when it cannot be made.
VideoPokerClientState* NewVideoPokerClientState();
void DeleteClientState(void* record);
// One step per frame: 0 while running, -1 after the orderly end, -2 after a
// fatal error. `record` is a VideoPokerClientState.
int VideoPokerClientProtocol(void* record, CComm* channel, int user);

// '1' to '5' the hold request of card 1 to 5, 'D' the deal request.
void RequestAction(VideoPokerClientState* s, char letter);
// Clears the deal and the five hold requests (the quit request stays).
void ClearRequests(VideoPokerClientState* s);
// Reads the card behind the marker "CARD<place>" (place 1..5) forward from
// the cursor. A missing marker fails with "Can't find tag CARD<place>", a card
// that is not a suit 0..3 and a value 1..13 with "Can't get CARD<place> data"
// (state 33); false then.
bool ReadCardTag(VideoPokerClientState* s, CComm* channel, HeldCard* card, int place);
// Every card place shows no card.
void ClearCards(VideoPokerClientState* s);

// The coin value the machine plays at (0.25, 1 or 5 dollars), kept in the
// game's options file.
extern Cents coinValue;
// 1 while the player may bet (from the first frame of state 13 to the deal
// or the quit).
extern int32_t bettingOpen;
// The current record (set by NewVideoPokerClientState, cleared with it).
extern VideoPokerClientState* videoPokerClient;
// Protocol steps that changed the state since "BEGINPLAY".
extern int32_t clientStepCounter;

// The server's balance as the meters show it: balance meter and credits,
// and the coins bet while their stake is not yet booked (from the draw's
// answer to the next "BEGINPLAY" the stake is gone with the bet).
Cents ShownServerBalance(const VideoPokerClientState& s);

// The bet buttons (9 to 12) and Exit as the meters allow, while betting is
// open; nothing else.
void UpdateBetButtons(const VideoPokerClientState& s);
// The meters drawn; the Insert buttons the balance meter covers and the coin
// value buttons enabled while betting is open, off otherwise.
void ShowMeters(const VideoPokerClientState& s);
// The old hand cleared (a forced clear even while the old hand turns
// down): the coins of the round before are given back to the credits if any
// are still bet, money won and won class 0, meters, dark pay table, and the
// cards go.
void ClearHandDisplay(VideoPokerClientState* s, int forced);

// ---- The meters through a restore -------------------------------------------
inline constexpr int32_t kBetCoinsValueButton = 10001;
inline constexpr int32_t kCreditsValueButton = 10002;
inline constexpr int32_t kCoinValueValueButton = 10003;
inline constexpr int32_t kBalanceValueButton = 10004;
// Logs the four values (bet coins, credits, coin value, balance meter).
void LogMeterValues(const VideoPokerClientState& s);
// Takes the four logged values out of the replay list. When all four were
// logged and hold sound values (each meter whole cents and not negative,
// coins 0..5, a coin value of the machine), they replace the record's
// meters and the coin value, even a meter of 0, and true; else nothing
// changes (the values found are still taken out) and false.
bool RestoreMeterValues(VideoPokerClientState* s);

// ---- Message pieces, exposed for tests --------------------------------------

}  // namespace video_poker
