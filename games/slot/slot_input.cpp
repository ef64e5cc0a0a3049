// The Slot machine's button table and mouse handler: presses drawn while
// held, hover names on the status line, and what a left click on each
// button does. A right click only draws the button pressed and released.
#include <cstddef>

#include "games/slot/slot_client.h"
#include "games/slot/slot_layout.h"
#include "games/slot/slot_money.h"
#include "games/slot/slot_window.h"
#include "shell/audio/sound_play.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/frame_view.h"
#include "shell/frame/online_help.h"
#include "shell/graphics/button_map.h"
#include "shell/kits/chip_values.h"
#include "shell/ui/button_press.h"
#include "shell/ui/pointer_routing.h"
#include "shell/ui/status_line.h"

namespace slot {

namespace layout = slot_layout;

ButtonEntry slotButtons[kSlotButtonCount] = {};

namespace {

int pressedButton = 0;       // held by the left button
int rightPressedButton = 0;  // held by the right button

constexpr auto kHoverNames = button_layout::HoverTextsById<kSlotButtonCount>(layout::kButtons);

bool StartsEnabled(int id) {
  return id == kHelpButton || id == kOptionsButton || id == kQuitButton;
}

void PlayEffect(const char* file) { PlaySoundFile(file, 0, kSoundEffect); }

bool MachineSound(int id) {
  return id == kCashOutButton || id == kBetOneButton || id == kSpinButton || id == kBetThreeButton;
}

void LeftClick(int id) {
  SlotClientState* s = slotClient;
  switch (id) {
    case kHelpButton: ShowOnlineHelp(); return;
    case kOptionsButton: ShowSlotConfigDialog(); return;
    case kQuitButton: PostMessage(MainWindow(), WM_CLOSE, 0, 0); return;
    default: break;
  }
  if (!s) return;
  if (id >= kFirstInsertButton && id <= kLastInsertButton) {
    InsertMoney(s, chips::kChipValues[id - kFirstInsertButton]);
  } else if (id >= kFirstMachineButton && id <= kLastMachineButton) {
    ChangeMachine(s, Dollars(chips::kCoinValueCents[id - kFirstMachineButton]));
  } else if (id == kCashOutButton) {
    CashOut(s);
  } else if (id == kBetOneButton) {
    BetOne(s);
  } else if (id == kBetThreeButton) {
    BetThree(s);
  } else if (id == kSpinButton) {
    PressSpin(s);
  } else if (id == kLeverButton) {
    PullLever(s);
  }
}

void LeftDown(int id) {
  if (!HoldButton(&pressedButton, id)) return;
  PlayEffect(MachineSound(id) ? layout::kMachineButtonSound : layout::kButtonSound);
}

void LeftUp(int id) {
  if (!ReleaseHeldButton(&pressedButton, id)) return;
  slotButtons[id].clicked = 1;
  LeftClick(id);
  DrawButtonNormal(id);
}

void RightDown(int id) { HoldButton(&rightPressedButton, id); }

void RightUp(int id) {
  if (ReleaseHeldButton(&rightPressedButton, id)) DrawButtonNormal(id);
}

// Spin and Bet 3 name themselves on the status line even while disabled.
void MouseMove(int id, bool leftHeld) {
  const bool entered = id != hoverButton;
  FollowPointer(pressedButton, id, leftHeld, HoverName(id));
  if (entered && !IsButtonEnabled(id) && (id == kSpinButton || id == kBetThreeButton)) {
    PrintStatusMsg("%s", HoverName(id));
  }
}

}  // namespace

void InstallSlotButtons() {
  FillButtonTable<layout::ButtonLayout>(slotButtons, layout::kButtons, StartsEnabled);
  // Only the current machine's button shows its picture (ShowDenomination).
  for (int id = kFirstMachineButton; id <= kLastMachineButton; ++id) {
    slotButtons[id].kind = kButtonHotSpot;
  }
  buttonForm = ButtonTableForm{};
  buttonForm.table = slotButtons;
  buttonForm.size = kSlotButtonCount;
  buttonForm.inputHandler = SlotInputHandler;
  hoverButton = 0;
  pressedButton = rightPressedButton = 0;
}

const char* HoverName(int id) { return button_layout::HoverTextOf(kHoverNames, id); }

int PressedButton() { return pressedButton; }
void ReleaseHeldButtons() { pressedButton = rightPressedButton = 0; }

// A forced press is a left click, whatever code it comes with.
void SlotInputHandler(int x, int y, int message, int keyState, int forcedId) {
  static constexpr PointerActions kActions = {MouseMove, LeftDown, LeftUp, RightDown, RightUp};
  if (forcedId > 0) {
    if (ButtonAtId(forcedId)) PressForcedButton(kActions, forcedId, kLeftClick);
    return;
  }
  RoutePointer(kActions, ButtonAt(buttonMap, x - drawOriginX, y - drawOriginY, kSlotButtonCount),
               message, keyState);
}

}  // namespace slot
