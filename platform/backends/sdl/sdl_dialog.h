// A dialog drawn into an SDL window surface at a given place, and what the
// mouse and keys do to it.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "platform/dialog_state.h"

namespace platform::detail {

struct DialogView {
  OpenDialog* dialog = nullptr;
  SDL_Point origin{};       // the dialog's top-left corner in the target
  int pressedControl = -1;  // the control under a held left press
};

// The dialog's frame (title bar included) and a control's place in the target.
SDL_Rect DialogFrame(const DialogView& view);
SDL_Rect DialogControlRect(const DialogView& view, size_t index);

void DrawDialog(SDL_Surface* target, const DialogView& view, TTF_Font* font);

// Applies a mouse or key event in the dialog's window (coordinates of the
// target); true when the dialog looks different afterwards. May call the
// dialog procedure.
bool DialogHandleEvent(DialogView* view, const SDL_Event& event);

}  // namespace platform::detail
