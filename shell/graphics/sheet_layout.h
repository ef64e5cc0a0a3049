// What every game layout describes its sprite sheet with: rectangles and
// points in sheet or scene pixels (top-down), and the bitmap fonts drawn in
// the sheet with the FontTable the screen buffer's text draws read. Plain
// constexpr data, so the games and the resource generator share one layout.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace sheet_layout {

struct Rect {
  int x, y, w, h;
};

struct Point {
  int x, y;
};

// The FontTable: [0] glyph height, [1] key colour (0 here, set at start-up
// from the sheet), then (x, y, width) of the glyph of each character 32..125.
inline constexpr int kFontTableFirstChar = 32;
inline constexpr int kFontTableLastChar = 125;
inline constexpr int kFontTableSize = 2 + (kFontTableLastChar - kFontTableFirstChar + 1) * 3;
using FontTableArray = std::array<int16_t, kFontTableSize>;

// A bitmap font in the sheet: the glyphs of firstChar..lastChar in cells of
// cellWidth x glyphHeight, perRow to a row from origin. A glyph lies at the
// left of its cell and is as wide as the cell unless the font narrows it: the
// space by spaceWidth, any glyph by its entry in widths (from firstChar). The
// first cell is blank (the space), so the font's key colour is the sheet pixel
// at origin; a character the font lacks is drawn as that first cell.
struct BitmapFont {
  int glyphHeight;
  int cellWidth;
  int perRow;
  Point origin;
  int firstChar = kFontTableFirstChar;
  int lastChar = kFontTableLastChar;
  int spaceWidth = 0;                    // 0: the cell width
  std::span<const uint8_t> widths = {};  // 0 or past its end: the cell width

  constexpr bool Has(int ch) const { return ch >= firstChar && ch <= lastChar; }

  constexpr int GlyphWidth(int ch) const {
    if (!Has(ch)) ch = firstChar;
    const auto i = static_cast<std::size_t>(ch - firstChar);
    if (i < widths.size() && widths[i] != 0) return widths[i];
    if (ch == ' ' && spaceWidth != 0) return spaceWidth;
    return cellWidth;
  }

  // The sheet rectangle of the whole cell of a character.
  constexpr Rect Cell(int ch) const {
    if (!Has(ch)) ch = firstChar;
    const int i = ch - firstChar;
    return Rect{origin.x + (i % perRow) * cellWidth, origin.y + (i / perRow) * glyphHeight,
                cellWidth, glyphHeight};
  }

  // The sheet rectangle of the glyph of a character: the left of its cell.
  constexpr Rect Glyph(int ch) const {
    Rect r = Cell(ch);
    r.w = GlyphWidth(ch);
    return r;
  }

  constexpr int Rows() const { return (lastChar - firstChar) / perRow + 1; }

  // The rectangle of every cell: where the generator draws the font.
  constexpr Rect Strip() const {
    return Rect{origin.x, origin.y, perRow * cellWidth, Rows() * glyphHeight};
  }

  constexpr Point KeyPoint() const { return origin; }
};

constexpr FontTableArray MakeFontTable(const BitmapFont& font) {
  FontTableArray t{};
  t[0] = static_cast<int16_t>(font.glyphHeight);
  t[1] = 0;
  for (int ch = kFontTableFirstChar; ch <= kFontTableLastChar; ++ch) {
    const Rect g = font.Glyph(ch);
    const int at = 2 + (ch - kFontTableFirstChar) * 3;
    t[at] = static_cast<int16_t>(g.x);
    t[at + 1] = static_cast<int16_t>(g.y);
    t[at + 2] = static_cast<int16_t>(g.w);
  }
  return t;
}

}  // namespace sheet_layout
