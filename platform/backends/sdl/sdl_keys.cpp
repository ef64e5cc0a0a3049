/*
 * Translates keys between SDL and the Windows message world through three stateless lookups.
 * Ranges whose codes run in step on both sides are shifted by arithmetic, the rest go through a
 * switch, and a key with no counterpart yields 0 or SDLK_UNKNOWN rather than an error.
 */
#include "platform/backends/sdl/sdl_keys.h"

namespace platform::detail {

UINT VirtualKeyOf(SDL_Keycode key) {
  // SDL names letter keys by their lower-case character and virtual keys use the capital, so
  // SDLK_c gives 2 + 'A' = 'C', whether or not Shift is held.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<UINT>(key - SDLK_a + 'A');
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<UINT>(key);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + static_cast<UINT>(key - SDLK_F1);
  // Keypad 0 has its own case below because SDL numbers it after keypad 9, not before 1. Keypad 9
  // gives VK_NUMPAD0 + 1 + 8 = 0x69.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
    return VK_NUMPAD0 + 1 + static_cast<UINT>(key - SDLK_KP_1);
  switch (key) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_PAUSE: return VK_PAUSE;
    // Left and right modifiers share one virtual key, so the side is lost here.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_PERIOD: return VK_DECIMAL;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    // The punctuation keys of a US keyboard.
    case SDLK_SEMICOLON: return 0xBA;
    case SDLK_EQUALS: return 0xBB;
    case SDLK_COMMA: return 0xBC;
    case SDLK_MINUS: return 0xBD;
    case SDLK_PERIOD: return 0xBE;
    case SDLK_SLASH: return 0xBF;
    case SDLK_BACKQUOTE: return 0xC0;
    case SDLK_LEFTBRACKET: return 0xDB;
    case SDLK_BACKSLASH: return 0xDC;
    case SDLK_RIGHTBRACKET: return 0xDD;
    case SDLK_QUOTE: return 0xDE;
    default: return 0;
  }
}

unsigned ControlCharacterOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return '\r';
    case SDLK_ESCAPE: return 0x1B;
    case SDLK_BACKSPACE: return '\b';
    case SDLK_TAB: return '\t';
    default: return 0;
  }
}

// Not a full inverse of VirtualKeyOf: VK_RETURN gives the main Return even if keypad Enter
// produced it, and keypad digits give SDLK_UNKNOWN.
SDL_Keycode KeyOfVirtualKey(UINT virtualKey) {
  if (virtualKey >= 'A' && virtualKey <= 'Z')
    return static_cast<SDL_Keycode>(SDLK_a + (virtualKey - 'A'));
  if (virtualKey >= '0' && virtualKey <= '9') return static_cast<SDL_Keycode>(virtualKey);
  switch (virtualKey) {
    case VK_RETURN: return SDLK_RETURN;
    case VK_ESCAPE: return SDLK_ESCAPE;
    case VK_SPACE: return SDLK_SPACE;
    case VK_TAB: return SDLK_TAB;
    case VK_LEFT: return SDLK_LEFT;
    case VK_RIGHT: return SDLK_RIGHT;
    case VK_UP: return SDLK_UP;
    case VK_DOWN: return SDLK_DOWN;
    default: return SDLK_UNKNOWN;
  }
}

}  // namespace platform::detail
