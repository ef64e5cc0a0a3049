#include "shell/card_table/card_table_input.h"

#include "shell/frame/app_setup.h"
#include "shell/graphics/button_map.h"
#include "shell/restore/playback.h"
#include "shell/ui/button_press.h"
#include "shell/card_table/card_table_buttons.h"
#include "shell/card_table/card_table_config.h"

namespace card_table {

namespace {

const CardTableInputForm* inputForm = nullptr;
int heldButton = 0;       // held by the left button
int rightHeldButton = 0;  // held by the right button

const CardTableInputForm& Input() {
  static const CardTableInputForm kNone{};
  return inputForm ? *inputForm : kNone;
}

int HitButton(int id) { return Input().hitButton ? Input().hitButton(id) : id; }

const char* HoverText(int id) {
  const CardTableInputForm& f = Input();
  if (!f.hoverTexts || id <= 0 || id >= f.buttonCount) return nullptr;
  return f.hoverTexts[id];
}

int32_t Step() { return Input().stepCounter ? *Input().stepCounter : 0; }

// A press on a disabled button lets go of any button still held.
void LeftDown(int id) {
  if (!HoldButton(&heldButton, id)) {
    heldButton = 0;
    return;
  }
  if (Input().leftDownSound) Input().leftDownSound(id);
}

void LeftUp(int id) {
  const CardTableInputForm& f = Input();
  // With the New Game button off any click ends the result display.
  if (!NewGameButtonOn() && f.continueRequested) *f.continueRequested = 1;
  if (!ReleaseHeldButton(&heldButton, id)) return;
  if (ButtonEntry* b = ButtonAtId(id)) b->clicked = 1;
  const bool logged = f.logsLeft ? f.logsLeft(id) : LogsLeftPress(id);
  if (logged) btnLogClient.Add(id, Step());
  if (f.leftAction) f.leftAction(id);
  if (f.programPress && f.programPress() != 0) {
    DrawButton(&sheetDib, id, 0);
  } else {
    DrawButtonNormal(id);
  }
}

void RightDown(int id) {
  if (!HoldButton(&rightHeldButton, id)) {
    rightHeldButton = 0;
    return;
  }
  if (Input().rightDownSound) Input().rightDownSound(id);
}

void RightUp(int id) {
  const CardTableInputForm& f = Input();
  if (!ReleaseHeldButton(&rightHeldButton, id)) return;
  if (ButtonEntry* b = ButtonAtId(id)) b->clicked = 2;
  // Logged as the right press it was, so that a restore replays it as one.
  if (f.logsRight && f.logsRight(id)) btnLogClient.AddValue(id, Step(), kRightPressValue);
  if (f.rightAction) f.rightAction(id);
  DrawButtonNormal(id);
}

}  // namespace

void UseCardTableInput(const CardTableInputForm* form) {
  inputForm = form;
  ReleaseHeldButtons();
}

bool LogsLeftPress(int id) {
  constexpr int kExitButton = 13;  // where the tables that take this rule have Exit
  return id != 0 && id != kOptionsButton && id != kHelpButton && id != kExitButton;
}

void CardTableInputHandler(int x, int y, int message, int keyState, int forcedId) {
  if (forcedId > 0) {
    const int id = HitButton(forcedId);
    if (!ButtonAtId(id)) return;
    // A key, a simulated or a replayed press: the release of that button.
    if (message == kRightClick) {
      HoldForcedButton(&rightHeldButton, id);
      RightUp(id);
    } else {
      HoldForcedButton(&heldButton, id);
      LeftUp(id);
    }
    return;
  }
  const int id =
      HitButton(ButtonAt(buttonMap, x - drawOriginX, y - drawOriginY, Input().buttonCount));
  switch (message) {
    case WM_MOUSEMOVE:
      FollowPointer(heldButton, id, (keyState & MK_LBUTTON) != 0, HoverText(id));
      break;
    case WM_LBUTTONDOWN: LeftDown(id); break;
    case WM_LBUTTONUP: LeftUp(id); break;
    case WM_RBUTTONDOWN: RightDown(id); break;
    case WM_RBUTTONUP: RightUp(id); break;
    default: break;
  }
}

int HeldButton() { return heldButton; }
int RightHeldButton() { return rightHeldButton; }
void ReleaseHeldButtons() {
  heldButton = rightHeldButton = 0;
  hoverButton = 0;
}

}  // namespace card_table
