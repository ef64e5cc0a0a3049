// Real windows through SDL: one SDL window per top-level window, showing the
// window's client-area pixels; mouse, keys, focus and the window manager's
// requests arrive as window messages; boxes are drawn inside the owner.
//
// Activation is this layer's own, as a window system's is, and does not wait
// for a window manager (there may be none): showing a top-level window or
// bringing it to the front gives it the focus and makes the application
// active; a box or dialog in a window of its own keeps the application
// active and hands the focus back when it closes. The display's focus events
// then follow the user: the application stays active while any of its
// windows has the focus.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>

#include "platform/backend.h"
#include "platform/backends/sdl/sdl_box.h"
#include "platform/backends/sdl/sdl_dialog.h"
#include "platform/backends/sdl/sdl_keys.h"
#include "platform/backends/sdl/sdl_present.h"
#include "platform/bus.h"
#include "platform/input_encoding.h"
#include "platform/message_queue.h"
#include "platform/process_epoch.h"
#include "platform/window_surface.h"
#include "platform/window_table.h"

namespace platform::detail {
namespace {

constexpr int kPollEveryMs = 10;
constexpr Uint64 kReadEveryMs = 10;
constexpr const char* kBoxFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kBoxFontSize = 14;
// A box answered from CASINO_BOX_ANSWERS stays up this long, so it is seen.
constexpr Uint64 kScriptedBoxShownMs = 150;
// How long the rest of a keystroke a box took is awaited.
constexpr Uint64 kKeyTailMs = 1000;

struct ShownWindow {
  SDL_Window* sdl = nullptr;
  bool shown = false;
  std::unique_ptr<WindowPresenter> presenter;
  // The canvas size the window was last shown whole at; another size is a
  // new canvas, drawn whole.
  int width = 0, height = 0;
};

// A box that is up, and where it is drawn: inside `host` (one of ours), or in
// a window of its own.
struct OpenBox {
  BoxView view;
  DialogView* dialog = nullptr;  // set when this is a dialog rather than a box
  HWND host = 0;
  SDL_Window* own = nullptr;
  bool redraw = true;
};

class SdlBackend final : public WindowBackend {
 public:
  explicit SdlBackend(PresentPath path) : path_(path) { SDL_StartTextInput(); }
  ~SdlBackend() override {
    Reset();
    for (auto& [id, cursor] : cursors_) SDL_FreeCursor(cursor);
    if (font_) TTF_CloseFont(font_);
    if (TTF_WasInit()) TTF_Quit();
  }

  DisplayInfo Display() override {
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) != 0) return HeadlessDisplay();
    return {mode.w, mode.h, static_cast<int>(SDL_BITSPERPIXEL(mode.format))};
  }

  RECT WorkArea() override {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
      const DisplayInfo screen = Display();
      return {0, 0, screen.width, screen.height};
    }
    return {usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
  }

  void WindowCreated(HWND window) override {
    WindowSurface* surface = SurfaceOf(window);
    if (!surface || !surface->topLevel) return;
    MINMAXINFO limits{};
    const RECT work = WorkArea();
    limits.ptMaxSize = {Width(work), Height(work)};
    limits.ptMaxPosition = {work.left, work.top};
    limits.ptMinTrackSize = {112, 27};
    limits.ptMaxTrackSize = {Width(work), Height(work)};
    CallWindow(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits), OwnPid());
    surface = SurfaceOf(window);
    if (!surface) return;

