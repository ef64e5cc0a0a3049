/*
 * Measures, paints and runs a message box on an SDL surface. LayOutBox holds the geometry: DrawBox
 * paints from it and BoxHandleEvent looks up mouse positions in it, each working it out afresh
 * from the size and font it is given, so both need the same ones for clicks to land on what is
 * seen. MakeBoxView prepares the view, and events then move its highlight and its pressed button
 * until one of them sets the answer. The text and colour helpers outside the unnamed namespaces
 * also serve the dialogs.
 */
#include "platform/backends/sdl/sdl_box.h"

#include <algorithm>

#include "platform/backend.h"

namespace platform::detail {
namespace {

constexpr int kPadding = 16;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 28;
constexpr int kButtonGap = 12;
constexpr int kTitleHeight = 24;
constexpr int kNarrowest = 240;
constexpr int kWidest = 560;

const char* ButtonLabel(int button) {
  switch (button) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDYES: return "Yes";
    case IDNO: return "No";
    default: return "?";
  }
}

}  // namespace

int TextWidth(TTF_Font* font, const std::string& text) {
  // Without a font each byte counts as 8 pixels, so "Cancel" measures 48.
  int width = static_cast<int>(text.size()) * 8;
  if (font && !text.empty()) TTF_SizeText(font, text.c_str(), &width, nullptr);
  return width;
}

