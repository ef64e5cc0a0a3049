// The Craps button table and the mouse handler: presses drawn while held,
// hover names on the status line, and what a left or right click on each
// button does.
#include <cmath>

#include "games/craps/craps_bet_entry.h"
#include "games/craps/craps_chips.h"
#include "games/craps/craps_client.h"
#include "games/craps/craps_layout.h"
#include "games/craps/craps_rules.h"
#include "games/craps/craps_view.h"
#include "games/craps/craps_window.h"
#include "shell/frame/app_setup.h"
#include "shell/graphics/button_map.h"
#include "shell/frame/frame_view.h"
#include "shell/frame/online_help.h"
#include "shell/restore/playback.h"
#include "shell/audio/sound_play.h"
#include "shell/ui/button_press.h"
#include "shell/ui/pointer_routing.h"

namespace craps {

namespace layout = craps_layout;

ButtonEntry crapsButtons[kCrapsButtons] = {};

namespace {

using craps_layout::kButtonSound;
using craps_layout::kChipSound;

constexpr int kChipButtons = 5;  // $1, $5, $25, $100, $500 from layout::kFirstChipButton

int pressedButton = 0;       // held by the left button
int rightPressedButton = 0;  // held by the right button

constexpr auto kHoverNames = button_layout::HoverTextsById<kCrapsButtons>(layout::kButtons);

bool IsChipButton(int id) {
  return id >= layout::kFirstChipButton && id < layout::kFirstChipButton + kChipButtons;
}

bool StartsEnabled(int id) {
  return id == layout::kInfoBar || id == layout::kOptionsButton || id == layout::kHelpButton ||
         id == layout::kInfoMenu || IsChipButton(id);
}

void PlayEffect(const char* file) { PlaySoundFile(file, 0, kSoundEffect); }

// The whole dollars that take a stake off completely.
int WholeStake(float stake) { return static_cast<int>(std::ceil(stake)); }

void PlaceWithSound(int amount, int bet) {
  if (PlaceCrapsChip(amount, bet)) PlayEffect(kChipSound);
}

void LeftClick(int id) {
  CrapsClientState* s = crapsClient;
  switch (id) {
    case layout::kOptionsButton:
      PlayEffect(kButtonSound);
      if (!ShowCrapsConfigDialog()) {
        MessageBox(MainWindow(), "Unable to show the config dialog", "Craps", MB_OK);
      }
      DrawAllChipStacks(0);
      return;
    case layout::kHelpButton:
      PlayEffect(kButtonSound);
      ShowOnlineHelp();
      return;
    case layout::kExitButton: PostMessage(MainWindow(), WM_CLOSE, 0, 0); return;
    case layout::kRollButton:
      if (IsRunning() && s) RequestAction(s, 'R');
      return;
    default: break;
  }
  if (!s) return;
  if (IsChipButton(id)) {
    SetChip(s, id - layout::kFirstChipButton);
    SelectAffordableChip();
    return;
  }
  const int bet = BetOfButton(id);
  if (bet < 0) return;
  if (bet == kDontPass && s->comeOut != 1) return;  // Don't Pass takes chips on the come-out only
  PlaceWithSound(s->chipValue, bet);
}

void RightClick(int id) {
  CrapsClientState* s = crapsClient;
  const int bet = BetOfButton(id);
  if (!s || bet < 0) return;
  if (bet == kDontPass) {
    if (s->comeOut == 1) {
      PlaceWithSound(s->negChipValue, kDontPass);
    } else {
      // While a point is on the odds come off first, then the whole bet.
      if (s->stake[kDontPassOdds] > 0) {
        PlaceCrapsChip(-WholeStake(s->stake[kDontPassOdds]), kDontPassOdds);
      }
      if (s->stake[kDontPass] > 0) PlaceCrapsChip(-WholeStake(s->stake[kDontPass]), kDontPass);
    }
    return;
  }
  if (bet >= kDontComePointOdds4 && bet < kDontComePointOdds4 + 6) {
    const int point = bet - 6;  // the don't-come point under these odds
    if (s->stake[bet] > 0) {
      PlaceWithSound(s->negChipValue, bet);
    } else if (s->stake[point] > 0) {
      PlaceWithSound(-WholeStake(s->stake[point]), point);
    }
    return;
  }
  if (s->stake[bet] > 0) PlaceWithSound(s->negChipValue, bet);
}

void LeftDown(int id) {
  if (!HoldButton(&pressedButton, id)) return;
  if (id == layout::kExitButton || id == layout::kRollButton) PlayEffect(kButtonSound);
  if (ChipButtonSound(id) && bettingOpen) PlayEffect(kChipSound);
}

void LeftUp(int id) {
  if (!ReleaseHeldButton(&pressedButton, id)) return;
  crapsButtons[id].clicked = 1;
  if (id != layout::kOptionsButton && id != layout::kHelpButton && id != layout::kExitButton) {
    LogCrapsPress(id, false);
  }
  LeftClick(id);
  DrawButtonNormal(id);
}

void RightDown(int id) { HoldButton(&rightPressedButton, id); }

void MovePointer(int id, bool leftHeld) {
  FollowPointer(pressedButton, id, leftHeld, HoverName(id));
}

void RightUp(int id) {
  if (!ReleaseHeldButton(&rightPressedButton, id)) return;
  crapsButtons[id].clicked = 2;
  // Logged like a left press, so that a restore takes the chips off again.
  if (BetOfButton(id) >= 0) LogCrapsPress(id, true);
  RightClick(id);
  DrawButtonNormal(id);
}

}  // namespace

void InstallCrapsButtons() {
  // Ids the layout leaves out are hot spots of no size: never drawn or hit.
  FillButtonTable<craps_layout::ButtonLayout>(crapsButtons, craps_layout::kButtons, StartsEnabled);
  buttonForm = ButtonTableForm{};
  buttonForm.table = crapsButtons;
  buttonForm.size = kCrapsButtons;
  buttonForm.inputHandler = CrapsInputHandler;
  buttonForm.inputBlocked = CrapsInputBlocked;
  hoverButton = 0;
  ReleaseHeldButtons();
}

const char* HoverName(int id) { return button_layout::HoverTextOf(kHoverNames, id); }

int ChipButtonSound(int id) { return IsChipButton(id) ? 1 : 0; }

int PressedButton() { return pressedButton; }
void ReleaseHeldButtons() { pressedButton = rightPressedButton = 0; }

void CrapsInputHandler(int x, int y, int message, int keyState, int forcedId) {
  static constexpr PointerActions kActions = {MovePointer, LeftDown, LeftUp, RightDown, RightUp};
  if (forcedId > 0) {
    if (ButtonAtId(forcedId)) PressForcedButton(kActions, forcedId, message);
    return;
  }
  RoutePointer(kActions, ButtonAt(buttonMap, x - drawOriginX, y - drawOriginY, kCrapsButtons),
               message, keyState);
}

void LogCrapsPress(int button, bool right) {
  if (right) {
    btnLogClient.AddValue(button, clientStepCounter, kRightPressValue);
  } else {
    btnLogClient.Add(button, clientStepCounter);
  }
}

namespace {

// A press that a round of Craps logs: a left release of any button but
// Options, Help and Exit, a right release of a bet spot, at a step the round
// reaches.
bool IsLoggablePress(const btnLog& press) {
  if (press.step < 0 || press.step > kMaxRoundStep) return false;
  if (press.button <= 0 || press.button >= kCrapsButtons) return false;
  if (press.value == kRightPressValue) return BetOfButton(press.button) >= 0;
  return press.value == kLeftPressValue && press.button != layout::kOptionsButton &&
         press.button != layout::kHelpButton && press.button != layout::kExitButton;
}

}  // namespace

void ReplayCrapsButtons(int32_t step) { btnPlaybackClient.ReplayButtons(step, IsLoggablePress); }

int CrapsInputBlocked() { return btnPlaybackClient.IsInputBlocked(); }

}  // namespace craps
