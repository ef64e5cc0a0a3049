// The least a 640x480 picture of 256 colours costs to keep on the screen: SDL
// alone, the picture in an 8-bit surface with a palette, the given rectangles
// changed every 20 ms frame and shown, nothing else. The window benchmark
// runs it beside a real table to show what the table's present should cost.
//
//   present_reference [--path surface|texture|gl-surface] [--frames N] X,Y,W,H...
//
// surface:    the window surface with SDL's GPU framebuffer turned off (on X11
//             a shared-memory image; the rectangles are put with
//             SDL_UpdateWindowSurfaceRects).
// texture:    the accelerated renderer SDL picks, a streaming texture updated
//             at the rectangles, the whole texture drawn and presented.
// gl-surface: the window surface as SDL gives it by default, which on X11
//             puts a GL texture behind it.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr Uint32 kFrameMs = 20;

enum class Path { Surface, Texture, GlSurface };

struct Options {
  Path path = Path::Surface;
  long frames = 500;
  std::vector<SDL_Rect> rects;
};

bool ParseRect(const char* text, SDL_Rect* rect) {
  return std::sscanf(text, "%d,%d,%d,%d", &rect->x, &rect->y, &rect->w, &rect->h) == 4 &&
         rect->x >= 0 && rect->y >= 0 && rect->w > 0 && rect->h > 0 &&
         rect->x + rect->w <= kWidth && rect->y + rect->h <= kHeight;
}

bool ParseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--path" && i + 1 < argc) {
      const std::string path = argv[++i];
      if (path == "surface") options->path = Path::Surface;
      else if (path == "texture") options->path = Path::Texture;
      else if (path == "gl-surface") options->path = Path::GlSurface;
      else return false;
    } else if (arg == "--frames" && i + 1 < argc) {
      options->frames = std::strtol(argv[++i], nullptr, 10);
      if (options->frames <= 0) return false;
    } else {
      SDL_Rect rect;
      if (!ParseRect(argv[i], &rect)) return false;
      options->rects.push_back(rect);
    }
  }
  return true;
}

// A picture to look at: bands of the 256 colours.
SDL_Surface* MakePicture() {
  SDL_Surface* picture =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 8, SDL_PIXELFORMAT_INDEX8);
  if (!picture) return nullptr;
  SDL_Color colours[256];
  for (int i = 0; i < 256; ++i) {
    colours[i] = {static_cast<Uint8>(i), static_cast<Uint8>(255 - i), static_cast<Uint8>(37 * i),
                  255};
  }
  SDL_SetPaletteColors(picture->format->palette, colours, 0, 256);
  for (int y = 0; y < kHeight; ++y) {
    auto* row = static_cast<Uint8*>(picture->pixels) + y * picture->pitch;
    for (int x = 0; x < kWidth; ++x) row[x] = static_cast<Uint8>((x / 16 + y / 16) * 7 + 1);
  }
  return picture;
}

// Moves each row of the rectangle one pixel to the left, as a scroller does.
void Scroll(SDL_Surface* picture, const SDL_Rect& r) {
  for (int y = r.y; y < r.y + r.h; ++y) {
    Uint8* row = static_cast<Uint8*>(picture->pixels) + y * picture->pitch + r.x;
    const Uint8 first = row[0];
    std::memmove(row, row + 1, static_cast<size_t>(r.w - 1));
    row[r.w - 1] = first;
  }
}

class Presenter {
 public:
  virtual ~Presenter() = default;
  // The whole picture, then only the rectangles.
  virtual bool ShowAll(SDL_Surface* picture) = 0;
  virtual bool Show(SDL_Surface* picture, const std::vector<SDL_Rect>& rects) = 0;
};

class SurfacePresenter final : public Presenter {
 public:
  explicit SurfacePresenter(SDL_Window* window) : window_(window) {}
  bool ShowAll(SDL_Surface* picture) override {
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    return screen && SDL_BlitSurface(picture, nullptr, screen, nullptr) == 0 &&
           SDL_UpdateWindowSurface(window_) == 0;
  }
  bool Show(SDL_Surface* picture, const std::vector<SDL_Rect>& rects) override {
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (!screen) return false;
    for (SDL_Rect r : rects) SDL_BlitSurface(picture, &r, screen, &r);
    return SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) == 0;
  }

 private:
  SDL_Window* window_;
};

class TexturePresenter final : public Presenter {
 public:
  explicit TexturePresenter(SDL_Window* window) {
    renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) return;
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kWidth, kHeight);
    shadow_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
      std::fprintf(stderr, "renderer: %s\n", info.name);
  }
  ~TexturePresenter() override {
    if (shadow_) SDL_FreeSurface(shadow_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
  }
  bool Ready() const { return renderer_ && texture_ && shadow_; }
  bool ShowAll(SDL_Surface* picture) override {
    const SDL_Rect all{0, 0, kWidth, kHeight};
    return Show(picture, {all});
  }
  bool Show(SDL_Surface* picture, const std::vector<SDL_Rect>& rects) override {
    for (SDL_Rect r : rects) {
      SDL_BlitSurface(picture, &r, shadow_, &r);
      const auto* at = static_cast<const Uint8*>(shadow_->pixels) + r.y * shadow_->pitch + r.x * 4;
      SDL_UpdateTexture(texture_, &r, at, shadow_->pitch);
    }
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    return true;
  }

 private:
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Surface* shadow_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, &options)) {
    std::fprintf(stderr,
                 "usage: present_reference [--path surface|texture|gl-surface] [--frames N] "
                 "X,Y,W,H...\n");
    return 2;
  }
  if (options.path == Path::Surface) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "present_reference: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("present reference", 0, 0, kWidth, kHeight, 0);
  SDL_Surface* picture = MakePicture();
  if (!window || !picture) {
    std::fprintf(stderr, "present_reference: %s\n", SDL_GetError());
    return 1;
  }
  Presenter* presenter = nullptr;
  SurfacePresenter surface(window);
  TexturePresenter* texture = nullptr;
  if (options.path == Path::Texture) {
    texture = new TexturePresenter(window);
    if (!texture->Ready()) {
      std::fprintf(stderr, "present_reference: no texture: %s\n", SDL_GetError());
      return 1;
    }
    presenter = texture;
  } else {
    presenter = &surface;
  }

  bool ok = presenter->ShowAll(picture);
  Uint64 next = SDL_GetTicks64() + kFrameMs;
  for (long frame = 0; ok && frame < options.frames; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) frame = options.frames;
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        presenter->ShowAll(picture);
      }
    }
    for (const SDL_Rect& r : options.rects) Scroll(picture, r);
    ok = presenter->Show(picture, options.rects);
    const Uint64 now = SDL_GetTicks64();
    if (next > now) SDL_Delay(static_cast<Uint32>(next - now));
    next += kFrameMs;
  }
  if (!ok) std::fprintf(stderr, "present_reference: %s\n", SDL_GetError());
  delete texture;
  SDL_FreeSurface(picture);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return ok ? 0 : 1;
}
