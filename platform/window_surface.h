// What every window has on both backends besides its procedure: its place on
// the screen, its client-area pixels and its device context.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace platform::detail {

// Edges the desktop draws around the client area, by window style.
struct FrameInsets {
  int left = 0, top = 0, right = 0, bottom = 0;
};
FrameInsets InsetsForStyle(DWORD style);
RECT ClientFromOuter(DWORD style, const RECT& outer);
RECT OuterFromClient(DWORD style, const RECT& client);

constexpr int kFrameWidth = 4;
constexpr int kCaptionHeight = 20;

// What was drawn into a window's pixels since the window was last shown:
// a few rectangles of the client area, or the whole of it. Fixed room, so
// recording a frame's drawing never allocates; past that room it is whole.
struct DirtyArea {
  static constexpr int kRoom = 32;
  std::array<RECT, kRoom> rects{};
  int count = 0;
  bool whole = false;

  bool Empty() const { return !whole && count == 0; }
  // Adds a rectangle (client coordinates); one inside another is kept once.
  void Add(const RECT& r);
  void AddWhole() { whole = true; }
  void Clear() {
    count = 0;
    whole = false;
  }
};

struct WindowSurface {
  DWORD style = 0;
  UINT classStyle = 0;
  bool topLevel = true;
  RECT normal{};  // the outer rectangle when neither maximised nor minimised
  bool maximized = false;
  bool minimized = false;
  RECT client{};                        // the client area in screen coordinates
  std::vector<uint32_t> pixels;         // 0x00RRGGBB, rows top-down, client size
  std::array<uint32_t, 256> display{};  // the colour each palette index shows as
  HPALETTE selected = nullptr;
  uintptr_t dc = 0;  // the HDC's value
  DirtyArea dirty;   // drawn since last shown
  RECT scene{};  // where the program draws its scene, client coordinates; empty: the whole client
};

inline int Width(const RECT& r) { return r.right - r.left; }
inline int Height(const RECT& r) { return r.bottom - r.top; }

// The surface of one of this process's live windows, else null.
WindowSurface* SurfaceOf(HWND window);
HWND WindowOfSurfaceDc(uintptr_t dc);
// A mouse message's lParam given in scene coordinates, shifted to the client's.
LPARAM SceneToClient(HWND window, LPARAM point);

// Called by CreateWindow before WM_CREATE; CreateWindow's size is the outer size.
void SurfaceCreated(HWND window, DWORD style, UINT classStyle, HWND parent, int x, int y, int width,
                    int height);
void SurfaceDestroyed(HWND window);
void ResetSurfaces();
// Called by ShowWindow: maximise, minimise and restore.
void SurfaceShowCommand(HWND window, int command);

// Moves or resizes the client area (screen coordinates). The pixels keep
// what overlaps and new area is black; a class with CS_HREDRAW (a new
// width) or CS_VREDRAW (a new height) gets all black, to be drawn again.
// The whole window is then dirty. With `notify`, WM_MOVE and WM_SIZE reach
// the procedure for what changed.
void SetClientArea(HWND window, const RECT& client, bool notify);
// The client area a maximised window gets.
RECT MaximizedClientArea();

}  // namespace platform::detail
