// SDL key codes as the virtual keys of WM_KEYDOWN and WM_KEYUP.
#pragma once

#include <SDL2/SDL_keycode.h>

#include "platform/platform.h"

namespace platform::detail {

// 0 for a key without a virtual key.
UINT VirtualKeyOf(SDL_Keycode key);
// The WM_CHAR character a key gives that SDL's text input does not (Return,
// Escape, Backspace, Tab); 0 otherwise.
unsigned ControlCharacterOf(SDL_Keycode key);
// The key of a virtual key that boxes and dialogs answer to (letters, digits,
// Return, Escape, Space, Tab, the arrows); SDLK_UNKNOWN for others.
SDL_Keycode KeyOfVirtualKey(UINT virtualKey);

}  // namespace platform::detail
