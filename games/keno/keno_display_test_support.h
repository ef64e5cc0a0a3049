// The test table of the Keno display and input: a sheet of Keno's size with
// its sprites painted in colours of their own, the screen buffer over it, a
// font whose glyphs are blocks, the real button table and display, and a
// fresh client record.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "games/keno/keno_client.h"
#include "games/keno/keno_display.h"
#include "games/keno/keno_input.h"
#include "games/keno/keno_layout.h"
#include "games/keno/keno_scroller.h"
#include "games/keno/keno_window.h"
#include "platform/platform.h"
#include "platform/sound_record.h"
#include "platform/platform_test_support.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/frame.h"
#include "shell/frame/options.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/restore/playback.h"
#include "shell/ui/status_line.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_form.h"

namespace keno_test {

namespace layout = keno_layout;

inline constexpr uint8_t kTable = 20, kKey = 7, kGlyph = 1, kBall = 30, kMarked = 40, kMarker = 50,
                         kLit = 99, kDark = 98;

// The colour the scene shows at a pixel: the background, or with this
// frame's sprites.
inline uint8_t Shown(int x, int y) {
  const uint8_t* p = screenBuffer.background.PixelAddress(x, y);
  return p ? *p : 0xEE;
}
inline uint8_t InFrame(int x, int y) {
  const uint8_t* p = screenBuffer.frame.PixelAddress(x, y);
  return p ? *p : 0xEE;
}
// Columns of scene row y from x over width that show the colour.
inline int ColumnsOf(uint8_t colour, int x, int y, int width) {
  int n = 0;
  for (int i = x; i < x + width; ++i) n += Shown(i, y) == colour;
  return n;
}
// Glyphs of a text drawn at row y from x over width: each is a 4-pixel block
// with a gap.
inline int GlyphsAt(int x, int y, int width) { return ColumnsOf(kGlyph, x, y + 2, width) / 4; }

class DisplayTable : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseFreshRuntimeDir();
    ASSERT_EQ(sheetDib.Create(layout::kSheetWidth, layout::kSheetHeight), 1);
    sheetDib.Fill(0, 0, layout::kSheetWidth, layout::kSheetHeight, kKey);
    sheetDib.Fill(0, 0, 640, 480, kTable);
    sheetDib.Fill(layout::kStatusFont.origin.x, layout::kStatusFont.origin.y, 4, 8, kGlyph);
    for (int k = 0; k < layout::kBallFrames; ++k) {
      const layout::Rect f = layout::BallFrame(k);
      sheetDib.Fill(f.x + 2, f.y + 2, f.w - 4, f.h - 4, kBall + k);
    }
    Paint({layout::kMarkedBlockTop.x, layout::kMarkedBlockTop.y, 2 * layout::kBoardHalfWidth + 1,
           layout::kBoardHalfHeight},
          kMarked);
    Paint(layout::kWinMarker, kMarker);
    Paint(layout::kWinMarkerFlash, kMarker + 1);
    *sheetDib.PixelAddress(layout::kLedLitPoint.x, layout::kLedLitPoint.y) = kLit;
    *sheetDib.PixelAddress(layout::kLedDarkPoint.x, layout::kLedDarkPoint.y) = kDark;
    transparentColour = kKey | 0x1000000;
    statusFontKey = kKey;
    font_[0] = 11;
    font_[1] = kKey;
    for (int c = kFontFirstChar; c <= kFontLastChar; ++c) {
      const int at = 2 + (c - kFontFirstChar) * 3;
      font_[at] = static_cast<int16_t>(layout::kStatusFont.origin.x + (c == ' ' ? 10 : 0));
      font_[at + 1] = static_cast<int16_t>(layout::kStatusFont.origin.y);
      font_[at + 2] = 4;
    }
    statusForm = StatusLineForm{};
    statusForm.font = font_;
    statusForm.width = layout::kStatusLine.w;
    ASSERT_EQ(screenBuffer.Init(0, &sheetDib, 640, 480), 1);
    ASSERT_EQ(keno::CreateKenoWorkDibs(), 1);
    casinoCfg = CasinoCfg{};
    card_table::UseCardTable(&keno::kKenoCardTable);
    card_table::cardTableCfg = card_table::CardTableCfg{};
    platform::ClearRecordedBoxes();
    platform::ClearRecordedSounds();
    btnLogClient.DeleteAll();
    btnPlaybackClient.Reset();
    btnPlaybackClient.received = 1;  // no restore runs
    keno::InstallKenoButtons();
    keno::kenoView = keno::KenoDisplay();
    keno::ResetDisplaySteps();
    keno::kenoScroller = LedScrollerState{};
    keno::ResetServerFailureBox();
    s = keno::NewKenoClientState();
    ASSERT_NE(s, nullptr);
    ProgramFrame().clientState = s;
    ProgramFrame().running = 1;
  }
  void TearDown() override {
    ProgramFrame().running = 0;
    ProgramFrame().clientState = nullptr;
    keno::DeleteClientState(s);
    keno::kenoView = keno::FirstKenoView();
    buttonForm = ButtonTableForm{};
    card_table::UseCardTable(nullptr);
    statusForm = StatusLineForm{};
    btnLogClient.DeleteAll();
    btnPlaybackClient.Reset();
    keno::FreeKenoWorkDibs();
    screenBuffer.Free();
    sheetDib.Free();
  }

  static void Paint(const layout::Rect& r, uint8_t colour) {
    sheetDib.Fill(r.x, r.y, r.w, r.h, colour);
  }
  static void Animations(bool on) { casinoCfg.animations = on ? 1 : 0; }
  // The frame's flush as far as the layers go: this frame's sprites go.
  static void EndFrame() { screenBuffer.Invalidate(1); }
  template <typename Step>
  static int FramesUntilDone(Step step, int limit = 5000) {
    for (int call = 1; call <= limit; ++call) {
      const int done = step();
      EndFrame();
      if (done) return call;
    }
    return -1;
  }
  static int TimesPlayed(const char* sound) {
    int n = 0;
    for (const auto& played : platform::RecordedSounds()) {
      n += played.sound.find(sound) != std::string::npos;
    }
    return n;
  }
  static int BoxCount() { return static_cast<int>(platform::RecordedBoxes().size()); }
  // The board ready for marking with a balance, as the protocol leaves it.
  void OpenBoard(double money) {
    s->money = money;
    keno::boardLocked = 0;
  }
  void Mark(std::initializer_list<int> numbers) {
    for (int n : numbers) PressButtonKey(n + keno::kFirstCellButton - 1, kLeftClick);
  }
  // A drawn row: the numbers given first, then the largest others.
  void Row(int r, std::initializer_list<int> first) {
    int k = 0;
    for (int n : first) s->drawn[r][k++] = n;
    for (int n = 80; k < keno::kKenoDrawn; --n) {
      bool taken = false;
      for (int j = 0; j < k; ++j) taken |= s->drawn[r][j] == n;
      if (!taken) s->drawn[r][k++] = n;
    }
  }
  // The ball's colour at number n's cell (0 when none shows).
  static uint8_t BallAt(int n, bool frame = false) {
    const layout::Point at = layout::BallAt(n);
    return frame ? InFrame(at.x + 5, at.y + 5) : Shown(at.x + 5, at.y + 5);
  }

  FontTable font_{};
  keno::KenoClientState* s = nullptr;
};

}  // namespace keno_test
