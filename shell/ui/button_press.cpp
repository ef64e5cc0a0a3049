/*
 * Tracks one press through the caller's held id, where 0 means nothing is held. A hold sets the
 * id, pointer moves switch its look, and a release clears it and tells whether the press counts.
 * Mouse messages reach the game through the handler in buttonForm.
 */
#include "shell/ui/button_press.h"

#include "shell/frame/app_setup.h"
#include "shell/ui/button_table.h"
#include "shell/ui/status_line.h"

void DrawButtonNormal(int id) { DrawButton(&sheetDib, id, IsButtonEnabled(id) ? 1 : 0); }

bool HoldButton(int* held, int id) {
  if (!IsButtonEnabled(id)) return false;
  *held = id;
  DrawButton(&sheetDib, id, 2);
  return true;
}

void HoldForcedButton(int* held, int id) { *held = id; }

void HoldForcedEnabledButton(int* held, int id) { *held = IsButtonEnabled(id) ? id : 0; }

bool ReleaseHeldButton(int* held, int id) {
  // Cleared before the checks, so even a release that does not count ends the hold.
  const int was = *held;
  *held = 0;
  if (was == 0) return false;
  if (was != id || !IsButtonEnabled(id)) {
    DrawButtonNormal(was);
    return false;
  }
  return true;
}

void FollowPointer(int held, int id, bool leftHeld, const char* hoverName) {
  if (held != 0) {
    if (leftHeld && id == held && IsButtonEnabled(held)) {
      DrawButton(&sheetDib, held, 2);
    } else {
      DrawButtonNormal(held);
    }
  }
  if (id == hoverButton) return;
  hoverButton = id;
  // UpdateCursor reads hoverButton, so the new id must be stored before this point.
  if (IsButtonEnabled(id) && hoverName) PrintStatusMsg("%s", hoverName);
  UpdateCursor();
}

bool RouteMouseMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: break;
    default: return false;
  }
  // Blocked input still returns true: the message counts as taken.
  if (buttonForm.inputBlocked && buttonForm.inputBlocked()) return true;
  if (buttonForm.inputHandler) {
    // The int16_t casts keep the sign: a low word of 0xFFFF arrives as -1, not 65535.
    buttonForm.inputHandler(static_cast<int16_t>(lParam & 0xFFFF),
                            static_cast<int16_t>((lParam >> 16) & 0xFFFF),
                            static_cast<int>(message), static_cast<int>(wParam), 0);
  }
  return true;
}
