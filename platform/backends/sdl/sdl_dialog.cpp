/*
 * Paints an open dialog on an SDL surface and turns mouse and key events into operations on it.
 * DialogControlRect places the controls for both painting and hit-testing, so a click is matched
 * against the rectangle a control was given when drawn. The view supplies the origin and remembers
 * the control under a held press, while the focus and the check marks live in the OpenDialog it
 * points to. Tab moves the focus here; clicking, accepting and cancelling are passed on to the
 * shared dialog functions.
 */
#include "platform/backends/sdl/sdl_dialog.h"

#include <algorithm>

#include "platform/backends/sdl/sdl_box.h"

namespace platform::detail {
namespace {

constexpr int kMarkSize = 13;  // the square of a check box or radio button
constexpr int kMarkGap = 5;    // between the mark and its caption

const SDL_Color kBlack{0, 0, 0, 255};
const SDL_Color kWhite{255, 255, 255, 255};

int FontHeight(TTF_Font* font) { return font ? TTF_FontHeight(font) : 14; }

// The caption without "&" marks, with the marked letter underlined.
void DrawCaption(SDL_Surface* target, TTF_Font* font, const std::string& caption, int x, int y) {
  size_t marked = 0;
  const std::string text = CaptionText(caption, &marked);
  DrawText(target, font, text, x, y, kBlack);
  if (marked == std::string::npos) return;
  // For "E&xit" at 8 pixels a letter, `marked` is 1 in "Exit", so the underline starts 8 pixels in
  // and is 8 wide.
  const int before = TextWidth(font, text.substr(0, marked));
  const int letter = TextWidth(font, text.substr(marked, 1));
  const SDL_Rect line{x + before, y + FontHeight(font) - 2, std::max(letter, 1), 1};
  SDL_FillRect(target, &line, Colour(target, 0, 0, 0));
}

void DrawPushButton(SDL_Surface* target, const DialogView& view, size_t index, TTF_Font* font) {
  const DialogControlState& control = view.dialog->controls[index];
  const SDL_Rect r = DialogControlRect(view, index);
  // pressedControl is -1 when nothing is held, so the index is cast to int rather than the other
  // way round.
  const bool pressed = view.pressedControl == static_cast<int>(index);
  SDL_FillRect(target, &r, pressed ? Colour(target, 180, 176, 168) : Colour(target, 236, 233, 216));
  Outline(target, r, Colour(target, 64, 64, 64));
  // The default button and the focused one get the same inner ring, so two buttons can show it at
  // once.
  if (control.spec.isDefault || view.dialog->focus == index) {
    Outline(target, {r.x + 1, r.y + 1, r.w - 2, r.h - 2}, Colour(target, 0, 0, 0));
  }
  // Centring measures the text without its marks, while DrawCaption needs the raw caption to find
  // the letter to underline.
  const std::string text = CaptionText(control.spec.caption);
  DrawCaption(target, font, control.spec.caption, r.x + (r.w - TextWidth(font, text)) / 2,
              r.y + (r.h - FontHeight(font)) / 2);
}

void DrawMarked(SDL_Surface* target, const DialogView& view, size_t index, TTF_Font* font) {
  const DialogControlState& control = view.dialog->controls[index];
  const SDL_Rect r = DialogControlRect(view, index);
  // The mark is centred on the control's height: in one 20 high it starts (20 - 13) / 2 = 3 pixels
  // down.
  const SDL_Rect mark{r.x, r.y + (r.h - kMarkSize) / 2, kMarkSize, kMarkSize};
  SDL_FillRect(target, &mark, Colour(target, 255, 255, 255));
  Outline(target, mark, Colour(target, 64, 64, 64));
  if (control.checked) {
    const bool radio = control.spec.kind == DialogControlKind::RadioButton;
    // Both sizes centre in the 13-pixel mark: 4 + 5 + 4 for a radio button, 3 + 7 + 3 for a check
    // box. Changing kMarkSize means changing these too.
    const SDL_Rect inside =
        radio ? SDL_Rect{mark.x + 4, mark.y + 4, 5, 5} : SDL_Rect{mark.x + 3, mark.y + 3, 7, 7};
    SDL_FillRect(target, &inside, Colour(target, 0, 0, 0));
  }
  const int textX = mark.x + kMarkSize + kMarkGap;
  const int textY = r.y + (r.h - FontHeight(font)) / 2;
  DrawCaption(target, font, control.spec.caption, textX, textY);
  if (view.dialog->focus == index) {
    const int width = TextWidth(font, CaptionText(control.spec.caption));
    // The focus ring surrounds only the caption, starting 16 pixels from the control's left edge
    // and so clear of the mark.
    Outline(target, {textX - 2, textY, width + 4, FontHeight(font)}, Colour(target, 96, 96, 96));
  }
}

void DrawGroupBox(SDL_Surface* target, const DialogView& view, size_t index, TTF_Font* font) {
  const DialogControlState& control = view.dialog->controls[index];
  const SDL_Rect r = DialogControlRect(view, index);
  // The border starts half a text line down, so the caption straddles its top edge. With a text
  // height of 14 it begins 7 lower and loses 7 in height, which leaves the bottom edge where the
  // rectangle ends.
  const int half = FontHeight(font) / 2;
  Outline(target, {r.x, r.y + half, r.w, std::max(r.h - half, 1)}, Colour(target, 128, 128, 128));
  const std::string text = CaptionText(control.spec.caption);
  if (text.empty()) return;
  const SDL_Rect under{r.x + 6, r.y, TextWidth(font, text) + 4, FontHeight(font)};
  // Wipes the border behind the caption, with 2 spare pixels on either side. The colour has to
  // match the background DrawDialog fills, or a patch would show.
  SDL_FillRect(target, &under, Colour(target, 212, 208, 200));
  DrawCaption(target, font, control.spec.caption, r.x + 8, r.y);
}

int ControlAt(const DialogView& view, int x, int y) {
  const SDL_Point point{x, y};
  // Controls that TakesFocus turns down are passed over, so one lying inside such a control can
  // still be hit. Where several overlap, the first in the list wins.
  for (size_t i = 0; i < view.dialog->controls.size(); ++i) {
    if (!TakesFocus(view.dialog->controls[i].spec)) continue;
    const SDL_Rect r = DialogControlRect(view, i);
    if (SDL_PointInRect(&point, &r)) return static_cast<int>(i);
  }
  return -1;
}

// The next (or previous) control that takes the focus, wrapping round.
size_t NextFocus(const OpenDialog& dialog, bool backwards) {
  const size_t count = dialog.controls.size();
  if (count == 0) return 0;
  size_t at = dialog.focus < count ? dialog.focus : 0;
  // Taking `count` steps ends on the starting control itself, so a lone focusable control keeps
  // the focus. If none qualifies, the focus stays as it was. Backwards from 0 of 4 the first one
  // tried is (0 + 4 - 1) % 4 = 3.
  for (size_t step = 0; step < count; ++step) {
    at = backwards ? (at + count - 1) % count : (at + 1) % count;
    if (TakesFocus(dialog.controls[at].spec)) return at;
  }
  return dialog.focus;
}

bool HandleKey(OpenDialog& dialog, const SDL_KeyboardEvent& key) {
  const SDL_Keycode sym = key.keysym.sym;
  switch (sym) {
    case SDLK_TAB:
      dialog.focus = NextFocus(dialog, (key.keysym.mod & KMOD_SHIFT) != 0);
      return true;
    case SDLK_SPACE: ClickDialogControl(dialog, dialog.focus); return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: AcceptDialog(dialog); return true;
    case SDLK_ESCAPE: CancelDialog(dialog); return true;
    default: break;
  }
  // SDL's key codes for these letters and digits equal their ASCII characters, which makes the
  // cast to char valid. The modifiers are not looked at, so the plain letter works without Alt.
  if ((sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9)) {
    const size_t index = ControlForMnemonic(dialog, static_cast<char>(sym));
    // An index past the list means no control has this letter, and the key then counts as
    // unhandled.
    if (index < dialog.controls.size()) {
      ClickDialogControl(dialog, index);
      return true;
    }
  }
  return false;
}

}  // namespace

SDL_Rect DialogFrame(const DialogView& view) {
  // The dialog's own height leaves out the title bar, so it is added here.
  return {view.origin.x, view.origin.y, view.dialog->width,
          view.dialog->height + kDialogTitleHeight};
}

SDL_Rect DialogControlRect(const DialogView& view, size_t index) {
  const DialogControl& spec = view.dialog->controls[index].spec;
  // A control's position counts from below the title bar: with the origin at 100, 50, a control at
  // 10, 20 lands at x 110 and y 70 + kDialogTitleHeight.
  return {view.origin.x + spec.x, view.origin.y + kDialogTitleHeight + spec.y, spec.width,
          spec.height};
}

void DrawDialog(SDL_Surface* target, const DialogView& view, TTF_Font* font) {
  const SDL_Rect frame = DialogFrame(view);
  const SDL_Rect titleBar{frame.x, frame.y, frame.w, kDialogTitleHeight};
  SDL_FillRect(target, &frame, Colour(target, 212, 208, 200));
  SDL_FillRect(target, &titleBar, Colour(target, 10, 36, 106));
  Outline(target, frame, Colour(target, 64, 64, 64));
  DrawText(target, font, view.dialog->title, titleBar.x + 8, titleBar.y + 3, kWhite);
  // Controls are painted in list order, so a later one covers an earlier one where they overlap.
  for (size_t i = 0; i < view.dialog->controls.size(); ++i) {
    const DialogControl& spec = view.dialog->controls[i].spec;
    switch (spec.kind) {
      case DialogControlKind::PushButton: DrawPushButton(target, view, i, font); break;
      case DialogControlKind::CheckBox:
      case DialogControlKind::RadioButton: DrawMarked(target, view, i, font); break;
      case DialogControlKind::GroupBox: DrawGroupBox(target, view, i, font); break;
      case DialogControlKind::StaticText: {
        const SDL_Rect r = DialogControlRect(view, i);
        // Only the rectangle's corner is used: the text is neither wrapped nor cut to its width.
        DrawCaption(target, font, spec.caption, r.x, r.y);
        break;
      }
    }
  }
}

bool DialogHandleEvent(DialogView* view, const SDL_Event& event) {
  OpenDialog& dialog = *view->dialog;
  switch (event.type) {
    case SDL_KEYDOWN: return HandleKey(dialog, event.key);
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      // A press away from the controls stores -1, which makes the matching release do nothing.
      view->pressedControl = ControlAt(*view, event.button.x, event.button.y);
      return view->pressedControl >= 0;
    case SDL_MOUSEBUTTONUP: {
      if (event.button.button != SDL_BUTTON_LEFT || view->pressedControl < 0) return false;
      // A control counts when the press and the release were both on it.
      const int released = ControlAt(*view, event.button.x, event.button.y);
      // Copied and cleared before the click, so that the control no longer counts as held while
      // ClickDialogControl runs. `pressed` is not negative here, so an equal `released` is a valid
      // index.
      const int pressed = view->pressedControl;
      view->pressedControl = -1;
      if (released == pressed) ClickDialogControl(dialog, static_cast<size_t>(released));
      return true;
    }
    default: return false;
  }
}

}  // namespace platform::detail
