#include "shell/graphics/font_text_width.h"

#include <gtest/gtest.h>

#include "shell/graphics/screen_buffer.h"

namespace {

// Glyph widths: the blank 5, "A" 7, "B" 8, "C" 9, every other character 3.
class FontTextWidthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font_[0] = 13;
    for (int c = kFontFirstChar; c <= kFontLastChar; ++c) Width(c) = 3;
    Width(' ') = 5;
    Width('A') = 7;
    Width('B') = 8;
    Width('C') = 9;
  }
  int16_t& Width(int c) { return font_[2 + 3 * (c - kFontFirstChar) + 2]; }
  FontTable font_{};
};

TEST_F(FontTextWidthTest, SeveralLinesMeasureAsTheWidest) {
  EXPECT_EQ(FontTextWidth(font_, "AB\nABC"), 8 + 9 + 10);
  EXPECT_EQ(FontTextWidth(font_, "ABC\nAB"), 8 + 9 + 10);
  EXPECT_EQ(FontTextWidth(font_, "A\n\n"), 8);
  EXPECT_EQ(FontTextWidth(font_, ""), 0);
  EXPECT_EQ(FontTextWidth(font_, nullptr), 0);
  EXPECT_EQ(FontTextWidth(nullptr, "AB"), 0);
}

TEST_F(FontTextWidthTest, BytesOutsideTheFontMeasureAsBlanks) {
  // "~" and DEL lie above "}", bytes 128 to 255 too, a tab below the blank.
  EXPECT_EQ(FontTextWidth(font_, "~\x7f\x80\xff\t"), 6 * 5);
  EXPECT_EQ(FontTextWidth(font_, "}"), 4);  // "}" is the font's last glyph
}

}  // namespace
