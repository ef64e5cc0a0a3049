// Text drawn with TrueType fonts onto an indexed canvas: each covered pixel is
// the blend of the text colour over what is there, quantised to the palette.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "tools/canvas.h"
#include "tools/palette.h"

typedef struct _TTF_Font TTF_Font;

namespace resources {

enum class Face { kSans, kSansBold, kSansCondensedBold, kSerifBold, kMono, kMonoBold };
enum class Align { kLeft, kCentre, kRight };

struct TextStyle {
  Face face = Face::kSansBold;
  int size = 12;  // pixels
  Rgb colour{255, 255, 255};
  bool smooth = true;  // false: every pixel is either text colour or untouched
};

class TextPainter {
 public:
  // Opens the fonts lazily from fontDir; throws when TTF cannot start.
  explicit TextPainter(const Palette& palette,
                       std::string fontDir = "/usr/share/fonts/truetype/dejavu");
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // Draws UTF-8 text with its top at y; x is the left, centre or right edge.
  // Nothing is drawn outside clip when it is given (w > 0).
  void Draw(Canvas& canvas, const std::string& text, int x, int y, const TextStyle& style,
            Align align = Align::kLeft, Box clip = {});
  // Draws text with the centre of its ink at (cx, cy) (for symbols and pips).
  void DrawInkCentred(Canvas& canvas, const std::string& text, double cx, double cy,
                      const TextStyle& style);
  // Draws text centred in the box, vertically by its ink.
  void DrawCentred(Canvas& canvas, const std::string& text, Box box, const TextStyle& style);
  // Width and height in pixels of the rendered text.
  std::pair<int, int> Measure(const std::string& text, const TextStyle& style);
  // Ascent of the font in pixels.
  int Ascent(const TextStyle& style);

 private:
  TTF_Font* Font(Face face, int size);
  struct Rendered;
  void Blit(Canvas& canvas, const Rendered& r, int x, int y, const TextStyle& style, Box clip);
  const Palette& palette_;
  std::string fontDir_;
  std::map<std::pair<Face, int>, TTF_Font*> fonts_;
};

}  // namespace resources
