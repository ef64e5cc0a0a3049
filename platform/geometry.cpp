// Window places and sizes on both backends: the outer rectangle the desktop
// would give, the client area inside it, maximised and minimised states and
// the screen metrics.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/backend.h"
#include "platform/process_epoch.h"
#include "platform/input_encoding.h"
#include "platform/window_surface.h"
#include "platform/window_table.h"

namespace platform::detail {
namespace {

constexpr DWORD kCaptionBits = 0x00C00000;  // border and dialog frame: a caption
// Any single bit of this mask gives a popup its frame, whereas the caption mask above counts only
// when both of its bits are set.
constexpr DWORD kFrameBits = 0x00040000 | WS_DLGFRAME | 0x00800000;  // thick, dialog, thin

// The two maps mirror each other: each surface's dc leads back to its window through dcs, so they
// are filled and emptied together. nextDc keeps counting when the maps are cleared, so an old dc
// can't come to name a newer window.
struct SurfaceState {
  uint64_t epoch = 0;
  std::map<HWND, WindowSurface> surfaces;
  std::map<uintptr_t, HWND> dcs;
  uintptr_t nextDc = 0x10;
};

// The access point to the shared state. When the process epoch has changed, the surfaces held from
// before are dropped, so callers must come through here instead of keeping the reference across a
// fork.
SurfaceState& S() {
  static SurfaceState state;
  if (state.epoch != ProcessEpoch()) {
    state.surfaces.clear();
    state.dcs.clear();
    state.epoch = ProcessEpoch();
  }
  return state;
}

// Each value is cut to 16 bits so that a negative low word can't spill into the high one: -4 is
// stored as 0xFFFC. Readers have to sign-extend the words to get it back.
LPARAM PackWords(int low, int high) {
  return (static_cast<LPARAM>(high & 0xFFFF) << 16) | static_cast<LPARAM>(low & 0xFFFF);
}

// Keeps the pixels where old and new area overlap, anchored top left.
void ResizePixels(WindowSurface* surface, int oldWidth, int oldHeight, int width, int height) {
  // The new buffer starts as zeros, which is black, so the parts not covered by the old picture
  // need no further clearing.
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  const int keepWidth = std::min(oldWidth, width);
  const int keepHeight = std::min(oldHeight, height);
  for (int y = 0; y < keepHeight; ++y) {
    // Copied row by row because the strides differ: row y starts at y * oldWidth in the old buffer
    // and at y * width in the new one.
    std::copy_n(surface->pixels.begin() + static_cast<ptrdiff_t>(y) * oldWidth, keepWidth,
                pixels.begin() + static_cast<ptrdiff_t>(y) * width);
  }
  surface->pixels.swap(pixels);
}

}  // namespace

// What the style draws around the client area. A child gets nothing, a window that is neither
// child nor popup gets frame and caption whatever its other bits say, and a popup gets just what
// its bits ask for.
FrameInsets InsetsForStyle(DWORD style) {
  if (style & WS_CHILD) return {};
  const bool popup = (style & WS_POPUP) != 0;
  const bool caption = popup ? (style & kCaptionBits) == kCaptionBits : true;
  const bool frame = popup ? (style & kFrameBits) != 0 : true;
  FrameInsets insets;
  if (frame) insets = {kFrameWidth, kFrameWidth, kFrameWidth, kFrameWidth};
  // Added to the frame, not put in its place, so it must follow the assignment above. With a frame
  // of 4 and a caption of 20, the top inset is 24.
  if (caption) insets.top += kCaptionHeight;
  return insets;
}

RECT ClientFromOuter(DWORD style, const RECT& outer) {
  const FrameInsets in = InsetsForStyle(style);
  RECT client{outer.left + in.left, outer.top + in.top, outer.right - in.right,
              outer.bottom - in.bottom};
  // An outer rectangle smaller than its frame gives an empty client area, not a negative one,
  // which would wrap when the pixel buffer is sized. With insets of 4, a width of 5 gives left 4
  // and right 1, and right is raised to 4.
  client.right = std::max(client.right, client.left);
  client.bottom = std::max(client.bottom, client.top);
  return client;
}

// The inverse of ClientFromOuter, except where that had to clamp: the 5 wide window of such a case
// comes back 8 wide.
RECT OuterFromClient(DWORD style, const RECT& client) {
  const FrameInsets in = InsetsForStyle(style);
  return {client.left - in.left, client.top - in.top, client.right + in.right,
          client.bottom + in.bottom};
}

RECT MaximizedClientArea() { return ActiveBackend().WorkArea(); }

// Null for a window of another process or one without a surface. The pointer leads into the map,
// so it is good only until the surface is destroyed or the table is cleared.
WindowSurface* SurfaceOf(HWND window) {
  if (!IsOwnWindow(window)) return nullptr;
  auto& surfaces = S().surfaces;
  auto it = surfaces.find(window);
  return it == surfaces.end() ? nullptr : &it->second;
}

LPARAM SceneToClient(HWND window, LPARAM point) {
  const WindowSurface* surface = SurfaceOf(window);
  if (!surface || (surface->scene.left == 0 && surface->scene.top == 0)) return point;
  // The cast through int16_t restores the sign of a packed coordinate. With scene.left at 10, a
  // low word of 0xFFFF is -1 and becomes 9, not 65545.
  const int x = static_cast<int16_t>(point & 0xFFFF) + surface->scene.left;
  const int y = static_cast<int16_t>((point >> 16) & 0xFFFF) + surface->scene.top;
  return PointParam(x, y);
}

// Gives 0 for an unknown dc and also for one whose window no longer has a surface, so callers have
// a single value to test.
HWND WindowOfSurfaceDc(uintptr_t dc) {
  const auto& dcs = S().dcs;
  auto it = dcs.find(dc);
  return it == dcs.end() || !SurfaceOf(it->second) ? 0 : it->second;
}

void SurfaceCreated(HWND window, DWORD style, UINT classStyle, HWND parent, int x, int y, int width,
                    int height) {
  SurfaceState& state = S();
  WindowSurface& surface = state.surfaces[window];
  // Starts from a blank record in case the handle already had an entry, so no flag or pixel of an
  // earlier window carries over.
  surface = WindowSurface();
  surface.style = style;
  surface.classStyle = classStyle;
  surface.topLevel = parent == 0;
  // The outer rectangle is kept even for a window created maximised, since this is where a later
  // restore puts it.
  surface.normal = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
  // Only a top-level window can be maximised; the style bit on a child is ignored here.
  surface.maximized = (style & WS_MAXIMIZE) != 0 && parent == 0;
  surface.client =
      surface.maximized ? MaximizedClientArea() : ClientFromOuter(style, surface.normal);
  surface.pixels.assign(static_cast<size_t>(Width(surface.client)) * Height(surface.client), 0);
  surface.dc = state.nextDc++;
  state.dcs[surface.dc] = window;
}

void SurfaceDestroyed(HWND window) {
  SurfaceState& state = S();
  auto it = state.surfaces.find(window);
  if (it == state.surfaces.end()) return;
  // The dc is read from the surface record, so this has to come before the record is erased.
  state.dcs.erase(it->second.dc);
  state.surfaces.erase(it);
}

void ResetSurfaces() {
  SurfaceState& state = S();
  state.surfaces.clear();
  state.dcs.clear();
}

// Where moves, resizes, maximising and restoring meet. It updates pixels, rectangles and the dirty
// area first and sends messages last, so a window procedure that asks for its size while handling
// one sees the new state. The caller sets the maximized flag before calling, because both the
// restore rectangle and the WM_SIZE code depend on it.
void SetClientArea(HWND window, const RECT& area, bool notify) {
  WindowSurface* surface = SurfaceOf(window);
  if (!surface) return;
  RECT client = area;
  client.right = std::max(client.right, client.left);
  client.bottom = std::max(client.bottom, client.top);
  const RECT old = surface->client;
  const bool moved = client.left != old.left || client.top != old.top;
  const bool sized = Width(client) != Width(old) || Height(client) != Height(old);
  // A class that redraws on resize gets a clean black client area (the
  // border around what it draws is black, with nothing of the old picture);
  // others keep what overlaps.
  const bool redraws = ((surface->classStyle & CS_HREDRAW) && Width(client) != Width(old)) ||
                       ((surface->classStyle & CS_VREDRAW) && Height(client) != Height(old));
  if (sized) {
    // An old size of 0 by 0 leaves no overlap, so nothing is copied and the new buffer stays
    // black.
    ResizePixels(surface, redraws ? 0 : Width(old), redraws ? 0 : Height(old), Width(client),
                 Height(client));
  }
  surface->client = client;
  // A maximised or minimised window keeps its earlier restore rectangle; overwriting it here would
  // lose the place to return to.
  if (!surface->maximized && !surface->minimized) {
    surface->normal = OuterFromClient(surface->style, client);
  }
  if (sized || moved) surface->dirty.AddWhole();
  if (!notify) return;
  // Copied before the first call because a procedure handling WM_MOVE could change or destroy this
  // surface. After this point, surface is not used again.
  const bool maximized = surface->maximized;
  if (moved) CallWindow(window, WM_MOVE, 0, PackWords(client.left, client.top), OwnPid());
  if (sized) {
    CallWindow(window, WM_SIZE, maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
               PackWords(Width(client), Height(client)), OwnPid());
  }
}

void SurfaceShowCommand(HWND window, int command) {
  WindowSurface* surface = SurfaceOf(window);
  if (!surface || !surface->topLevel) return;
  switch (command) {
    case SW_MAXIMIZE:
      surface->minimized = false;
      // A window that is already maximised gets no second move or size message.
      if (!surface->maximized) {
        surface->maximized = true;
        SetClientArea(window, MaximizedClientArea(), true);
      }
      break;
    case SW_MINIMIZE:
    // Minimising sets only the flag. The client area, the pixels and the maximized flag stay as
    // they are, which is what lets SW_RESTORE bring back the earlier state.
    case SW_SHOWMINIMIZED: surface->minimized = true; break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      // Restoring a minimised window brings back the state it had before.
      if (surface->minimized && command == SW_RESTORE) {
        surface->minimized = false;
        break;
      }
      surface->minimized = false;
      if (surface->maximized) {
        // Cleared before the call so that the procedure is told SIZE_RESTORED and the restore
        // rectangle is tracked again.
        surface->maximized = false;
        SetClientArea(window, ClientFromOuter(surface->style, surface->normal), true);
      }
      break;
    default: break;
  }
}

}  // namespace platform::detail

