/*
 * Turns text into palette pixels in two stages: SDL_ttf renders it to a coverage map with one byte
 * per pixel, and Blit blends that map onto the canvas and picks the nearest palette entry. The
 * public draw calls differ only in how they find the top left corner. Fonts are opened on first
 * use, cached by face and size, and closed when the painter is destroyed.
 */
#include "tools/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace resources {

namespace {

const char* FontFile(Face face) {
  switch (face) {
    case Face::kSans: return "DejaVuSans.ttf";
    case Face::kSansBold: return "DejaVuSans-Bold.ttf";
    case Face::kSansCondensedBold: return "DejaVuSansCondensed-Bold.ttf";
    case Face::kSerifBold: return "DejaVuSerif-Bold.ttf";
    case Face::kMono: return "DejaVuSansMono.ttf";
    case Face::kMonoBold: return "DejaVuSansMono-Bold.ttf";
  }
  // Reached only for a value outside the enum.
  return "DejaVuSans.ttf";
}

}  // namespace

// Coverage of rendered text, one byte per pixel.
struct TextPainter::Rendered {
  int w = 0, h = 0;
  std::vector<uint8_t> alpha;
  // Bounding box of the ink (pixels with any coverage).
  int inkX0 = 0, inkY0 = 0, inkX1 = -1, inkY1 = -1;
};

// Keeps a reference to the palette, which must therefore outlive the painter. If TTF_Init fails,
// the constructor throws and the destructor with its TTF_Quit does not run.
TextPainter::TextPainter(const Palette& palette, std::string fontDir)
    : palette_(palette), fontDir_(std::move(fontDir)) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
}

TextPainter::~TextPainter() {
  // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  TTF_Quit();
}

TTF_Font* TextPainter::Font(Face face, int size) {
  auto it = fonts_.find({face, size});
  if (it != fonts_.end()) return it->second;
  const std::string path = fontDir_ + "/" + FontFile(face);
  TTF_Font* font = TTF_OpenFont(path.c_str(), size);
  if (!font) throw std::runtime_error("cannot open font " + path + ": " + TTF_GetError());
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  // Stored only after a successful open, so the cache holds no null fonts. The painter keeps
  // ownership; callers must not close what they get.
  fonts_[{face, size}] = font;
  return font;
}

std::pair<int, int> TextPainter::Measure(const std::string& text, const TextStyle& style) {
  int w = 0, h = 0;
  TTF_SizeUTF8(Font(style.face, style.size), text.c_str(), &w, &h);
  return {w, h};
}

int TextPainter::Ascent(const TextStyle& style) {
  return TTF_FontAscent(Font(style.face, style.size));
}

namespace {

// Renders text to coverage values; throws when SDL_ttf fails.
void RenderCoverage(TTF_Font* font, const std::string& text, int& w, int& h,
                    std::vector<uint8_t>& alpha) {
  // Opaque white leaves the glyph's coverage in the alpha channel, and the colour is applied later
  // in Blit.
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), white);
  if (!rendered) throw std::runtime_error(std::string("TTF_RenderUTF8_Blended: ") + TTF_GetError());
  // Fixes the pixel layout, so that the shift by 24 below does read alpha.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!surface)
    throw std::runtime_error(std::string("SDL_ConvertSurfaceFormat: ") + SDL_GetError());
  w = surface->w;
  h = surface->h;
  alpha.assign(static_cast<size_t>(w) * h, 0);
  SDL_LockSurface(surface);
  for (int y = 0; y < h; ++y) {
    // The pitch is in bytes and can exceed w * 4, so rows are stepped through a byte pointer.
    const auto* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < w; ++x) alpha[y * w + x] = static_cast<uint8_t>(row[x] >> 24);
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
}

}  // namespace

void TextPainter::Blit(Canvas& canvas, const Rendered& r, int x, int y, const TextStyle& style,
                       Box clip) {
  const uint8_t solid = palette_.Nearest(style.colour);
  for (int sy = 0; sy < r.h; ++sy)
    for (int sx = 0; sx < r.w; ++sx) {
      const int alpha = r.alpha[sy * r.w + sx];
      const int px = x + sx, py = y + sy;
      if (alpha == 0 || !canvas.Inside(px, py)) continue;
      // A clip with zero width means no clipping.
      if (clip.w > 0 && (px < clip.x || py < clip.y || px >= clip.right() || py >= clip.bottom()))
        continue;
      if (!style.smooth || alpha == 255) {
        // Without smoothing, coverage of at least half becomes solid and the rest is left alone.
        // Full coverage takes this path too, which saves a blend.
        if (alpha >= 128) canvas.Set(px, py, solid);
        continue;
      }
      // The blend reads what is on the canvas now, so the background must be drawn before its
      // text. Coverage of 51 gives a weight of 0.2.
      const Rgb under = palette_[canvas.At(px, py)];
      canvas.Set(px, py, palette_.Nearest(Mix(under, style.colour, alpha / 255.0)));
    }
}

void TextPainter::Draw(Canvas& canvas, const std::string& text, int x, int y,
                       const TextStyle& style, Align align, Box clip) {
  if (text.empty()) return;
  Rendered r;
  RenderCoverage(Font(style.face, style.size), text, r.w, r.h, r.alpha);
  if (align == Align::kCentre) x -= r.w / 2;
  if (align == Align::kRight) x -= r.w;
  Blit(canvas, r, x, y, style, clip);
}

void TextPainter::DrawInkCentred(Canvas& canvas, const std::string& text, double cx, double cy,
                                 const TextStyle& style) {
  if (text.empty()) return;
  Rendered r;
  RenderCoverage(Font(style.face, style.size), text, r.w, r.h, r.alpha);
  // The box starts inside out, with its minimum at the far side and its maximum at -1, so the
  // first ink pixel sets all four sides. Coverage of 40 or less is ignored, so faint edges do not
  // pull the centre.
  r.inkX0 = r.w, r.inkY0 = r.h;
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x)
      if (r.alpha[y * r.w + x] > 40) {
        r.inkX0 = std::min(r.inkX0, x), r.inkX1 = std::max(r.inkX1, x);
        r.inkY0 = std::min(r.inkY0, y), r.inkY1 = std::max(r.inkY1, y);
      }
  // Nothing exceeded the threshold, as with a lone space, so there is no centre to place.
  if (r.inkX1 < 0) return;
  // The maximum is inclusive, hence the + 1: ink in columns 3 to 7 has its centre at 5.5. For cx =
  // 20 the offset 14.5 rounds to 15.
  const double inkCx = (r.inkX0 + r.inkX1 + 1) / 2.0, inkCy = (r.inkY0 + r.inkY1 + 1) / 2.0;
  Blit(canvas, r, static_cast<int>(std::lround(cx - inkCx)),
       static_cast<int>(std::lround(cy - inkCy)), style, {});
}

void TextPainter::DrawCentred(Canvas& canvas, const std::string& text, Box box,
                              const TextStyle& style) {
  TTF_Font* font = Font(style.face, style.size);
  // Centre on the cap height rather than the line box, which has room for descenders.
  const int ascent = TTF_FontAscent(font);
  const int capHeight = static_cast<int>(style.size * 0.73);
  // Draw wants the top of the line box, so the space above the capitals is taken off. At size 22
  // the cap height is 16; in a 40 pixel box at y = 0 with an ascent of 21, top is 12 - 5 = 7 and
  // the capitals fill rows 12 to 27.
  const int top = box.y + (box.h - capHeight) / 2 - (ascent - capHeight);
  Draw(canvas, text, box.x + box.w / 2, top, style, Align::kCentre);
}

}  // namespace resources
