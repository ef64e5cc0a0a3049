// The LED scroller engine on panels of three sizes: where a character enters
// and leaves, when a pass ends, the pauses and the end marks.
#include "shell/ui/led_scroller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "shell/ui/ui_test_support.h"
#include "shell/ui/table_kit.h"

namespace {

using ui_test::Shown;

constexpr uint8_t kLit = 99, kDark = 98;
constexpr sheet_layout::Point kLitPoint{600, 540}, kDarkPoint{610, 540};

// A 15-row font: every glyph is the 9-row one in rows 3..11; "*" lights its
// middle column.
int TallFontCell(int glyph, int row, int column) {
  if (glyph == 43) return column == 2 && row >= 3 && row <= 11 ? 1 : 0;
  return ScrollerFontCell(glyph, row - 3, column);
}

struct PanelCase {
  const char* what;
  sheet_layout::Rect place;
  int rows;
  int (*font)(int, int, int);
};
const PanelCase kPanels[] = {
    {"145 wide", {336, 26, 145, 17}, 9, ScrollerFontCell},
    {"101 wide", {531, 426, 101, 17}, 9, ScrollerFontCell},
    {"143 wide, 15 rows", {248, 400, 143, 29}, 15, TallFontCell},
};

class LedScroller : public ui_test::UiSheet {
 protected:
  void Use(const PanelCase& c, bool skipPauseMark = false) {
    picture_.Free();
    ASSERT_EQ(picture_.Create(c.place.w, c.place.h), 1);
    panel_ = LedPanel{.place = c.place,
                      .dotRows = c.rows,
                      .fontCell = c.font,
                      .fontHasAsterisk = c.font == TallFontCell,
                      .litSource = &sheetDib,
                      .litPoint = kLitPoint,
                      .darkSource = &sheetDib,
                      .darkPoint = kDarkPoint,
                      .skipPauseMark = skipPauseMark,
                      .picture = &picture_};
    state_ = LedScrollerState{};
    ClearLedPanel(panel_);
  }
  void SetUp() override {
    UiSheet::SetUp();
    *sheetDib.PixelAddress(kLitPoint.x, kLitPoint.y) = kLit;
    *sheetDib.PixelAddress(kDarkPoint.x, kDarkPoint.y) = kDark;
  }
  void TearDown() override {
    picture_.Free();
    UiSheet::TearDown();
  }
  int Step() { return StepLedScroller(state_, panel_); }
  // Frames until a pass ends, at most limit; -1 when it does not.
  int FramesOfPass(int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      if (Step() == 1) return frame;
    }
    return -1;
  }
  bool LitAt(int x, int y) const { return *picture_.PixelAddress(x, y) == kLit; }
  int LeftmostLit() const {
    for (int x = 0; x < panel_.place.w; x += 2) {
      for (int y = 0; y < 2 * panel_.dotRows; y += 2) {
        if (LitAt(x, y)) return x;
      }
    }
    return -1;
  }
  // The dots of the panel, row after row.
  std::string Picture() const {
    std::string dots;
    for (int y = 0; y < 2 * panel_.dotRows; y += 2) {
      for (int x = 0; x < panel_.place.w; x += 2) dots += LitAt(x, y) ? '#' : '.';
      dots += '\n';
    }
    return dots;
  }
  std::vector<std::string> PicturesOfPass(const char* text, int limit) {
    SetLedText(state_, panel_, text);
    std::vector<std::string> pictures;
    for (int frame = 0; frame < limit; ++frame) {
      const int ended = Step();
      pictures.push_back(Picture());
      if (ended) break;
    }
    return pictures;
  }

  CDib picture_;
  LedPanel panel_{};
  LedScrollerState state_{};
};