using platform::detail::SurfaceOf;

BOOL GetClientRect(HWND window, RECT* rect) {
  const platform::detail::WindowSurface* surface = SurfaceOf(window);
  if (!surface || !rect) return FALSE;
  *rect = {0, 0, platform::detail::Width(surface->client),
           platform::detail::Height(surface->client)};
  return TRUE;
}

// Worked out from the client area each time, so a maximised window with a frame reports a
// rectangle that reaches past the work area on every side.
BOOL GetWindowRect(HWND window, RECT* rect) {
  const platform::detail::WindowSurface* surface = SurfaceOf(window);
  if (!surface || !rect) return FALSE;
  *rect = platform::detail::OuterFromClient(surface->style, surface->client);
  return TRUE;
}

// The stacking argument is ignored; only place and size are handled. For example, a 648x508
// overlapped window moved to 30,40 gets the outer rectangle 30,40 to 678,548. With insets of 4 and
// 24, its client area is 34,64 to 674,544.
BOOL SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags) {
  platform::detail::WindowSurface* surface = SurfaceOf(window);
  if (!surface) return FALSE;
  if ((flags & SWP_NOMOVE) && (flags & SWP_NOSIZE)) return TRUE;
  // A maximised window keeps its place; the new rectangle is where it returns to.
  RECT outer = surface->maximized
                   ? surface->normal
                   : platform::detail::OuterFromClient(surface->style, surface->client);
  if (!(flags & SWP_NOMOVE)) {
    outer = {x, y, x + platform::detail::Width(outer), y + platform::detail::Height(outer)};
  }
  if (!(flags & SWP_NOSIZE)) {
    // Measured from the left and top that the move step may just have changed, so the two steps
    // can't be swapped.
    outer.right = outer.left + std::max(width, 0);
    outer.bottom = outer.top + std::max(height, 0);
  }
  if (surface->maximized) {
    surface->normal = outer;
    return TRUE;
  }
  platform::detail::SetClientArea(window, platform::detail::ClientFromOuter(surface->style, outer),
                                  true);
  // Told after the new area is stored, so a backend that looks the surface up finds the final
  // place.
  platform::detail::ActiveBackend().WindowPlaced(window);
  return TRUE;
}

