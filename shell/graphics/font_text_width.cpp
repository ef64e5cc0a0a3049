/*
 * Adds up one line's glyph widths at a time and keeps the largest total, so "AB\nABC" measures as
 * its second line and trailing line feeds add nothing.
 */
#include "shell/graphics/font_text_width.h"

#include <algorithm>

#include "shell/graphics/screen_buffer.h"

int FontTextWidth(const int16_t* font, const char* text) {
  if (!font || !text) return 0;
  int width = 0;
  int line = 0;
  for (const char* p = text; *p; ++p) {
    int c = static_cast<unsigned char>(*p);
    if (c == '\n') {
      line = 0;
      continue;
    }
    if (c < kFontFirstChar || c > kFontLastChar) c = ' ';
    line += font[2 + 3 * (c - kFontFirstChar) + 2] + 1;
    width = std::max(width, line);
  }
  return width;
}
