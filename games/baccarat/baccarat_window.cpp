/*
 * Connects the Baccarat table to the shared card-table kit, which handles its mouse, keyboard and
 * close messages. InstallBaccaratButtons fills the button table and hands the kit two forms of
 * callbacks; after that BaccaratInputHandler and BaccaratWndProc only forward their arguments, and
 * this game's rules come in through the forms. The callbacks act on baccaratClient, which may be
 * null, so those that need it check it first. Stakes and limits are left to the betting functions,
 * whose result decides whether a chip is heard.
 */
#include "games/baccarat/baccarat_window.h"

#include "games/baccarat/baccarat_bets.h"
#include "games/baccarat/baccarat_client.h"
#include "shell/audio/sound_play.h"
#include "shell/frame/frame_view.h"
#include "shell/frame/online_help.h"
#include "shell/ui/button_press.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_input.h"
#include "shell/card_table/card_table_kit.h"
#include "shell/card_table/card_table_window.h"

namespace baccarat {

namespace layout = baccarat_layout;

ButtonEntry baccaratButtons[kBaccaratButtons] = {};

namespace {

bool IsChip(int id) { return id >= kFirstChipButton && id <= kLastChipButton; }
// A plain range test, so the three area ids must stay consecutive with Tie last; StakeOn takes
// whatever is neither Player nor Banker as Tie.
bool IsArea(int id) { return id >= kPlayerAreaButton && id <= kTieAreaButton; }

void Effect(const char* file) { PlaySoundFile(file, 0, kSoundEffect); }

constexpr auto kHoverTexts = button_layout::HoverTextsById<kBaccaratButtons>(layout::kButtons);

// Areas are silent here: their chip sound waits for LeftAction, which plays it only when
// PlaceBaccaratChip reports success.
void LeftDownSound(int id) {
  if (IsChip(id)) {
    if (card_table::bettingOpen) Effect(layout::kChipSound);
  } else if (id == kOptionsButton || id == kHelpButton || id == kDealButton || id == kExitButton ||
             id == kNewGameButton) {
    Effect(layout::kButtonSound);
  }
}

void LeftAction(int id) {
  BaccaratClientState* s = baccaratClient;
  switch (id) {
    case kOptionsButton:
      // The kit shows its own box when the dialog cannot be shown.
      card_table::ShowCardTableConfigDialog();
      return;
    case kHelpButton: ShowOnlineHelp(); return;
    case kDealButton:
      if (s && IsRunning()) RequestAction(s, 'D');
      return;
    case kExitButton: PostMessage(MainWindow(), WM_CLOSE, 0, 0); return;
    case kNewGameButton:
      continueRequested = 1;
      // Disabled at once, so the button shows that the request in continueRequested has been
      // taken.
      DisableButton(kNewGameButton);
      UpdateCursor();
      return;
    default:
      if (!s) return;
      if (IsChip(id)) {
        ChooseChip(s, id - kFirstChipButton);
        // Follows the choice directly, because the balance may not cover the chip just pressed;
        // the choice then steps down to one it does cover.
        SelectAffordableChip(s);
      } else if (IsArea(id) && !LayingLastBet()) {
        if (PlaceBaccaratChip(s->chipValue, id)) Effect(layout::kChipSound);
      }
      return;
  }
}

double StakeOn(const BaccaratClientState* s, int area) {
  return area == kPlayerAreaButton   ? s->playerBet
         : area == kBankerAreaButton ? s->bankerBet
                                     : s->tieBet;
}

// Takes chips off by placing the chosen chip's value negated. With nothing on the area it returns
// early, so an empty area gives neither a change nor a sound.
void RightAction(int id) {
  const BaccaratClientState* s = baccaratClient;
  if (!s || !IsArea(id) || !(StakeOn(s, id) > 0)) return;
  if (PlaceBaccaratChip(-s->chipValue, id)) Effect(layout::kChipSound);
}

// A right press on an area takes chips off it, so a restore must see it.
bool LogsRight(int id) { return IsArea(id); }

int ProgramPress() { return baccaratClient ? baccaratClient->programPress : 0; }

void SpaceKey() {
  if (CanRepeatLastBet()) RepeatLastBet();
}

void RequestExit() {
  if (baccaratClient) RequestAction(baccaratClient, 'E');
}

// The counter and the continue flag go in as addresses, so the kit works on the live variables and
// not on copies made at install time.
const card_table::CardTableInputForm kInputForm = {
    .buttonCount = kBaccaratButtons,
    .hoverTexts = kHoverTexts.data(),
    .leftDownSound = LeftDownSound,
    .leftAction = LeftAction,
    .rightAction = RightAction,
    .logsLeft = card_table::LogsLeftPress,
    .logsRight = LogsRight,
    .stepCounter = &clientStepCounter,
    .continueRequested = &continueRequested,
    .programPress = ProgramPress,
};

const card_table::CardTableWindowForm kWindowForm = {
    .boxTitle = "Baccarat",
    .firstChipButton = kFirstChipButton,
    .spaceKey = SpaceKey,
    .continueRequested = &continueRequested,
    .requestExit = RequestExit,
};

bool StartsEnabled(int id) {
  return id == kStatusBarButton || id == kOptionsButton || id == kHelpButton || id == kExitButton;
}

}  // namespace

void InstallBaccaratButtons() {
  // The table is filled before it is handed over, so the kit receives finished entries.
  FillButtonTable<layout::ButtonLayout>(baccaratButtons, layout::kButtons, StartsEnabled);
  card_table::InstallCardTableButtons(baccaratButtons, kBaccaratButtons, BaccaratInputHandler,
                                      &kInputForm, &kWindowForm);
}

void BaccaratInputHandler(int x, int y, int message, int keyState, int forcedId) {
  card_table::CardTableInputHandler(x, y, message, keyState, forcedId);
}

LRESULT BaccaratWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return card_table::CardTableWndProc(window, message, wParam, lParam);
}

}  // namespace baccarat
