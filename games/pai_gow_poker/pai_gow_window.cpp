// The Pai Gow Poker window procedure: the card tables' shared procedure with
// this game's buttons, its repeat of the last bet on Space and its exit
// request, and the N key for Done, which only this table has.
#include "games/pai_gow_poker/pai_gow_window.h"

#include "games/pai_gow_poker/pai_gow_client.h"
#include "shell/card_table/card_table_kit.h"
#include "shell/card_table/card_table_window.h"

namespace pai_gow {

namespace {

void RepeatOnSpace() {
  if (!card_table::CanRepeatLastBet()) return;
  // Logged as a press of the bet spot, whose release repeats the bet.
  LogPaiGowPress(kBetSpotButton, false);
  RepeatLastBet();
}

void RequestExit() {
  if (paiGowClient) RequestAction(paiGowClient, kQuitRequest);
}

}  // namespace

const card_table::CardTableWindowForm paiGowWindowForm{
    .boxTitle = "Pai Gow Poker",
    .dealButton = kDealButton,
    .exitButton = kExitButton,
    .newGameButton = kNewGameButton,
    .spaceKey = RepeatOnSpace,
    .continueRequested = &continueFlag,
    .requestExit = RequestExit,
};

LRESULT PaiGowWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR && (wParam == 'N' || wParam == 'n')) {
    if (!(lParam & kKeyRepeatBit)) PressButtonKey(kDoneButton, kLeftClick);
    return 0;
  }
  return card_table::CardTableWndProc(window, message, wParam, lParam);
}

}  // namespace pai_gow
