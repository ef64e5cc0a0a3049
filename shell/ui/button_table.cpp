/*
 * Keeps the installed button form and draws its buttons into the screen buffer's background.
 * Enabling or disabling changes only an entry's flag; the picture follows when DrawButton or
 * RedrawButtons runs. Each entry remembers its last look, which lets repeated draws be skipped.
 * Hover state decides the cursor, and key or replayed presses go to the form's input handler.
 */
#include "shell/ui/button_table.h"

#include <algorithm>

#include "platform/platform.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/frame_view.h"
#include "shell/graphics/screen_buffer.h"

ButtonTableForm buttonForm;
int32_t hoverButton = 0;

ButtonEntry* ButtonAtId(int id) {
  if (!buttonForm.table || id < 0 || id >= buttonForm.size) return nullptr;
  return &buttonForm.table[id];
}

void DrawButton(const CDib* sheet, int id, int look) {
  ButtonEntry* b = ButtonAtId(id);
  // A look already shown is not painted again; setting drawn to -1 forces the next draw.
  if (!b || b->kind == kButtonHotSpot || b->drawn == look) return;
  if (look >= 0 && look <= 2) {
    const int sx = b->source[look][0];
    const int sy = b->source[look][1];
    if (sx != -1 && sy != -1) {
      if (b->kind == kButtonOpaque) {
        screenBuffer.DrawToBackground(b->x, b->y, sheet, sx, sy, b->width, b->height, -1);
      } else if (b->kind == kButtonKeyed) {
        screenBuffer.DrawToBackground(b->x, b->y, sheet, sx, sy, b->width, b->height,
                                      TransparentKey());
      }
    } else {
      // A source of -1 means the look has no picture, so the table background is put back, which
      // also wipes an earlier look.
      screenBuffer.RestoreBackground(b->x, b->y, b->width, b->height);
    }
  }
  b->drawn = look;
}

void RedrawButtons() {
  for (int id = 0; id < buttonForm.size && buttonForm.table; ++id) {
    DrawButton(&sheetDib, id, buttonForm.table[id].enabled == 1 ? 1 : 0);
  }
  UpdateCursor();
}

// The form is copied but its table pointer is shared, so the table must outlive its use here.
void InstallButtonForm(const ButtonTableForm& form) {
  buttonForm = form;
  hoverButton = 0;
}

void EnableButton(int id) {
  if (ButtonEntry* b = ButtonAtId(id)) b->enabled = 1;
}

void SetButtonEnabled(int id, bool enabled) {
  if (ButtonEntry* b = ButtonAtId(id)) b->enabled = enabled ? 1 : 0;
}

void DisableButton(int id) { SetButtonEnabled(id, false); }

void SetButtonsEnabled(int first, int last, bool enabled) {
  // Only ids inside the table are walked, so no bound overflows the count.
  const int from = std::max(first, 0);
  // With size 3, a request for -5 to 99 walks ids 0 to 2.
  const int to = std::min(last, buttonForm.size - 1);
  for (int id = from; id <= to; ++id) SetButtonEnabled(id, enabled);
}

void DisableButtonRange(int first, int last) { SetButtonsEnabled(first, last, false); }

int IsButtonEnabled(int id) {
  // A game's rule replaces the table's flag entirely, even for ids outside the table.
  if (buttonForm.enabledRule) return buttonForm.enabledRule(id);
  const ButtonEntry* b = ButtonAtId(id);
  return b && b->enabled == 1 ? 1 : 0;
}

namespace {
// Refreshes the cursor once after the whole range, since the hovered button may have changed
// state; SetButtonsEnabled leaves that to its caller.
void SetRange(int first, int last, int32_t enabled) {
  for (int id = first; id <= last; ++id) {
    if (ButtonEntry* b = ButtonAtId(id)) b->enabled = enabled;
  }
  UpdateCursor();
}
}  // namespace

void DisableChipButtons() { SetRange(buttonForm.chipFirst, buttonForm.chipLast, 0); }
void DisableBetButtons() { SetRange(buttonForm.betFirst, buttonForm.size - 1, 0); }
void DisableTableButtons() { SetRange(buttonForm.tableFirst, buttonForm.size - 1, 0); }
void EnableTableButtons() { SetRange(buttonForm.tableFirst, buttonForm.size - 1, 1); }

void UpdateCursor() {
  if (IsButtonEnabled(hoverButton)) {
    SetCursor(LoadCursor(AppInstance(), kHandCursorId));
  } else {
    // A null instance selects the system's own arrow rather than an application resource.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
  }
}

void PressButtonKey(int id, int code) {
  if (buttonForm.inputBlocked && buttonForm.inputBlocked()) return;
  // Key presses carry the point (0, 0) and name their button in the last argument, where mouse
  // messages pass 0.
  if (buttonForm.inputHandler) buttonForm.inputHandler(0, 0, code, 0, id);
}

// Skips the inputBlocked check, so a replayed press gets through while the player's input is held
// back.
void ReplayButton(int id, int code) {
  if (buttonForm.inputHandler) buttonForm.inputHandler(0, 0, code, 0, id);
}
