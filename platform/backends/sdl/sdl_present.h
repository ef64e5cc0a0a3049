// How a window's pixels reach the screen on the sdl backend: the cheapest
// path SDL offers on the machine, chosen once, and one presenter per window
// that shows a window-sized canvas a few rectangles at a time.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

namespace platform::detail {

enum class PresentPath {
  WindowSurface,     // the video driver's own window image (X11: shared memory)
  StreamingTexture,  // a texture of a hardware renderer
};

// Decides the path for the video driver SDL opened (CASINO_SDL_PRESENT,
// "surface" or "texture", overrides it to measure the other); call before
// the first window is shown. Sets SDL's hints to match.
PresentPath ChoosePresentPath(const std::string& driver);

class WindowPresenter {
 public:
  virtual ~WindowPresenter() = default;
  // The picture the window shows, window-sized, to draw into before Show;
  // null when it cannot be had now (the next call tries again).
  virtual SDL_Surface* Canvas() = 0;
  // Shows these rectangles of the canvas, or all of it when `count` is 0.
  virtual void Show(const SDL_Rect* rects, int count) = 0;
};

// A presenter on the path for this window; the window surface when the
// texture path has no renderer.
std::unique_ptr<WindowPresenter> MakeWindowPresenter(SDL_Window* window, PresentPath path);

}  // namespace platform::detail