    Uint32 flags = SDL_WINDOW_HIDDEN;
    const FrameInsets insets = InsetsForStyle(surface->style);
    if (insets.top == 0 && insets.left == 0) flags |= SDL_WINDOW_BORDERLESS;
    if ((surface->style & WS_OVERLAPPEDWINDOW) == WS_OVERLAPPEDWINDOW)
      flags |= SDL_WINDOW_RESIZABLE;
    char title[256];
    GetWindowText(window, title, sizeof title);
    const RECT client = surface->client;
    SDL_Window* sdl = SDL_CreateWindow(title, client.left, client.top, std::max(Width(client), 1),
                                       std::max(Height(client), 1), flags);
    if (!sdl) {
      std::fprintf(stderr, "platform: cannot open a window: %s\n", SDL_GetError());
      return;
    }
    // The tracking size bounds what the user can drag a frame to; a window
    // without a sizing frame keeps the size it was made with.
    const int minWidth = limits.ptMinTrackSize.x - insets.left - insets.right;
    const int minHeight = limits.ptMinTrackSize.y - insets.top - insets.bottom;
    if ((flags & SDL_WINDOW_RESIZABLE) && minWidth > 0 && minHeight > 0) {
      SDL_SetWindowMinimumSize(sdl, std::min(minWidth, Width(work)),
                               std::min(minHeight, Height(work)));
    }
    windows_[window] = {sdl, false, MakeWindowPresenter(sdl, path_)};
    ids_[SDL_GetWindowID(sdl)] = window;
  }

  void WindowTitled(HWND window, const std::string& title) override {
    if (SDL_Window* sdl = SdlOf(window)) SDL_SetWindowTitle(sdl, title.c_str());
  }

  void WindowPlaced(HWND window) override {
    SDL_Window* sdl = SdlOf(window);
    const WindowSurface* surface = SurfaceOf(window);
    if (!sdl || !surface) return;
    SDL_SetWindowPosition(sdl, surface->client.left, surface->client.top);
    SDL_SetWindowSize(sdl, std::max(Width(surface->client), 1),
                      std::max(Height(surface->client), 1));
  }

  void WindowShown(HWND window, int command) override {
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    SDL_Window* sdl = it->second.sdl;
    if (command == SW_HIDE) {
      SDL_HideWindow(sdl);
      it->second.shown = false;
      LoseFocus(window);
      return;
    }
    const bool wasShown = it->second.shown;
    if (!wasShown) SDL_ShowWindow(sdl);
    it->second.shown = true;
    if (command != SW_MINIMIZE && command != SW_SHOWMINIMIZED) GiveFocus(window, wasShown);
    const WindowSurface* surface = SurfaceOf(window);
    // A window without a frame already covers what maximising would give it:
    // a window manager is not asked to fit it to its work area.
    const bool framed = surface && (SDL_GetWindowFlags(sdl) & SDL_WINDOW_BORDERLESS) == 0;
    if (command == SW_MAXIMIZE || (surface && surface->maximized)) {
      if (framed) SDL_MaximizeWindow(sdl);
    } else if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED) {
      SDL_MinimizeWindow(sdl);
    } else if (command == SW_RESTORE || command == SW_SHOWNORMAL) {
      SDL_RestoreWindow(sdl);
    }
    MarkChanged(window);
  }

  void WindowDestroyed(HWND window) override {
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    ids_.erase(SDL_GetWindowID(it->second.sdl));
    it->second.presenter.reset();
    SDL_DestroyWindow(it->second.sdl);
    windows_.erase(it);
    LoseFocus(window, /*destroyed=*/true);
  }

  void BringToFront(HWND window) override {
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    if (it->second.shown) GiveFocus(window, true);
    else SDL_RaiseWindow(it->second.sdl);
  }

  void PollEvents() override {
    if (boxes_.empty()) DropKeyTail();
    // An idle frame loop asks several times within a millisecond; reading
    // the display each time costs more than the frame's drawing. What SDL
    // already holds is taken at once, the display is read every kReadEveryMs.
    const Uint64 now = SDL_GetTicks64();
    if (now - lastRead_ >= kReadEveryMs || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
      lastRead_ = now;
      SDL_Event event;
      while (SDL_PollEvent(&event)) Handle(event);
      // Decided once the events read so far are applied: focus moving
      // between two of this process's windows leaves the application active.
      SetActive(!focused_.empty() || !boxFocus_.empty());
    }
    PresentChanged();
  }

  int MaxWaitMs() const override { return kPollEveryMs; }

  int ShowMessageBox(HWND owner, const std::string& text, const std::string& title,
                     UINT flags) override;
  bool RunDialog(OpenDialog& dialog) override;
  void CursorShown(int id) override;

  void Reset() override {
    for (auto& [window, shown] : windows_) {
      shown.presenter.reset();
      SDL_DestroyWindow(shown.sdl);
    }
    windows_.clear();
    ids_.clear();
    focused_.clear();
    boxFocus_.clear();
    active_ = false;
    held_ = {};
  }

 private:
  // The character and the release of a posted key-down that a box took.
  struct KeyTail {
    UINT virtualKey = 0;  // 0 when none is awaited
    Uint64 since = 0;
  };

  // Drops the awaited rest of a keystroke a box took, when it is next in
  // the queue; gives up after a while.
  void DropKeyTail() {
    if (keyTail_.virtualKey == 0 || droppingTail_) return;
    if (SDL_GetTicks64() - keyTail_.since > kKeyTailMs) {
      keyTail_ = {};
      return;
    }
    droppingTail_ = true;
    MSG next;
    while (PeekMessage(&next, 0, WM_KEYUP, WM_CHAR, PM_NOREMOVE)) {
      const bool release = next.message == WM_KEYUP && next.wParam == keyTail_.virtualKey;
      const bool character = next.message == WM_CHAR;
      if (!release && !character) break;
      PeekMessage(&next, 0, WM_KEYUP, WM_CHAR, PM_REMOVE);
      if (release) {
        keyTail_ = {};
        break;
      }
    }
    droppingTail_ = false;
  }

  SDL_Window* SdlOf(HWND window) {
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : it->second.sdl;
  }

  HWND WindowOf(Uint32 id) {
    auto it = ids_.find(id);
    return it == ids_.end() || !IsOwnWindow(it->second) ? 0 : it->second;
  }

  void MarkChanged(HWND window) {
    if (WindowSurface* surface = SurfaceOf(window)) surface->dirty.AddWhole();
  }

  TTF_Font* BoxFont() {
    if (!fontTried_) {
      fontTried_ = true;
      if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        std::fprintf(stderr, "platform: no text in boxes: %s\n", TTF_GetError());
      } else if (!(font_ = TTF_OpenFont(kBoxFont, kBoxFontSize))) {
        std::fprintf(stderr, "platform: no text in boxes: %s\n", TTF_GetError());
      }
    }
    return font_;
  }

  // Copies a rectangle of the window's pixels (client coordinates) into the
  // canvas, cut to both; the rectangle copied, or false when none is left.
  static bool CopyPixels(const WindowSurface& surface, const RECT& r, SDL_Surface* canvas,
                         SDL_Rect* copied) {
    const int width = Width(surface.client), height = Height(surface.client);
    const int left = std::max(r.left, 0), top = std::max(r.top, 0);
    const int right = std::min({static_cast<int>(r.right), width, canvas->w});
    const int bottom = std::min({static_cast<int>(r.bottom), height, canvas->h});
    if (left >= right || top >= bottom) return false;
    const uint32_t* from = surface.pixels.data() + static_cast<size_t>(top) * width + left;
    Uint8* to = static_cast<Uint8*>(canvas->pixels) + static_cast<size_t>(top) * canvas->pitch +
                static_cast<size_t>(left) * canvas->format->BytesPerPixel;
    SDL_ConvertPixels(right - left, bottom - top, SDL_PIXELFORMAT_RGB888, from, width * 4,
                      canvas->format->format, to, canvas->pitch);
    *copied = {left, top, right - left, bottom - top};
    return true;
  }

  // Shows what was drawn in the window since it was last shown: only its
  // dirty rectangles, or the whole window after an expose, a resize or a
  // palette change, and while a box is drawn in it.
  void Present(HWND window, ShownWindow& shown, WindowSurface* surface, bool boxUp) {
    SDL_Surface* canvas = shown.presenter->Canvas();
    if (!canvas) return;
    const bool resized = canvas->w != shown.width || canvas->h != shown.height;
    if (surface->dirty.whole || resized || boxUp) {
      // A new canvas is black where the window's pixels do not reach, once
      // per resize; the pixels themselves hold the border around the scene.
      if (resized) SDL_FillRect(canvas, nullptr, SDL_MapRGB(canvas->format, 0, 0, 0));
      SDL_Rect all;
      CopyPixels(*surface, {0, 0, Width(surface->client), Height(surface->client)}, canvas, &all);
      // Every box or dialog up in this window, the innermost on top.
      for (OpenBox* box : boxes_) {
        if (box->host != window) continue;
        DrawOpen(canvas, *box);
        box->redraw = false;
      }
      shown.presenter->Show(nullptr, 0);
      shown.width = canvas->w;
      shown.height = canvas->h;
    } else {
      std::array<SDL_Rect, DirtyArea::kRoom> rects;
      int count = 0;
      for (int i = 0; i < surface->dirty.count; ++i) {
        if (CopyPixels(*surface, surface->dirty.rects[i], canvas, &rects[count])) ++count;
      }
      if (count > 0) shown.presenter->Show(rects.data(), count);
    }
    surface->dirty.Clear();
  }

  // A box's or dialog's own window takes the focus while it is up.
  void OpenOwnWindow(SDL_Window* own) {
    SDL_RaiseWindow(own);
    SDL_SetWindowInputFocus(own);
    boxFocus_.insert(SDL_GetWindowID(own));
    SetActive(true);
  }

  void CloseOwnWindow(SDL_Window* own, const std::set<HWND>& focusBefore) {
    boxFocus_.erase(SDL_GetWindowID(own));
    SDL_DestroyWindow(own);
    if (boxFocus_.empty()) ReturnFocus(focusBefore);
  }

  bool BoxUpIn(HWND window) const {
    return std::any_of(boxes_.begin(), boxes_.end(),
                       [window](const OpenBox* box) { return box->host == window; });
  }

  void PresentChanged() {
    for (auto& [window, shown] : windows_) {
      WindowSurface* surface = SurfaceOf(window);
      if (!surface || !shown.shown) continue;
      const bool boxHere =
          !boxes_.empty() && boxes_.back()->host == window && boxes_.back()->redraw;
      if (!surface->dirty.Empty() || boxHere) Present(window, shown, surface, BoxUpIn(window));
    }
    if (!boxes_.empty() && boxes_.back()->own && boxes_.back()->redraw) {
      OpenBox& box = *boxes_.back();
      if (SDL_Surface* screen = SDL_GetWindowSurface(box.own)) {
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 212, 208, 200));
        DrawOpen(screen, box);
        SDL_UpdateWindowSurface(box.own);
      }
      box.redraw = false;
    }
  }

  void DrawOpen(SDL_Surface* screen, OpenBox& box) {
    if (!box.dialog) {
      DrawBox(screen, box.view, BoxFont());
      return;
    }
    PlaceDialog(box);
    DrawDialog(screen, *box.dialog, BoxFont());
  }

  // A dialog inside its host sits where its window is, kept inside the host.
  void PlaceDialog(OpenBox& box) {
    if (!box.dialog || !box.host) return;
    const WindowSurface* host = SurfaceOf(box.host);
    const WindowSurface* own = SurfaceOf(box.dialog->dialog->window);
    if (!host || !own) return;
    const SDL_Rect frame = DialogFrame(*box.dialog);
    const int x = own->client.left - host->client.left;
    const int y = own->client.top - host->client.top;
    box.dialog->origin = {std::max(0, std::min(x, Width(host->client) - frame.w)),
                          std::max(0, std::min(y, Height(host->client) - frame.h))};
  }

  // The window takes the focus, as a window system gives it to a window it
  // shows or raises; `raise` also asks the display to put it on top.
  void GiveFocus(HWND window, bool raise) {
    SDL_Window* sdl = SdlOf(window);
    if (!sdl) return;
    if (raise) SDL_RaiseWindow(sdl);
    // Asked of the display only where it can take it: a minimised window is
    // not viewable, and the display refuses the focus to it.
    if (!(SDL_GetWindowFlags(sdl) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED))) {
      SDL_SetWindowInputFocus(sdl);
    }
    focused_.insert(window);
    SetActive(true);
  }

  // A hidden or destroyed window loses the focus; another shown window of
  // the application takes it, else the application is no longer active.
  void LoseFocus(HWND window, bool destroyed = false) {
    if (!focused_.erase(window) || !focused_.empty() || !boxFocus_.empty()) return;
    for (auto& [other, shown] : windows_) {
      if (other != window && shown.shown && IsOwnWindow(other)) {
        GiveFocus(other, true);
        return;
      }
    }
    SetActive(false, destroyed ? window : 0);
  }

  // After a box or dialog in a window of its own closed: the focus goes back
  // to the window that had it before, when that is still shown.
  void ReturnFocus(const std::set<HWND>& before) {
    for (HWND window : before) {
      auto it = windows_.find(window);
      if (it != windows_.end() && it->second.shown && IsOwnWindow(window)) {
        GiveFocus(window, true);
        return;
      }
    }
    SetActive(!focused_.empty());
  }

  // `leaving` is a window on its way out, which hears nothing more.
  void SetActive(bool active, HWND leaving = 0) {
    if (active == active_) return;
    active_ = active;
    WakeMessageWait();
    const std::vector<HWND> windows = OwnTopLevelWindows();
    for (HWND each : windows) {
      if (each != leaving) CallWindow(each, WM_ACTIVATEAPP, active ? 1 : 0, 0, OwnPid());
    }
  }

  void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    QueuePosted(window, message, wParam, lParam, OwnPid());
  }

  void HandleWindowEvent(HWND window, const SDL_WindowEvent& e) {
    WindowSurface* surface = SurfaceOf(window);
    if (!surface) return;
    switch (e.event) {
      case SDL_WINDOWEVENT_EXPOSED:
        surface->dirty.AddWhole();
        CallWindow(window, WM_PAINT, 0, 0, OwnPid());
        break;
      case SDL_WINDOWEVENT_MOVED: {
        const RECT& c = surface->client;
        SetClientArea(window, {e.data1, e.data2, e.data1 + Width(c), e.data2 + Height(c)}, true);
        break;
      }
      case SDL_WINDOWEVENT_SIZE_CHANGED: {
        const RECT& c = surface->client;
        SetClientArea(window, {c.left, c.top, c.left + e.data1, c.top + e.data2}, true);
        break;
      }
      case SDL_WINDOWEVENT_MAXIMIZED:
        surface->maximized = true;
        surface->minimized = false;
        break;
      case SDL_WINDOWEVENT_MINIMIZED: surface->minimized = true; break;
      case SDL_WINDOWEVENT_RESTORED:
        if (surface->minimized) surface->minimized = false;
        else surface->maximized = false;
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: focused_.insert(window); break;
      case SDL_WINDOWEVENT_FOCUS_LOST: focused_.erase(window); break;
      case SDL_WINDOWEVENT_CLOSE:
        if (boxes_.empty()) Post(window, WM_CLOSE, 0, 0);
        break;
      default: break;
    }
  }

  void HandleInput(HWND window, const SDL_Event& event) {
    switch (event.type) {
      case SDL_MOUSEMOTION: {
        held_.left = event.motion.state & SDL_BUTTON_LMASK;
        held_.right = event.motion.state & SDL_BUTTON_RMASK;
        held_.middle = event.motion.state & SDL_BUTTON_MMASK;
        CallWindow(window, WM_SETCURSOR, window,
                   HTCLIENT | (static_cast<LPARAM>(WM_MOUSEMOVE) << 16), OwnPid());
        Post(window, WM_MOUSEMOVE, MouseFlags(held_), PointParam(event.motion.x, event.motion.y));
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        MouseButton button;
        switch (event.button.button) {
          // clang-format off
          case SDL_BUTTON_LEFT: button = MouseButton::Left; held_.left = down; break;
          case SDL_BUTTON_RIGHT: button = MouseButton::Right; held_.right = down; break;
          case SDL_BUTTON_MIDDLE: button = MouseButton::Middle; held_.middle = down; break;
          // clang-format on
          default: return;
        }
        const WindowSurface* surface = SurfaceOf(window);
        const bool doubleClicks = surface && (surface->classStyle & CS_DBLCLKS);
        const UINT message = MouseButtonMessage(button, down, event.button.clicks, doubleClicks);
        if (message) {
          Post(window, message, MouseFlags(held_), PointParam(event.button.x, event.button.y));
        }
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const bool up = event.type == SDL_KEYUP;
        const SDL_Keymod mods = static_cast<SDL_Keymod>(event.key.keysym.mod);
        held_.shift = mods & KMOD_SHIFT;
        held_.control = mods & KMOD_CTRL;
        lastKeyRepeat_ = !up && event.key.repeat != 0;
        const UINT key = VirtualKeyOf(event.key.keysym.sym);
        if (key) Post(window, up ? WM_KEYUP : WM_KEYDOWN, key, KeyParam(lastKeyRepeat_, up));
        if (!up) {
          if (const unsigned c = ControlCharacterOf(event.key.keysym.sym)) {
            Post(window, WM_CHAR, c, KeyParam(lastKeyRepeat_, false));
          }
        }
        break;
      }
      case SDL_TEXTINPUT:
        for (unsigned c : Latin1Characters(event.text.text)) {
          Post(window, WM_CHAR, c, KeyParam(lastKeyRepeat_, false));
        }
        break;
      default: break;
    }
  }

  // The characters of UTF-8 text that fit in one byte; others are dropped.
  static std::vector<unsigned> Latin1Characters(const char* text) {
    std::vector<unsigned> out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
      if (*p < 0x80) {
        out.push_back(*p++);
      } else if ((*p & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
        const unsigned c = ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
        if (c < 0x100) out.push_back(c);
        p += 2;
      } else {
        ++p;
        while ((*p & 0xC0) == 0x80) ++p;
      }
    }
    return out;
  }

  static Uint32 EventWindowId(const SDL_Event& event) {
    switch (event.type) {
      case SDL_WINDOWEVENT: return event.window.windowID;
      case SDL_MOUSEMOTION: return event.motion.windowID;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: return event.button.windowID;
      case SDL_KEYDOWN:
      case SDL_KEYUP: return event.key.windowID;
      case SDL_TEXTINPUT: return event.text.windowID;
      default: return 0;
    }
  }

  void Handle(const SDL_Event& event) {
    const Uint32 id = EventWindowId(event);
    if (!boxes_.empty() && HandleForBox(event, id)) return;
    const HWND window = WindowOf(id);
    if (!window) return;
    if (event.type == SDL_WINDOWEVENT) {
      HandleWindowEvent(window, event.window);
    } else if (boxes_.empty()) {
      HandleInput(window, event);
    }
  }

  // While a box is up its window takes the input and nothing else gets any.
  // True when the event is used up.
  bool HandleForBox(const SDL_Event& event, Uint32 id) {
    OpenBox& box = *boxes_.back();
    SDL_Window* where = box.own ? box.own : SdlOf(box.host);
    const bool forBox = where && SDL_GetWindowID(where) == id;
    if (event.type == SDL_WINDOWEVENT) {
      if (box.own && SDL_GetWindowID(box.own) == id) {
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) boxFocus_.insert(id);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) boxFocus_.erase(id);
      }
      if (!forBox) return false;
      if (event.window.event == SDL_WINDOWEVENT_CLOSE && box.own) {
        if (box.dialog) CancelDialog(*box.dialog->dialog);
        else box.view.answer = EscapeBoxAnswer(box.view.flags);
        return true;
      }
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        box.redraw = true;
      }
      return box.own != nullptr;
    }
    if (forBox) ApplyToBox(box, event);
    return true;
  }

  // A key or click that reached the box's window.
  void ApplyToBox(OpenBox& box, const SDL_Event& event) {
    bool changed = false;
    if (box.dialog) {
      PlaceDialog(box);
      changed = DialogHandleEvent(box.dialog, event);
    } else {
      SDL_Window* where = box.own ? box.own : SdlOf(box.host);
      int width = 0, height = 0;
      if (where) SDL_GetWindowSize(where, &width, &height);
      changed = BoxHandleEvent(&box.view, event, width, height, BoxFont());
    }
    if (changed) {
      box.redraw = true;
      if (box.host) MarkChanged(box.host);
    }
  }

 public:
  // Keys and clicks posted to this process's windows while a box or dialog
  // is up (a scripted player's input, sent where the user's would go) are
  // the box's, as the keyboard focus and the mouse capture would make them:
  // Escape cancels it and never reaches the window under it. True when one
  // was taken.
  bool TakePostedInput() {
    MSG posted;
    if (!PeekMessage(&posted, 0, WM_KEYDOWN, 0x0108, PM_REMOVE) &&
        !PeekMessage(&posted, 0, WM_MOUSEMOVE, 0x020D, PM_REMOVE)) {
      return false;
    }
    if (boxes_.empty()) return true;
    OpenBox& box = *boxes_.back();
    SDL_Event event{};
    if (posted.message == WM_KEYDOWN) {
      // The rest of the keystroke, which may come after the box closed,
      // is the box's too.
      keyTail_ = {static_cast<UINT>(posted.wParam), SDL_GetTicks64()};
      const SDL_Keycode key = KeyOfVirtualKey(static_cast<UINT>(posted.wParam));
      if (key == SDLK_UNKNOWN) return true;
      event.type = SDL_KEYDOWN;
      event.key.keysym.sym = key;
    } else if ((posted.message == WM_LBUTTONDOWN || posted.message == WM_LBUTTONUP) && box.host &&
               posted.hwnd == box.host) {
      // Client coordinates of the host are the box's own.
      event.type = posted.message == WM_LBUTTONDOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = static_cast<int16_t>(posted.lParam & 0xFFFF);
      event.button.y = static_cast<int16_t>((posted.lParam >> 16) & 0xFFFF);
    } else {
      return true;
    }
    ApplyToBox(box, event);
    return true;
  }

 private:
  PresentPath path_;
  Uint64 lastRead_ = 0;
  std::map<HWND, ShownWindow> windows_;
  std::map<Uint32, HWND> ids_;
  std::set<HWND> focused_;
  std::set<Uint32> boxFocus_;  // boxes' and dialogs' own windows with the focus
  KeyTail keyTail_;
  bool droppingTail_ = false;
  bool active_ = false;
  HeldInput held_;
  bool lastKeyRepeat_ = false;
  std::vector<OpenBox*> boxes_;
  bool fontTried_ = false;
  TTF_Font* font_ = nullptr;
  std::map<int, SDL_Cursor*> cursors_;
};