TEST_F(LedScroller, ACharacterEntersAtTheRightAndMovesTwoPixelsAFrame) {
  for (const PanelCase& c : kPanels) {
    SCOPED_TRACE(c.what);
    Use(c);
    const int columns = LedColumns(panel_);
    const int right = 2 * (columns - 1);
    const int top = c.font == TallFontCell ? 3 : 0;
    SetLedText(state_, panel_, "A#|");
    // Frame f draws the first glyph column of the "A" at right - 2 (f - 1)
    // until it reaches the left edge.
    for (int frame = 1; frame <= columns; ++frame) {
      ASSERT_EQ(Step(), 0) << frame;
      ASSERT_EQ(LeftmostLit(), std::max(0, right - 2 * (frame - 1))) << frame;
      if (frame == 6) {  // all six columns in: they show the glyph
        for (int col = 0; col < 6; ++col) {
          for (int r = 0; r < c.rows; ++r) {
            EXPECT_EQ(LitAt(right - 10 + 2 * col, 2 * r), c.font(1, r, col) == 1)
                << col << "," << r;
          }
        }
      }
    }
    // Columns 1 to 4 of the "A" pass the left edge in the next four frames.
    for (int col = 1; col <= 4; ++col) {
      ASSERT_EQ(Step(), 0);
      for (int r = 0; r < c.rows; ++r) {
        EXPECT_EQ(LitAt(0, 2 * r), ScrollerFontCell(1, r - top, col) == 1) << col << "," << r;
      }
    }
    // The end mark is taken in frame 7; the pass ends when it has crossed the
    // panel, and a stopped panel answers 1 and draws nothing more.
    for (int frame = columns + 5; frame < columns + 6; ++frame) EXPECT_EQ(Step(), 0) << frame;
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(state_.stopped, 1);
    EXPECT_EQ(state_.passRunning, 0);
    EXPECT_EQ(LeftmostLit(), -1);
    EXPECT_EQ(Step(), 1);
  }
}

TEST_F(LedScroller, TheFrameShowsThePanelAsASpriteAtItsPlace) {
  Use(kPanels[1]);
  SetLedText(state_, panel_, "MMMMMMMMMMMMMMMMMMMM#|");
  for (int i = 0; i < 60; ++i) {
    screenBuffer.Invalidate(1);
    Step();
  }
  int lit = 0;
  for (int x = 531; x < 531 + 101; ++x) lit += *screenBuffer.frame.PixelAddress(x, 426 + 4) == kLit;
  EXPECT_GT(lit, 0);
  EXPECT_EQ(ui_test::ColumnsOf(kLit, 531, 426 + 4, 101), 0) << "the background stays the table's";
}

// An empty text and a text with no end mark end as the stop mark does, and
// nothing past the buffer is read.
TEST_F(LedScroller, ATextWithoutAnEndMarkEndsAsTheStopMarkDoes) {
  struct Case {
    const char* what;
    int length;  // characters before the first NUL
  } cases[] = {{"empty", 0}, {"no end mark", 2}, {"the whole buffer", kLedTextSize}};
  for (const PanelCase& p : kPanels) {
    Use(p);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(p.what) + ", " + c.what);
      SetLedText(state_, panel_, "");
      std::memset(state_.text, 'B', static_cast<size_t>(c.length));
      // The NUL (or the buffer's end) is taken after the last glyph column
      // and has crossed the panel columns - 1 frames later.
      const int expected = 1 + 6 * c.length + LedColumns(panel_) - 1;
      EXPECT_EQ(FramesOfPass(expected + 10), expected);
      EXPECT_EQ(state_.stopped, 1);
      EXPECT_EQ(state_.passRunning, 0);
    }
  }
}

TEST_F(LedScroller, ARepeatingTextPausesOnEveryPass) {
  Use(kPanels[0]);
  SetLedText(state_, panel_, "AB@C#");
  // "AB" in 12 frames, the freeze in frame 13 and 149 more frames, the "B"
  // again in 6, " C" in 12, then the end mark crosses the panel.
  EXPECT_EQ(FramesOfPass(2000), 13 + 149 + 6 + 12 + 1 + 72);
  EXPECT_STREQ(state_.text, "AB@C#");  // the "@" is back after the pass
  EXPECT_EQ(state_.stopped, 0);
  for (int i = 0; i < 20 && state_.pauseFrames == 0; ++i) Step();
  EXPECT_EQ(state_.pauseFrames, kLedPauseFrames);
  EXPECT_STREQ(state_.text, "AB C#");  // blanked while frozen
  // The frozen picture stays in the background until the pause ends.
  EXPECT_GT(ui_test::ColumnsOf(kLit, 336, 26 + 4, 145), 0);
  for (int i = 0; i < kLedPauseFrames - 1; ++i) EXPECT_EQ(Step(), 0);
  EXPECT_GT(ui_test::ColumnsOf(kLit, 336, 26 + 4, 145), 0);
  Step();
  EXPECT_EQ(ui_test::ColumnsOf(kLit, 336, 26 + 4, 145), 0);
  EXPECT_EQ(FramesOfPass(2000), 5 + 12 + 1 + 72);
}

