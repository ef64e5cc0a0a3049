/*
 * Gives the shared card-table window and input handler their Caribbean Poker behaviour: which
 * button a hit stands for, how it sounds and what it does. InstallCaribbeanButtons hands over the
 * button table and the two form records through which the shared code calls back. Chip and
 * ante-spot presses change the ante at once, while Deal, Surrender, Bet and Exit leave a request
 * in the client state. New Game sets the continue flag instead.
 */
#include "games/caribbean_poker/caribbean_poker_window.h"

#include "games/caribbean_poker/caribbean_poker_ante.h"
#include "games/caribbean_poker/caribbean_poker_client.h"
#include "shell/audio/sound_play.h"
#include "shell/frame/frame_view.h"
#include "shell/frame/online_help.h"
#include "shell/kits/chip_values.h"
#include "shell/ui/button_press.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_input.h"
#include "shell/card_table/card_table_kit.h"
#include "shell/card_table/card_table_window.h"

namespace caribbean_poker {

namespace layout = caribbean_poker_layout;

ButtonEntry caribbeanButtons[kCaribbeanButtons] = {};

namespace {

using chips::kChipValues;

bool IsChip(int id) { return id >= kFirstChipButton && id <= kLastChipButton; }
// Valid only for ids that pass IsChip; another id would index outside kChipValues.
int ChipValue(int id) { return kChipValues[id - kFirstChipButton]; }

void Effect(const char* file) { PlaySoundFile(file, 0, kSoundEffect); }

constexpr auto kHoverTexts = button_layout::HoverTextsById<kCaribbeanButtons>(layout::kButtons);

// New game lies on Surrender's place: while it is enabled a hit there is New
// game.
int HitButton(int id) {
  if (id == kSurrenderButton && IsButtonEnabled(kNewGameButton)) return kNewGameButton;
  return id;
}

// Sound belongs to the press-down and the action to the release, so a key press, which is a
// release alone, stays silent. The ante spot sounds only when the last ante can really be laid
// again.
void LeftDownSound(int id) {
  if (IsChip(id)) {
    if (card_table::bettingOpen && card_table::ChipButtonSound(id)) Effect(layout::kChipSound);
  } else if (id == kDealButton || id == kExitButton || id == kNewGameButton) {
    Effect(layout::kButtonSound);
  } else if (id == kAnteSpotButton && CanRepeatLastBet()) {
    Effect(layout::kChipSound);
  }
}

// With no ante there is nothing to take off, so the press is silent.
void RightDownSound(int id) {
  const CaribbeanClientState* s = caribbeanClient;
  if (!s || !(IsChip(id) || id == kAnteSpotButton)) return;
  if (card_table::bettingOpen && s->ante > 0) Effect(layout::kChipSound);
}

void LeftAction(int id) {
  CaribbeanClientState* s = caribbeanClient;
  switch (id) {
    case kOptionsButton:
      Effect(layout::kButtonSound);
      // The kit shows its own box when the dialog cannot be shown.
      card_table::ShowCardTableConfigDialog();
      return;
    case kHelpButton:
      Effect(layout::kButtonSound);
      ShowOnlineHelp();
      return;
    case kDealButton:
      if (!s) return;
      // Remembered before the request goes out, so that the ante spot can lay this amount again in
      // a later round.
      s->lastBet = s->ante;
      if (IsRunning()) RequestAction(s, 'D');
      return;
    case kSurrenderButton:
      if (s && IsRunning()) RequestAction(s, 'S');
      return;
    case kBetButton:
      if (s && IsRunning()) RequestAction(s, 'B');
      return;
    case kAnteSpotButton: RepeatLastBet(); return;
    // Exit goes through WM_CLOSE, so the button and the window's own close meet the same check.
    case kExitButton: PostMessage(MainWindow(), WM_CLOSE, 0, 0); return;
    case kNewGameButton:
      continueRequested = 1;
      // Disabled at once: from here HitButton lets the same place act as Surrender again.
      DisableButton(kNewGameButton);
      UpdateCursor();
      return;
    default:
      if (IsChip(id)) PlaceAnteChip(ChipValue(id));
      return;
  }
}

void RightAction(int id) {
  const CaribbeanClientState* s = caribbeanClient;
  if (IsChip(id)) {
    PlaceAnteChip(-ChipValue(id));
  } else if (id == kAnteSpotButton && s) {
    // A negative amount takes chips off: an ante of 125 has a top chip of 25 and drops to 100.
    PlaceAnteChip(-TopChip(s->ante));
  }
}

// Right presses change the ante, so a restore must see them.
bool LogsRight(int id) { return IsChip(id) || id == kAnteSpotButton; }

// Space lays the last ante again as a press of the ante spot, so that it is
// logged for a restore like a click.
void SpaceKey() { PressButtonKey(kAnteSpotButton, kLeftClick); }

void RequestExit() {
  if (caribbeanClient) RequestAction(caribbeanClient, 'E');
}

// The counter and the continue flag are passed by address, so the shared handler works on their
// current values.
const card_table::CardTableInputForm kInputForm = {
    .buttonCount = kCaribbeanButtons,
    .hoverTexts = kHoverTexts.data(),
    .hitButton = HitButton,
    .leftDownSound = LeftDownSound,
    .rightDownSound = RightDownSound,
    .leftAction = LeftAction,
    .rightAction = RightAction,
    .logsLeft = card_table::LogsLeftPress,
    .logsRight = LogsRight,
    .stepCounter = &clientStepCounter,
    .continueRequested = &continueRequested,
};

const card_table::CardTableWindowForm kWindowForm = {
    .boxTitle = "Caribbean Poker",
    .spaceKey = SpaceKey,
    .continueRequested = &continueRequested,
    .requestExit = RequestExit,
};

bool StartsEnabled(int id) {
  return id == kStatusBarButton || id == kOptionsButton || id == kHelpButton || id == kExitButton;
}

}  // namespace

void InstallCaribbeanButtons() {
  // The table is filled before it is handed over, with four buttons enabled at the start.
  FillButtonTable<layout::ButtonLayout>(caribbeanButtons, layout::kButtons, StartsEnabled);
  card_table::InstallCardTableButtons(caribbeanButtons, kCaribbeanButtons, CaribbeanInputHandler,
                                      &kInputForm, &kWindowForm);
}

void CaribbeanInputHandler(int x, int y, int message, int keyState, int forcedId) {
  card_table::CardTableInputHandler(x, y, message, keyState, forcedId);
}

LRESULT CaribbeanWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return card_table::CardTableWndProc(window, message, wParam, lParam);
}

}  // namespace caribbean_poker