// Takes and dispatches posted messages other than device input, which waits
// for the box to close.
bool DispatchOneNonInput() {
  static constexpr UINT kRanges[][2] = {{0x0001, WM_QUIT - 1},
                                        {WM_QUIT + 1, WM_KEYDOWN - 1},
                                        {0x0109, WM_MOUSEMOVE - 1},
                                        {0x020E, 0xFFFF}};
  MSG message;
  for (const auto& range : kRanges) {
    if (PeekMessage(&message, 0, range[0], range[1], PM_REMOVE)) {
      DispatchMessage(&message);
      return true;
    }
  }
  return false;
}

int SdlBackend::ShowMessageBox(HWND owner, const std::string& text, const std::string& title,
                               UINT flags) {
  OpenBox box;
  box.view = MakeBoxView(text, title, flags);
  const std::set<HWND> focusBefore = focused_;
  auto host = windows_.find(owner);
  if (host != windows_.end() && host->second.shown && SurfaceOf(owner)) {
    box.host = owner;
    MarkChanged(owner);
    if (flags & MB_SETFOREGROUND) GiveFocus(owner, true);
  } else {
    int width = 0, height = 0;
    BoxWindowSize(box.view, BoxFont(), &width, &height);
    box.own = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, 0);
    if (!box.own) {
      std::fprintf(stderr, "platform: cannot show a box: %s\n", SDL_GetError());
      return DefaultBoxAnswer(flags);
    }
    OpenOwnWindow(box.own);
  }
  boxes_.push_back(&box);
  int scripted = 0;
  const bool fromScript = TakeScriptedBoxAnswer(flags, &scripted);
  const Uint64 shownAt = SDL_GetTicks64();
  while (box.view.answer == 0) {
    if (fromScript && SDL_GetTicks64() - shownAt >= kScriptedBoxShownMs) {
      box.view.answer = scripted;
      break;
    }
    if (TakePostedInput() || DispatchOneNonInput()) continue;
    // Serves other processes' sends while it waits for the next event.
    bus::Pump(kPollEveryMs);
    PollEvents();
  }
  boxes_.pop_back();
  if (box.own) CloseOwnWindow(box.own, focusBefore);
  if (box.host) MarkChanged(box.host);
  PresentChanged();
  return box.view.answer;
}

