#include "platform/backends/sdl/sdl_present.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform::detail {
namespace {

// Drivers whose window surface is an image of their own that the display
// takes directly: on X11 a shared-memory image (XShmPutImage of each
// rectangle), else a plain XPutImage.
bool DriverHasDirectSurface(const std::string& driver) {
  return driver == "x11" || driver == "offscreen" || driver == "dummy";
}

class SurfacePresenter final : public WindowPresenter {
 public:
  explicit SurfacePresenter(SDL_Window* window) : window_(window) {}
  SDL_Surface* Canvas() override { return SDL_GetWindowSurface(window_); }
  void Show(const SDL_Rect* rects, int count) override {
    if (count == 0) SDL_UpdateWindowSurface(window_);
    else SDL_UpdateWindowSurfaceRects(window_, rects, count);
  }

 private:
  SDL_Window* window_;
};

// The canvas is a plain surface; its changed rectangles are copied into the
// texture, which the renderer draws whole (a presented frame's back buffer
// holds nothing afterwards).
class TexturePresenter final : public WindowPresenter {
 public:
  explicit TexturePresenter(SDL_Window* window) : window_(window) {
    renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  }
  ~TexturePresenter() override {
    Drop();
    if (renderer_) SDL_DestroyRenderer(renderer_);
  }
  bool Ready() const { return renderer_ != nullptr; }

  SDL_Surface* Canvas() override {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (width <= 0 || height <= 0) return nullptr;
    if (canvas_ && canvas_->w == width && canvas_->h == height) return canvas_;
    // Only a new window size makes new ones.
    Drop();
    canvas_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
    if (!canvas_ || !texture_) Drop();
    return canvas_;
  }

  void Show(const SDL_Rect* rects, int count) override {
    if (!canvas_ || !texture_) return;
    const SDL_Rect all{0, 0, canvas_->w, canvas_->h};
    if (count == 0) {
      rects = &all;
      count = 1;
    }
    for (int i = 0; i < count; ++i) {
      const SDL_Rect& r = rects[i];
      const auto* from =
          static_cast<const Uint8*>(canvas_->pixels) + r.y * canvas_->pitch + r.x * 4;
      SDL_UpdateTexture(texture_, &r, from, canvas_->pitch);
    }
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

 private:
  void Drop() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (canvas_) SDL_FreeSurface(canvas_);
    texture_ = nullptr;
    canvas_ = nullptr;
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Surface* canvas_ = nullptr;
};

}  // namespace

// A 640x480 picture of 256 colours changed in a few small rectangles a frame
// is a 2D copy of a few kilobytes; what it costs is the path around it.
// Measured under Xvfb without a GPU (bench/window, 20 ms frames, the LED
// scroller's rectangle), our minimal SDL program showing such a picture:
//   window surface, SDL's GPU framebuffer off (X11 shared memory):
//     0.14 ms of processor a frame, 11 MB, 1 thread, first frame in 30-40 ms;
//   a streaming texture, or SDL's default window surface (a GL texture
//   behind it), on Mesa's software rasteriser:
//     3-6 ms a frame, 100 MB, 32 threads, first frame in 100-300 ms.
// Craps on the first path: 0.2 ms a frame, 23 MB, 2 threads (on the second,
// as SDL chose by itself: 7-11 ms, 117 MB, 32 threads). So where the driver has a window image of
// its own (X11) we use it and keep SDL from putting GL behind it: only the changed rectangles go to
// the display, no GL library is loaded. A hardware renderer would not win it back there: it still
// loads a GL driver of tens of megabytes and draws and swaps the whole window every frame. Drivers
// without such an image (Wayland, KMS/DRM) can only show a window through a renderer, so they get
// a streaming texture updated at the changed rectangles; SDL2 picks X11
// first wherever a display server offers it.
PresentPath ChoosePresentPath(const std::string& driver) {
  const char* forced = std::getenv("CASINO_SDL_PRESENT");
  const std::string asked = forced ? forced : "";
  PresentPath path =
      DriverHasDirectSurface(driver) ? PresentPath::WindowSurface : PresentPath::StreamingTexture;
  if (asked == "surface") path = PresentPath::WindowSurface;
  if (asked == "texture") path = PresentPath::StreamingTexture;
  // Read once, when the first window surface is made.
  if (path == PresentPath::WindowSurface && DriverHasDirectSurface(driver)) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  return path;
}

std::unique_ptr<WindowPresenter> MakeWindowPresenter(SDL_Window* window, PresentPath path) {
  if (path == PresentPath::StreamingTexture) {
    auto texture = std::make_unique<TexturePresenter>(window);
    if (texture->Ready()) return texture;
    std::fprintf(stderr, "platform: no renderer for the window (%s); using its surface\n",
                 SDL_GetError());
  }
  return std::make_unique<SurfacePresenter>(window);
}

}  // namespace platform::detail