namespace {

// The text's lines, long ones broken between words to fit `width`.
std::vector<std::string> WrapLines(const std::string& text, TTF_Font* font, int width) {
  // Words join a line until the next one would pass `width`; a single word wider than that stays
  // whole on its own line. An empty paragraph still yields an empty line, so blank lines keep
  // their height and empty text gives one line.
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    const std::string paragraph = text.substr(start, end == std::string::npos ? end : end - start);
    std::string line;
    size_t at = 0;
    // After a trailing space `at` equals the size; substr allows that and gives an empty word,
    // which keeps the space. Leading spaces are dropped, since an empty `line` is simply replaced
    // by the next word.
    while (at <= paragraph.size()) {
      size_t space = paragraph.find(' ', at);
      if (space == std::string::npos) space = paragraph.size();
      const std::string word = paragraph.substr(at, space - at);
      const std::string longer = line.empty() ? word : line + " " + word;
      if (!line.empty() && TextWidth(font, longer) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = longer;
      }
      at = space + 1;
    }
    lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

int ButtonsWidth(size_t count) {
  // Needs a count of at least 1. Three buttons take 3 * 88 + 2 * 12 = 288.
  return static_cast<int>(count) * kButtonWidth + static_cast<int>(count - 1) * kButtonGap;
}

}  // namespace

Uint32 Colour(SDL_Surface* target, Uint8 r, Uint8 g, Uint8 b) {
  return SDL_MapRGB(target->format, r, g, b);
}

void DrawText(SDL_Surface* target, TTF_Font* font, const std::string& text, int x, int y,
              SDL_Color colour) {
  if (!font || text.empty()) return;
  // SDL_ttf hands over a new surface on each call, so it has to be freed once it is copied to the
  // target.
  SDL_Surface* rendered = TTF_RenderText_Blended(font, text.c_str(), colour);
  if (!rendered) return;
  SDL_Rect place{x, y, rendered->w, rendered->h};
  SDL_BlitSurface(rendered, nullptr, target, &place);
  SDL_FreeSurface(rendered);
}

void Outline(SDL_Surface* target, const SDL_Rect& r, Uint32 colour) {
  // The edges lie inside the rectangle, so a second outline inset by one pixel sits right against
  // the first, as around the highlighted button.
  const SDL_Rect edges[] = {{r.x, r.y, r.w, 1},
                            {r.x, r.y + r.h - 1, r.w, 1},
                            {r.x, r.y, 1, r.h},
                            {r.x + r.w - 1, r.y, 1, r.h}};
  for (const SDL_Rect& edge : edges) SDL_FillRect(target, &edge, colour);
}

namespace {

int ButtonAt(const BoxLayout& layout, int x, int y) {
  const SDL_Point point{x, y};
  for (size_t i = 0; i < layout.buttons.size(); ++i) {
    if (SDL_PointInRect(&point, &layout.buttons[i])) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

BoxView MakeBoxView(const std::string& text, const std::string& title, UINT flags) {
  BoxView box;
  box.text = text;
  box.title = title;
  box.flags = flags;
  box.buttons = BoxButtons(flags);
  const int defaultAnswer = DefaultBoxAnswer(flags);
  for (size_t i = 0; i < box.buttons.size(); ++i) {
    // With no match the first button stays highlighted.
    if (box.buttons[i] == defaultAnswer) box.highlighted = i;
  }
  return box;
}

BoxLayout LayOutBox(const BoxView& box, int width, int height, TTF_Font* font) {
  BoxLayout layout;
  layout.lineHeight = font ? TTF_FontLineSkip(font) : 16;
  // A window 800 wide gives min(560, 768) = 560 and wraps the text at 528; one 300 wide gives 268
  // and 236.
  const int widest = std::max(kNarrowest, std::min(kWidest, width - 2 * kPadding));
  layout.lines = WrapLines(box.text, font, widest - 2 * kPadding);
  int textWidth = 0;
  for (const std::string& line : layout.lines)
    textWidth = std::max(textWidth, TextWidth(font, line));
  const int inner = std::max(
      {textWidth, ButtonsWidth(box.buttons.size()), TextWidth(font, box.title) + kPadding});
  // The window's width has the last word, even below kNarrowest. In 800 by 600 without a font,
  // "Hello" with two buttons and a short title has inner = 188, so the width is raised from 220 to
  // 240; the height is 116, the frame starts at 280, 242 and the buttons at x 306 and 406.
  const int boxWidth = std::min(std::max(kNarrowest, inner + 2 * kPadding), std::max(width, 1));
  const int textHeight = static_cast<int>(layout.lines.size()) * layout.lineHeight;
  const int boxHeight = kTitleHeight + kPadding + textHeight + kPadding + kButtonHeight + kPadding;
  layout.frame = {(width - boxWidth) / 2, (height - boxHeight) / 2, boxWidth, boxHeight};
  layout.titleBar = {layout.frame.x, layout.frame.y, boxWidth, kTitleHeight};
  layout.textArea = {layout.frame.x + kPadding, layout.frame.y + kTitleHeight + kPadding,
                     boxWidth - 2 * kPadding, textHeight};
  int x = layout.frame.x + (boxWidth - ButtonsWidth(box.buttons.size())) / 2;
  const int y = layout.textArea.y + textHeight + kPadding;
  for (size_t i = 0; i < box.buttons.size(); ++i) {
    layout.buttons.push_back({x, y, kButtonWidth, kButtonHeight});
    x += kButtonWidth + kButtonGap;
  }
  return layout;
}

void BoxWindowSize(const BoxView& box, TTF_Font* font, int* width, int* height) {
  // The width is just enough to leave kWidest in force, 592 - 32 = 560. The height passed in moves
  // only frame.y, which is not used here.
  const BoxLayout layout = LayOutBox(box, kWidest + 2 * kPadding, 4096, font);
  *width = layout.frame.w;
  *height = layout.frame.h;
}

void DrawBox(SDL_Surface* target, const BoxView& box, TTF_Font* font) {
  const BoxLayout layout = LayOutBox(box, target->w, target->h, font);
  const SDL_Color black{0, 0, 0, 255};
  const SDL_Color white{255, 255, 255, 255};
  SDL_FillRect(target, &layout.frame, Colour(target, 212, 208, 200));
  SDL_FillRect(target, &layout.titleBar, Colour(target, 10, 36, 106));
  // Comes after the title bar, whose fill would otherwise cover the outline's top and part of its
  // sides.
  Outline(target, layout.frame, Colour(target, 64, 64, 64));
  DrawText(target, font, box.title, layout.titleBar.x + 8, layout.titleBar.y + 3, white);
  int y = layout.textArea.y;
  for (const std::string& line : layout.lines) {
    DrawText(target, font, line, layout.textArea.x, y, black);
    y += layout.lineHeight;
  }
  for (size_t i = 0; i < layout.buttons.size(); ++i) {
    const SDL_Rect& r = layout.buttons[i];
    const bool pressed = box.pressedButton == static_cast<int>(i);
    SDL_FillRect(target, &r,
                 pressed ? Colour(target, 180, 176, 168) : Colour(target, 236, 233, 216));
    Outline(target, r, Colour(target, 64, 64, 64));
    if (i == box.highlighted) {
      const SDL_Rect inside{r.x + 1, r.y + 1, r.w - 2, r.h - 2};
      Outline(target, inside, Colour(target, 0, 0, 0));
    }
    const char* label = ButtonLabel(box.buttons[i]);
    const int labelWidth = TextWidth(font, label);
    const int labelHeight = font ? TTF_FontHeight(font) : 14;
    DrawText(target, font, label, r.x + (r.w - labelWidth) / 2, r.y + (r.h - labelHeight) / 2,
             black);
  }
}

// The view needs at least one button: Return indexes the list and the arrow keys take a remainder
// by its size.
bool BoxHandleEvent(BoxView* box, const SDL_Event& event, int width, int height, TTF_Font* font) {
  switch (event.type) {
    case SDL_KEYDOWN:
      switch (event.key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE: box->answer = box->buttons[box->highlighted]; return true;
        case SDLK_ESCAPE: box->answer = EscapeBoxAnswer(box->flags); return true;
        case SDLK_TAB:
        case SDLK_RIGHT:
          box->highlighted = (box->highlighted + 1) % box->buttons.size();
          return true;
        case SDLK_LEFT:
          // Adding the size before taking 1 keeps the unsigned index from wrapping below zero:
          // from 0 of 3 buttons, (0 + 3 - 1) % 3 = 2.
          box->highlighted = (box->highlighted + box->buttons.size() - 1) % box->buttons.size();
          return true;
        default: return false;
      }
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      // A press beside the buttons stores -1, so the release that follows it is ignored.
      box->pressedButton =
          ButtonAt(LayOutBox(*box, width, height, font), event.button.x, event.button.y);
      return box->pressedButton >= 0;
    case SDL_MOUSEBUTTONUP: {
      if (event.button.button != SDL_BUTTON_LEFT || box->pressedButton < 0) return false;
      // A button counts when the press and the release were both on it.
      const int released =
          ButtonAt(LayOutBox(*box, width, height, font), event.button.x, event.button.y);
      // pressedButton is not negative here, so a match is also a valid index. A release elsewhere
      // leaves the answer alone but still returns true, because the button has to be drawn
      // unpressed again.
      if (released == box->pressedButton) box->answer = box->buttons[static_cast<size_t>(released)];
      box->pressedButton = -1;
      return true;
    }
    default: return false;
  }
}

}  // namespace platform::detail
