// The machine's displays: the meters, the pay-table lights, the coin value
// lamp, the cards flat and turning, the old hand turning down, the sign, the
// falling coin and the coin tray. The client protocol reaches them through
// its view (video_poker_view.h); the frame runs the steps of every frame.
#pragma once

#include <cstdint>
#include <string>

#include "games/video_poker/video_poker_view.h"
#include "shell/account/money.h"

namespace video_poker {

struct VideoPokerClientState;

// The machine's forms of the view's entries.
VideoPokerView MachineView();
// Makes them the view the protocol calls, every display dark and still.
void InstallMachineView();

// Every frame: the blink of the pay-table row, the sign (animations on), the
// falling coin, the turn-down of the old hand and the coin tray.
void MachineFrameSteps();

// Money came in: with the last fall over, the coin sound and (animations on)
// a new fall.
void CoinMoneyIn();
// The fall that runs once at start-up (animations on).
void StartCoinFall();
// The coins of a win or of a cash out rattle into the tray.
void StartCashTray();

// One card turned: the back (back set) or the card's face, at its place.
void DrawCardFlip(const VideoPokerClientState* s, int card, int angle, bool back);
// One card flat, with its HELD mark when held; a place without a card shows
// the back.
void DrawCardFace(const VideoPokerClientState* s, int card);

// A meter's text for an amount in a field `width` pixels wide in the meters'
// font: "$%.2f"; when that is too wide, the whole dollars; then whole
// millions ("$12345M"). A meter never shows an amount cut short.
std::string MeterText(Cents amount, int width);

// For tests: the lit pay-table column and row (0 for none) and whether the
// row is drawn lit now.
struct PayTableLights {
  int32_t column;
  int32_t row;
  bool rowLit;
};
PayTableLights CurrentPayTableLights();
bool CashTrayRunning();

}  // namespace video_poker
