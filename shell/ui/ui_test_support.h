// A small sprite sheet for the tests of the UI helpers: the table picture is
// colour 20; below it every printable glyph of the status-line font is a
// 4x8 block of colour 1 (the space is all key colour 7), a 40x7 meter bar of
// colour 3 at (342, 510), and sprites of colours 5 and 6 at (100, 490) and
// (120, 490), 10x10, with a key-coloured top-left pixel.
#pragma once

#include <gtest/gtest.h>

#include "platform/platform_test_support.h"
#include "shell/frame/app_setup.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/ui/status_line.h"

namespace ui_test {

inline constexpr uint8_t kTable = 20, kGlyph = 1, kKey = 7, kMeter = 3;
inline constexpr uint8_t kSpriteA = 5, kSpriteB = 6;

inline uint8_t Shown(int x, int y) {
  const uint8_t* p = screenBuffer.background.PixelAddress(x, y);
  return p ? *p : 0xEE;
}

// Columns of the scene row y, from x over width, that hold the colour.
inline int ColumnsOf(uint8_t colour, int x, int y, int width) {
  int n = 0;
  for (int i = x; i < x + width; ++i) n += Shown(i, y) == colour;
  return n;
}

class UiSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sheetDib.Create(640, 560), 1);
    sheetDib.Fill(0, 0, 640, 480, kTable);
    sheetDib.Fill(0, 480, 640, 80, kKey);
    sheetDib.Fill(0, 500, 4, 8, kGlyph);
    sheetDib.Fill(342, 510, 40, 7, kMeter);
    sheetDib.Fill(100, 490, 10, 10, kSpriteA);
    sheetDib.Fill(120, 490, 10, 10, kSpriteB);
    *sheetDib.PixelAddress(100, 490) = kKey;
    *sheetDib.PixelAddress(120, 490) = kKey;
    transparentColour = kKey | 0x1000000;
    statusFontKey = kKey;
    font_[0] = 8;
    font_[1] = kKey;
    for (int c = kFontFirstChar; c <= kFontLastChar; ++c) {
      const int at = 2 + (c - kFontFirstChar) * 3;
      font_[at] = c == ' ' ? 10 : 0;
      font_[at + 1] = 500;
      font_[at + 2] = 4;
    }
    statusForm = StatusLineForm{};
    statusForm.font = font_;
    ASSERT_EQ(screenBuffer.Init(nullptr, &sheetDib, 640, 480), 1);
  }
  void TearDown() override {
    statusForm = StatusLineForm{};  // the font lives in the fixture
    screenBuffer.Free();
    sheetDib.Free();
  }
  // Rectangles drawn since the last Forget.
  static void Forget() { screenBuffer.countA = 0; }
  static int Drawn() { return screenBuffer.countA; }

  FontTable font_{};
};

}  // namespace ui_test
