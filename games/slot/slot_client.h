// The Slot machine client: the record of the machine's money (the balance
// outside it, the credits in it, the coins bet, the last win) and the
// protocol step that talks to the Slot game server on the client channel,
// sends each spin, stops the reels on the server's stops, pays the win into
// the credits and keeps the machine's lights going between spins, through
// the machine's view (slot_view.h), one frame at a time. The money moves of
// the machine's buttons are in slot_money.h.
#pragma once

#include <cstdint>

#include "games/slot/slot_layout.h"
#include "games/slot/slot_rules.h"
#include "shell/kits/client_kit.h"

class CComm;

namespace slot {

// The machine's buttons (ids of the button map).
using slot_layout::SlotButton;
using enum slot_layout::SlotButton;
inline constexpr int kSlotButtonCount = slot_layout::kButtonCount;

// Frames of the attract countdown in the state that waits for a bet.
inline constexpr int32_t kAttractFrames = 1700;
// Frames between the spin request and the reels' start.
inline constexpr int32_t kSpinStartFrames = 10;
// The frame of a lever pull on which the spin is requested.
inline constexpr int32_t kLeverSpinFrame = 10;
// Runs of the win animations counted before their lights end.
inline constexpr int32_t kWinAnimationRuns = 6;

struct SlotClientState {
  // Protocol states.
  enum StateId : int32_t {
    // clang-format off
    kBeginInit = 0, kSendInit = 1, kWaitInit = 2, kBeginPlay = 3, kSendBegin = 4,
    kWaitBegin = 5, kNoBet = 6, kBetStands = 7, kSpinStart = 8, kBeginSpin = 9,
    kSendSpin = 10, kWaitSpin = 11, kShowSpinning = 12, kSpinning = 13, kSpinningOn = 16,
    kStopReel1 = 23, kStopReel2 = 24, kStopReel3 = 25, kPayout = 26, kSendEnd = 27,
    kBeginEnd = 28, kBeginQuit = 29, kWaitEnd = 30, kSendQuit = 31, kWaitQuit = 32,
    kBeginExit = 33, kSendExit = 34, kWaitExit = 35, kFailWrite = 36, kFailBox = 37,
    kExitWrite = 38, kExitActivate = 39, kFailActivate = 40,
    // clang-format on
  };
  static constexpr client_kit::EndStates kEnds = {kExitWrite, kExitActivate, kFailWrite, kFailBox,
                                                  kFailActivate};

  int32_t state = kBeginInit;
  int32_t quitRequest = 0;  // set when the window is closed
  double balance = 0;       // the player's dollars outside the machine
  double bet = 0;           // whole coins bet on the coming spin, 0 to 3
  double lastBet = 0;       // the coins of the last spin
  double credits = 0;       // coins in the machine (may hold a fraction of one)
  double win = 0;           // coins the last spin returned, the stake included
  int32_t leverRequest = 0;
  int32_t spinRequest = 0;
  int32_t reelSpinning[kReels] = {};
  double serverMoney = 0;  // the last "MONEYAMOUNT"
  const char* errorText = "No error";
  char text[160] = "";  // the server's errormsg of a failure
};

// What the protocol, the money moves and the display share about the
// machine.
struct SlotMachine {
  double denomination = 1.0;  // dollars per coin, whole cents from 0.25 to 5
  // 1 from a spin until the next "BEGINPLAYANSWER" (and at start): the
  // machine's buttons change nothing.
  int32_t machineLocked = 1;
  int32_t attractCountdown = kAttractFrames;
  int32_t attractFlag = 0;
  int32_t attractText = 1;        // the next text of the cycle 1 to 5
  int32_t attractLightsNext = 1;  // the next attract step switches the title lights on
  int32_t attractTitleMode = 0;   // the title lights' mode the next time they go on
  int32_t spinStartFrames = 0;
  int32_t leverFrames = 0;
  int32_t stops[kReels] = {};  // of the last spin, 0..21
  int32_t winCode = kNoWin;    // of the last spin, 0..9
  int32_t spinCoins = 0;       // the coins of the spin sent
  int32_t cashOutCoins = 0;    // the coins a cash-out drops
  int32_t cashOutDrop = 0;     // 1 while they fall
};
extern SlotMachine slotMachine;

// Which of the machine's lights run (the display table).
struct SlotDisplay {
  int32_t coinSlotRunning = 0;
  int32_t titleLightsOn = 0;
  int32_t titleLightsMode = 0;  // 0 letter by letter, 1 the whole title
  int32_t payRowBlinkOn = 0;
  int32_t winLightsOn = 0;        // the win animations may play
  int32_t winAnimationCount = 0;  // runs counted since they began
  int32_t winAnimationBNext = 1;  // of the ordinary win's pair, B runs next
};
extern SlotDisplay slotDisplay;

// A fresh record (state 0, "No error"), made current; the display table
// cleared and the machine locked. Null when it cannot be made.
SlotClientState* NewSlotClientState();
void DeleteClientState(void* record);
// The frame's entry points.
void* CreateSlotClient();
// One step per frame: 0 while running, -1 after the orderly end, -2 after a
// fatal error. `record` is a SlotClientState.
int SlotClientProtocol(void* record, CComm* channel, int user);

// 'S' requests a spin.
void RequestAction(SlotClientState* s, char letter);
// Clears the spin request.
void ClearRequests(SlotClientState* s);

// The current record (set by NewSlotClientState, cleared with it).
extern SlotClientState* slotClient;

// ---- The machine's displays, as the protocol and the money moves use them --

// The balance drawn; the Insert buttons the balance covers enabled, the
// others disabled; the buttons redrawn.
void ShowSlotBalance(const SlotClientState* s);
void ShowCreditMeter(const SlotClientState* s);
void ShowBetMeter(const SlotClientState* s);
// The win drawn; a win on a pay row starts the row's blink and lets the win
// animations play.
void ShowWinMeter(const SlotClientState* s);
// Every button disabled but Help, Options and Quit; the pointer updated.
void DisableSlotButtons();
// The title lights and the pay-row blink switched off.
void ClearSlotHighlights();
// The win animations ended and the dot-matrix panel restored.
void ClearLedPanel();

// ---- Message pieces, exposed for tests --------------------------------------

// "WINLIST" as read: the three stops, the coins returned, the win code.
struct WinList {
  int32_t stops[kReels] = {};
  int32_t winCoins = 0;
  int32_t code = kNoWin;
};
// Reads the five fields of "WINLIST" (three stops, the win, the win code)
// and checks them whole against the rules: stops 0..21 in decimal, a win
// code 0..9 that the strip's symbols at the stops give, a win that is a
// finite number and the pay table's amount for the code and the coins bet.
// False (nothing written) on anything else.
bool ReadWinList(const char* text, int32_t coinsBet, WinList* out);

}  // namespace slot
