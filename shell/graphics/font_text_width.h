// The width of a text in a bitmap font (a FontTable, see screen_buffer.h), as
// DrawString lays it out: each glyph's width plus one blank column.
#pragma once

#include <cstdint>

// Pixel width of the widest line of the text; a line feed starts a new line,
// and every byte below the blank or above "}" counts as the blank. An empty
// (or null) text, or no font, measures 0.
int FontTextWidth(const int16_t* font, const char* text);