bool SdlBackend::RunDialog(OpenDialog& dialog) {
  DialogView view;
  view.dialog = &dialog;
  OpenBox box;
  box.dialog = &view;
  const std::set<HWND> focusBefore = focused_;
  auto host = windows_.find(dialog.owner);
  if (host != windows_.end() && host->second.shown && SurfaceOf(dialog.owner)) {
    box.host = dialog.owner;
    MarkChanged(dialog.owner);
  } else {
    const SDL_Rect frame = DialogFrame(view);
    box.own = SDL_CreateWindow(dialog.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               frame.w, frame.h, 0);
    if (!box.own) {
      std::fprintf(stderr, "platform: cannot show a dialog: %s\n", SDL_GetError());
      return false;
    }
    OpenOwnWindow(box.own);
  }
  boxes_.push_back(&box);
  while (!dialog.ended) {
    if (TakePostedInput() || DispatchOneNonInput()) continue;
    // Serves other processes' sends while it waits for the next event.
    bus::Pump(kPollEveryMs);
    PollEvents();
  }
  boxes_.erase(std::find(boxes_.begin(), boxes_.end(), &box));
  if (box.own) CloseOwnWindow(box.own, focusBefore);
  if (box.host) MarkChanged(box.host);
  PresentChanged();
  return true;
}

void SdlBackend::CursorShown(int id) {
  SDL_SystemCursor kind = SDL_SYSTEM_CURSOR_ARROW;
  if (id == IDC_WAIT) kind = SDL_SYSTEM_CURSOR_WAIT;
  if (id == IDC_HAND) kind = SDL_SYSTEM_CURSOR_HAND;
  SDL_Cursor*& cursor = cursors_[id];
  if (!cursor) cursor = SDL_CreateSystemCursor(kind);
  if (cursor) SDL_SetCursor(cursor);
}

}  // namespace

std::unique_ptr<WindowBackend> MakeSdlBackend(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = std::string("no display for the sdl backend (") + SDL_GetError() + ")";
    return nullptr;
  }
  // Without a display SDL falls back to drivers that show nothing; that is
  // only wanted when asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    *error = "no display for the sdl backend (is DISPLAY set?)";
    return nullptr;
  }
  return std::make_unique<SdlBackend>(ChoosePresentPath(driver));
}

}  // namespace platform::detail