// Can be TRUE together with IsZoomed, since a minimised window remembers that it was maximised.
BOOL IsIconic(HWND window) {
  const platform::detail::WindowSurface* surface = SurfaceOf(window);
  return surface && surface->minimized ? TRUE : FALSE;
}

BOOL IsZoomed(HWND window) {
  const platform::detail::WindowSurface* surface = SurfaceOf(window);
  return surface && surface->maximized ? TRUE : FALSE;
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: return platform::GetDisplayInfo().width;
    case SM_CYSCREEN: return platform::GetDisplayInfo().height;
    case SM_CYCAPTION: return platform::detail::kCaptionHeight;
    case SM_CXFRAME:
    case SM_CYFRAME: return platform::detail::kFrameWidth;
    default: return 0;
  }
}

namespace platform {

DisplayInfo GetDisplayInfo() { return detail::ActiveBackend().Display(); }

namespace detail {

// CASINO_HEADLESS_SCREEN=WxH, else 1024x768.
DisplayInfo HeadlessDisplay() {
  DisplayInfo info{1024, 768, 32};
  const std::string text = GetEnv("CASINO_HEADLESS_SCREEN");
  if (text.empty()) return info;
  char* end = nullptr;
  const long width = std::strtol(text.c_str(), &end, 10);
  if (end && (*end == 'x' || *end == 'X')) {
    char* last = nullptr;
    const long height = std::strtol(end + 1, &last, 10);
    // The parse must end exactly at the end of the text, which rejects "800x600 " with its
    // trailing space. "800x" fails because its height reads as 0. Numbers too large for strtol
    // saturate and fall to the upper bound.
    if (last && *last == '\0' && width > 0 && height > 0 && width <= 32768 && height <= 32768) {
      return {static_cast<int>(width), static_cast<int>(height), 32};
    }
  }
  // Remembers the last text complained about, since the screen size may be asked for often: a bad
  // value is reported once until it changes to another bad one.
  static std::string warned;
  if (warned != text) {
    warned = text;
    std::fprintf(stderr,
                 "platform: CASINO_HEADLESS_SCREEN \"%s\" is not WIDTHxHEIGHT; using 1024x768\n",
                 text.c_str());
  }
  return info;
}

}  // namespace detail
}  // namespace platform