// After the pause the text goes on from the picture it froze: each picture is
// that of a text without the pause in which the character before a blanked
// "@" stands twice and the "@" is a blank (a skipped mark: nothing).
TEST_F(LedScroller, AfterAPauseTheTextGoesOnFromTheFrozenPicture) {
  struct Case {
    bool skip;
    const char* paused;
    const char* plain;
    size_t frozenAfter;  // frames shown before the freeze
  } cases[] = {
      {false, "AB@C#|", "ABB C#|", 12},
      {false, "AB @C#|", "AB   C#|", 18},  // as the composed texts have it
      {false, "@C#|", "  C#|", 0},         // nothing before the mark: a blank
      {true, "AB@C#|", "ABC#|", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paused + std::string(c.skip ? ", mark skipped" : ""));
    Use(kPanels[1], c.skip);
    const std::vector<std::string> plain = PicturesOfPass(c.plain, 1000);
    const std::vector<std::string> paused = PicturesOfPass(c.paused, 1000);
    ASSERT_EQ(paused.size(), plain.size() + kLedPauseFrames);
    for (size_t f = 0; f < c.frozenAfter; ++f) ASSERT_EQ(paused[f], plain[f]) << f;
    for (size_t f = c.frozenAfter; f < plain.size(); ++f) {
      ASSERT_EQ(paused[f + kLedPauseFrames], plain[f]) << f;
    }
  }
}

// A new text during a pause (the reset of a roll, a new play) leaves the
// pause running: the frozen picture stays and the new text starts once the
// pause is over.
TEST_F(LedScroller, ANewTextWaitsForARunningPauseToEnd) {
  Use(kPanels[1]);
  SetLedText(state_, panel_, "AB@C#|");
  for (int i = 0; i < 13; ++i) Step();
  ASSERT_EQ(state_.pauseFrames, kLedPauseFrames);
  ASSERT_GT(ui_test::ColumnsOf(kLit, 531, 426 + 4, 101), 0);
  SetLedText(state_, panel_, "C#|");
  EXPECT_EQ(state_.pauseFrames, kLedPauseFrames);
  EXPECT_GT(ui_test::ColumnsOf(kLit, 531, 426 + 4, 101), 0);
  // 149 frames of the pause, then the pass of "C": its 6 columns and the end
  // mark's 51.
  EXPECT_EQ(FramesOfPass(1000), 149 + 1 + 6 + 50);
  EXPECT_EQ(ui_test::ColumnsOf(kLit, 531, 426 + 4, 101), 0);
}

TEST_F(LedScroller, TheFontAndTheAsterisk) {
  const char* a[9] = {"00000", "01110", "10001", "10001", "11111",
                      "10001", "10001", "10001", "00000"};
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 5; ++c) EXPECT_EQ(ScrollerFontCell(1, r, c), a[r][c] - '0');
    EXPECT_EQ(ScrollerFontCell(1, r, 5), 0);
  }
  EXPECT_EQ(ScrollerFontCell(29, 0, 2), 1);  // "$" uses all nine rows
  EXPECT_EQ(ScrollerFontCell(43, 4, 2), 0);

  Use(kPanels[2]);
  SetLedText(state_, panel_, "*#|");
  for (int i = 0; i < 6; ++i) Step();
  EXPECT_TRUE(LitAt(142 - 10 + 4, 2 * 7));
  Use(kPanels[0]);
  SetLedText(state_, panel_, "*?#|");
  for (int i = 0; i < 12; ++i) Step();
  EXPECT_EQ(LeftmostLit(), -1) << "a font without it shows a blank";
}

}  // namespace
