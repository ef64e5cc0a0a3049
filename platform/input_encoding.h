// How device input is packed into window messages; shared by the window
// backends and tested on its own.
#pragma once

#include "platform/platform.h"

namespace platform::detail {

// Mouse messages' lParam: client y in the high word, x in the low word.
inline LPARAM PointParam(int x, int y) {
  return (static_cast<LPARAM>(y) << 16) | static_cast<LPARAM>(x & 0xFFFF);
}

// Key messages' lParam: a repeat count of 1; bit 30 when the key was already
// down (a repeat, and every release); bit 31 for a release.
inline LPARAM KeyParam(bool repeat, bool release) {
  LPARAM bits = 1;
  if (repeat || release) bits |= kKeyRepeatBit;
  if (release) bits |= kKeyReleaseBit;
  return bits;
}

struct HeldInput {
  bool left = false, right = false, middle = false, shift = false, control = false;
};
inline WPARAM MouseFlags(const HeldInput& held) {
  WPARAM flags = 0;
  if (held.left) flags |= MK_LBUTTON;
  if (held.right) flags |= MK_RBUTTON;
  if (held.middle) flags |= MK_MBUTTON;
  if (held.shift) flags |= MK_SHIFT;
  if (held.control) flags |= MK_CONTROL;
  return flags;
}

enum class MouseButton { Left, Right, Middle };
// The message for a button press or release; `clicks` counts quick presses
// in a row (1 for a single press). Every second quick left press is a double
// click for a class that asks for them. 0 for a button without messages.
inline UINT MouseButtonMessage(MouseButton button, bool down, int clicks,
                               bool classWantsDoubleClicks) {
  switch (button) {
    case MouseButton::Left:
      if (!down) return WM_LBUTTONUP;
      return classWantsDoubleClicks && clicks >= 2 && clicks % 2 == 0 ? WM_LBUTTONDBLCLK
                                                                      : WM_LBUTTONDOWN;
    case MouseButton::Right: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case MouseButton::Middle: return 0;
  }
  return 0;
}

}  // namespace platform::detail
