/*
 * Turns mouse messages into button presses: the point is looked up in the button map, the form's
 * hook may exchange the id, and the handlers then draw, play sounds, log and run actions. The left
 * and right mouse buttons each keep a held id from down to up, and a press counts only if it ends
 * on the same button while that is still enabled. UseCardTableInput keeps just the form's address,
 * so the form must outlive its use; with no form, an empty one stands in and its hooks are
 * skipped.
 */
#include "shell_b/card_table_input.h"

#include "shell/frame/app_setup.h"
#include "shell/frame/frame.h"
#include "shell/graphics/button_map.h"
#include "shell/restore/playback.h"
#include "shell/ui/status_line.h"
#include "shell_b/card_table_config.h"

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

// Look 1 for an enabled button, 0 for a disabled one.
void DrawNormal(int id) { DrawButton(&sheetDib, id, IsButtonEnabled(id) ? 1 : 0); }

int32_t Step() { return Input().stepCounter ? *Input().stepCounter : 0; }

// A disabled button leaves nothing held, so the callers play no sound and the matching up finds no
// press to finish.
void Hold(int* held, int id) {
  if (!IsButtonEnabled(id)) {
    *held = 0;
    return;
  }
  *held = id;
  DrawButton(&sheetDib, id, 2);
}

void LeftDown(int id) {
  Hold(&heldButton, id);
  if (heldButton && Input().leftDownSound) Input().leftDownSound(id);
}

void LeftUp(int id) {
  const CardTableInputForm& f = Input();
  // With the New Game button off any click ends the result display.
  if (!NewGameButtonOn() && f.continueRequested) *f.continueRequested = 1;
  // The held id is cleared before the action runs, so code reached from the action already finds
  // nothing held.
  const int held = heldButton;
  heldButton = 0;
  if (held == 0) return;
  if (held == id && IsButtonEnabled(id)) {
    if (ButtonEntry* b = ButtonAtId(id)) b->clicked = 1;
    const bool logged = f.logsLeft ? f.logsLeft(id) : LogsLeftPress(id);
    // Logging comes before the action, so that whatever the action logs itself follows the press
    // that caused it.
    if (logged) btnLogClient.Add(id, Step());
    if (f.leftAction) f.leftAction(id);
  }
  // Drawn last, the button shows the enabled state the action left behind; a press released
  // elsewhere also gets its normal look back here.
  DrawNormal(held);
}

void RightDown(int id) {
  Hold(&rightHeldButton, id);
  if (rightHeldButton && Input().rightDownSound) Input().rightDownSound(id);
}

void RightUp(int id) {
  const CardTableInputForm& f = Input();
  const int held = rightHeldButton;
  rightHeldButton = 0;
  if (held == 0) return;
  if (held == id && IsButtonEnabled(id)) {
    if (ButtonEntry* b = ButtonAtId(id)) b->clicked = 2;
    // Logged as the right press it was, so that a restore replays it as one.
    if (f.logsRight && f.logsRight(id)) btnLogClient.AddValue(id, Step(), kRightPressValue);
    if (f.rightAction) f.rightAction(id);
  }
  DrawNormal(held);
}

// Sliding off the held button only changes its look: the hold stays, and sliding back with the
// left button down shows it pressed again. The right button's hold is not followed.
void MouseMove(int id, bool leftDown) {
  if (heldButton != 0) {
    if (leftDown && id == heldButton && IsButtonEnabled(heldButton)) {
      DrawButton(&sheetDib, heldButton, 2);
    } else {
      DrawNormal(heldButton);
    }
  }
  if (id == hoverButton) return;
  hoverButton = id;
  const char* text = HoverText(id);
  if (IsButtonEnabled(id) && text) PrintStatusMsg("%s", text);
  UpdateCursor();
}

}  // namespace

void UseCardTableInput(const CardTableInputForm* form) {
  inputForm = form;
  // Ids held or hovered under the former form may mean other buttons in the new one.
  ReleaseHeldButtons();
}

bool LogsLeftPress(int id) { return id != 0 && id != 2 && id != 3 && id != 13; }

void CardTableInputHandler(int x, int y, int message, int keyState, int forcedId) {
  // A forced id stands for a whole click, down and up at once, and ignores the point; message only
  // chooses between right and left.
  if (forcedId > 0) {
    const int id = HitButton(forcedId);
    if (!ButtonAtId(id)) return;
    if (message == kRightClick) {
      RightDown(id);
      RightUp(id);
    } else {
      LeftDown(id);
      LeftUp(id);
    }
    return;
  }
  const int id = HitButton(ButtonAt(buttonMap, x - drawOriginX, y - drawOriginY, Input().buttonCount));
  switch (message) {
    case WM_MOUSEMOVE: MouseMove(id, (keyState & MK_LBUTTON) != 0); break;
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
