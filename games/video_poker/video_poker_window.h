// The machine's window procedure, its button table and input handler, and
// the money operations of its buttons (Insert, Cash out, Bet 1 coin, Bet
// max coins, bet again, coin value).
#pragma once

#include <cstdint>

#include "games/video_poker/video_poker_client.h"
#include "platform/platform.h"
#include "shell/ui/button_table.h"

namespace video_poker {

extern ButtonEntry videoPokerButtons[kVideoPokerButtons];

// Fills the button table from the layout and hands it to the shell.
void InstallVideoPokerButtons();
// Scene point, message, key flags and a forced id (a key or a replayed
// press: a release of that button).
void VideoPokerInputHandler(int x, int y, int message, int keyState, int forcedId);
int VideoPokerInputBlocked();
LRESULT VideoPokerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The money operations, each only while betting is open.
void InsertMoney(VideoPokerClientState* s, Cents amount);
void AddCoins(VideoPokerClientState* s, int32_t coins);
void BetAgain(VideoPokerClientState* s, int32_t coins);
void CashOutCredits(VideoPokerClientState* s);
void ChangeCoinValue(VideoPokerClientState* s, Cents value);
// Space: the coins of the last deal laid again.
void BetAgainKey(VideoPokerClientState* s);

// The text on the status line while the button is hovered; null for none.
const char* HoverName(int id);

}  // namespace video_poker
