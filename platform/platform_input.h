// Key and mouse codes of the input messages: virtual keys in WM_KEYDOWN and
// WM_KEYUP, button flags in the mouse messages' wParam. Included by
// platform.h.
#pragma once

// Virtual keys. Letters and digits are their upper-case ASCII codes.
enum : UINT {
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,
  VK_PAUSE = 0x13,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_NUMPAD0 = 0x60,  // .. VK_NUMPAD9 = 0x69
  VK_MULTIPLY = 0x6A,
  VK_ADD = 0x6B,
  VK_SUBTRACT = 0x6D,
  VK_DECIMAL = 0x6E,
  VK_DIVIDE = 0x6F,
  VK_F1 = 0x70,  // .. VK_F12 = 0x7B
  VK_F12 = 0x7B,
};

// Mouse message wParam: the buttons and modifier keys held.
enum : WPARAM {
  MK_LBUTTON = 0x0001,
  MK_RBUTTON = 0x0002,
  MK_SHIFT = 0x0004,
  MK_CONTROL = 0x0008,
  MK_MBUTTON = 0x0010,
};

// WM_SIZE wParam.
enum : WPARAM { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };

// WM_SETCURSOR lParam low word: where the mouse is.
enum : int { HTCLIENT = 1 };

// Key message lParam bits.
constexpr LPARAM kKeyRepeatBit = 1 << 30;  // the key was down before this message
constexpr LPARAM kKeyReleaseBit = static_cast<LPARAM>(1u << 31);
