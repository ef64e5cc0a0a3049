// A message box drawn into an SDL window surface: its layout, its look and
// what the mouse and keys do to it.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform::detail {

// Drawing helpers shared by boxes and dialogs.
int TextWidth(TTF_Font* font, const std::string& text);
Uint32 Colour(SDL_Surface* target, Uint8 r, Uint8 g, Uint8 b);
void DrawText(SDL_Surface* target, TTF_Font* font, const std::string& text, int x, int y,
              SDL_Color colour);
void Outline(SDL_Surface* target, const SDL_Rect& r, Uint32 colour);

struct BoxView {
  std::string text;
  std::string title;
  UINT flags = 0;
  std::vector<int> buttons;  // IDOK, IDCANCEL, IDYES, IDNO, left to right
  size_t highlighted = 0;    // the button Return chooses
  int pressedButton = -1;    // the button under a held left press
  int answer = 0;            // 0 while the box is up
};

BoxView MakeBoxView(const std::string& text, const std::string& title, UINT flags);

// Where the parts of the box go in a window of the given size.
struct BoxLayout {
  SDL_Rect frame{};
  SDL_Rect titleBar{};
  std::vector<std::string> lines;
  int lineHeight = 16;
  SDL_Rect textArea{};
  std::vector<SDL_Rect> buttons;
};
BoxLayout LayOutBox(const BoxView& box, int width, int height, TTF_Font* font);
// The size a window of the box's own needs.
void BoxWindowSize(const BoxView& box, TTF_Font* font, int* width, int* height);

void DrawBox(SDL_Surface* target, const BoxView& box, TTF_Font* font);

// Applies a mouse or key event that reached the box's window; true when the
// box looks different afterwards.
bool BoxHandleEvent(BoxView* box, const SDL_Event& event, int width, int height, TTF_Font* font);

}  // namespace platform::detail
