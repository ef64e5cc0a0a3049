// Bitmap font descriptions and the FontTable built from them.
#include "shell/graphics/sheet_layout.h"

#include <gtest/gtest.h>

#include "shell/graphics/screen_buffer.h"

namespace {

using sheet_layout::BitmapFont;
using sheet_layout::MakeFontTable;

static_assert(sheet_layout::kFontTableSize == kFontTableSize);

// (x, y, width) of a character in a FontTable.
std::array<int, 3> Entry(const sheet_layout::FontTableArray& t, int ch) {
  const int at = 2 + (ch - 32) * 3;
  return {t[at], t[at + 1], t[at + 2]};
}

TEST(BitmapFontTest, FixedCellsRowByRowWithANarrowSpace) {
  constexpr BitmapFont font{
      .glyphHeight = 13, .cellWidth = 7, .perRow = 47, .origin = {0, 481}, .spaceWidth = 5};
  constexpr auto table = MakeFontTable(font);
  EXPECT_EQ(table[0], 13);
  EXPECT_EQ(table[1], 0);  // the key colour is set at start-up
  EXPECT_EQ(Entry(table, ' '), (std::array<int, 3>{0, 481, 5}));
  EXPECT_EQ(Entry(table, '!'), (std::array<int, 3>{7, 481, 7}));
  EXPECT_EQ(Entry(table, 32 + 46), (std::array<int, 3>{322, 481, 7}));  // end of the first row
  EXPECT_EQ(Entry(table, 32 + 47), (std::array<int, 3>{0, 494, 7}));
  EXPECT_EQ(Entry(table, 125), (std::array<int, 3>{46 * 7, 494, 7}));
  EXPECT_EQ(font.Strip().w, 47 * 7);
  EXPECT_EQ(font.Strip().h, 26);
  EXPECT_EQ(font.KeyPoint().y, 481);
}

TEST(BitmapFontTest, PerGlyphWidthsAndCharactersTheFontLacks) {
  // Digits and the dollar sign only, from the space; '1' is narrow.
  static constexpr uint8_t kWidths[] = {4, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3};
  constexpr BitmapFont font{.glyphHeight = 9,
                            .cellWidth = 8,
                            .perRow = 10,
                            .origin = {100, 200},
                            .lastChar = '9',
                            .widths = kWidths};
  constexpr auto table = MakeFontTable(font);
  EXPECT_EQ(Entry(table, ' '), (std::array<int, 3>{100, 200, 4}));
  EXPECT_EQ(Entry(table, '$'), (std::array<int, 3>{132, 200, 6}));
  EXPECT_EQ(Entry(table, '0'), (std::array<int, 3>{100 + 6 * 8, 209, 8}));
  EXPECT_EQ(Entry(table, '1'), (std::array<int, 3>{100 + 7 * 8, 209, 3}));
  EXPECT_EQ(Entry(table, '9'), (std::array<int, 3>{100 + 5 * 8, 209 + 9, 8}));  // past the widths
  // Letters lie outside the font: drawn as its first cell, the space.
  EXPECT_EQ(Entry(table, 'A'), Entry(table, ' '));
  EXPECT_EQ(Entry(table, '}'), Entry(table, ' '));
  EXPECT_EQ(font.Rows(), 3);
  // A cell is the glyph's place at its full width, narrow glyphs included.
  for (const int ch : {' ', '$', '1', '9', 'A'}) {
    const sheet_layout::Rect cell = font.Cell(ch), glyph = font.Glyph(ch);
    EXPECT_EQ((std::array<int, 4>{cell.x, cell.y, cell.w, cell.h}),
              (std::array<int, 4>{glyph.x, glyph.y, 8, 9}))
        << static_cast<char>(ch);
  }
}

}  // namespace
