// The LED scroller: the texts it composes, the columns it draws frame by
// frame, its pauses and its ends.
#include "games/craps/craps_scroller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "games/craps/craps_rules.h"
#include "games/craps/craps_view_test_table.h"

namespace craps_test {
namespace {

using namespace craps;

class Scroller : public ViewTable {};

TEST_F(Scroller, ScrollerTexts) {
  ComposeScrollerText(0);
  EXPECT_STREQ(ledScroller.text, "WELCOME TO VARNEL CRAPS! ENJOY THE GAME AND GOOD LUCK!#|");

  struct Case {
    int d1, d2, before, after, point;
    const char* text;
  };
  const Case cases[] = {
      {3, 3, 1, 0, 6, "HARD SIX THE POINT IS SIX#|"},
      {3, 3, 0, 0, 8, "HARD SIX#|"},
      {2, 4, 0, 0, 8, "EASY SIX#|"},
      {3, 4, 1, 1, 0, "WINNER SEVEN, PAY THE LINE#|"},
      {3, 4, 0, 1, 0, "OUT SEVEN#|"},
      {5, 6, 1, 1, 0, "YO ELEVEN! WINNER ELEVEN#|"},
      {5, 6, 0, 0, 4, "YO ELEVEN! ROLL IS ELEVEN#|"},
      {4, 5, 1, 0, 9, "THE POINT IS NINE#|"},
      {4, 5, 0, 1, 0, "THE ROLL IS NINE#|"},
      {6, 6, 1, 1, 0, "CRAPS TWELVE#|"},
      {5, 5, 0, 1, 0, "HARD TEN#|"},
      {4, 4, 1, 0, 8, "HARD EIGHT THE POINT IS EIGHT#|"},
  };
  for (const Case& c : cases) {
    Roll(c.d1, c.d2, c.before, c.after, c.point);
    ComposeScrollerText(2);
    EXPECT_STREQ(ledScroller.text, c.text);
  }

  ComposeScrollerText(7);
  EXPECT_EQ(ledScroller.stopped, 1);
  EXPECT_STREQ(ledScroller.text, "");
}

TEST_F(Scroller, WinTextListsEveryWonBet) {
  s->stake[kPassline] = 5;
  s->result[kPassline] = 10;
  s->stake[kField] = 5;
  s->result[kField] = 10;
  Roll(5, 6, 1, 1, 0);
  SettleTable();
  ComposeScrollerText(1);
  EXPECT_STREQ(ledScroller.text,
               "TOTAL WIN:   $20.00   @    PLAYER WON $5.00 ON THE PASSLINE , $5.00 ON THE "
               "FIELD #|");
}

TEST_F(Scroller, ComposingWaitsForThePassToEnd) {
  ComposeScrollerText(0);
  StepScroller();
  EXPECT_EQ(ledScroller.passRunning, 1);
  Roll(3, 4, 0, 1, 0);
  ComposeScrollerText(2);
  EXPECT_EQ(std::string(ledScroller.text).rfind("WELCOME", 0), 0u);
  ResetScroller();
  EXPECT_EQ(ledScroller.passRunning, 0);
  ComposeScrollerText(2);
  EXPECT_STREQ(ledScroller.text, "OUT SEVEN#|");
}

// Frames until the pass ends (StepScroller returns 1), at most `limit`.
int FramesOfPass(int limit) {
  for (int frame = 1; frame <= limit; ++frame) {
    if (StepScroller() == 1) return frame;
  }
  return -1;
}

TEST_F(Scroller, WelcomeTextScrollsOnceThenThePanelStaysBlank) {
  ResetScroller();
  ComposeScrollerText(0);
  // A lit dot shows once the first character has come in.
  for (int i = 0; i < 30; ++i) StepScroller();
  bool lit = false;
  for (int x = 0; x < 145; x += 2) {
    for (int y = 0; y < 17; y += 2) lit |= *scrollerDib.PixelAddress(x, y) == kLitColour;
  }
  EXPECT_TRUE(lit);
  const int frames = FramesOfPass(1000);
  EXPECT_GT(frames + 30, 380);
  EXPECT_LT(frames + 30, 420);
  EXPECT_EQ(ledScroller.stopped, 1);
  EXPECT_EQ(StepScroller(), 0);
  EXPECT_EQ(ledScroller.passRunning, 0);

  // The Home key brings it back.
  ComposeScrollerText(20);
  EXPECT_GT(FramesOfPass(1000), 0);
}

TEST_F(Scroller, RepeatingTextPausesOnEveryPass) {
  ResetScroller();
  std::strcpy(ledScroller.text, "AB@C#");
  int frames = FramesOfPass(2000);
  EXPECT_GT(frames, 150);  // includes the 3-second freeze
  EXPECT_STREQ(ledScroller.text, "AB@C#");  // the "@" is back after the pass
  EXPECT_EQ(ledScroller.stopped, 0);
  // The pause blanks the "@" in the text while it is frozen.
  for (int i = 0; i < 20 && ledScroller.pauseFrames == 0; ++i) StepScroller();
  EXPECT_EQ(ledScroller.pauseFrames, 150);
  EXPECT_STREQ(ledScroller.text, "AB C#");
  EXPECT_EQ(FramesOfPass(2000) > 150, true);
}

// The leftmost lit dot column of the panel picture, -1 when none is lit.
int LeftmostLit() {
  for (int x = 0; x < 145; x += 2) {
    for (int y = 0; y < 17; y += 2) {
      if (*scrollerDib.PixelAddress(x, y) == kLitColour) return x;
    }
  }
  return -1;
}

TEST_F(Scroller, ACharacterEntersAtTheRightAndMovesTwoPixelsAFrame) {
  ResetScroller();
  std::strcpy(ledScroller.text, "A#|");
  // Frame f draws the first glyph column of the "A" at 144 - 2 (f - 1) until
  // it reaches the left edge; then the glyph leaves one column a frame.
  for (int frame = 1; frame <= 73; ++frame) {
    ASSERT_EQ(StepScroller(), 0) << frame;
    ASSERT_EQ(LeftmostLit(), std::max(0, 144 - 2 * (frame - 1))) << frame;
    if (frame == 6) {  // all six columns in: they show the glyph
      for (int c = 0; c < 6; ++c) {
        for (int r = 0; r < 9; ++r) {
          EXPECT_EQ(*scrollerDib.PixelAddress(134 + 2 * c, 2 * r) == kLitColour,
                    ScrollerFontCell(1, r, c) == 1)
              << c << "," << r;
        }
      }
    }
  }
  // Columns 1 to 4 of the "A" pass the left edge in the next four frames.
  for (int c = 1; c <= 4; ++c) {
    ASSERT_EQ(StepScroller(), 0);
    for (int r = 0; r < 9; ++r) {
      EXPECT_EQ(*scrollerDib.PixelAddress(0, 2 * r) == kLitColour, ScrollerFontCell(1, r, c) == 1)
          << c << "," << r;
    }
  }
  // The end mark reaches the left slot with the 13th take after its own:
  // frame 1 + 6 x 13, and the stop keeps the panel blank afterwards.
  EXPECT_EQ(StepScroller(), 0);  // frame 78
  EXPECT_EQ(StepScroller(), 1);  // frame 79
  EXPECT_EQ(ledScroller.stopped, 1);
  EXPECT_EQ(StepScroller(), 0);
}

TEST_F(Scroller, TheFrameShowsThePanelAtItsPlace) {
  ResetScroller();
  ComposeScrollerText(0);
  for (int i = 0; i < 20; ++i) {
    EndFrame();
    StepScroller();
  }
  bool lit = false;
  for (int x = 336; x < 336 + 145; ++x) lit |= InFrame(x, 26 + 4) == kLitColour;
  EXPECT_TRUE(lit) << "the panel is drawn as a sprite every frame";
  EXPECT_NE(Shown(336 + 144, 26 + 4), kLitColour) << "and not into the background";
}

// An empty text and a text with no end mark end as the stop mark does, and
// nothing past the buffer is read.
TEST_F(Scroller, ATextWithoutAnEndMarkEndsAsTheStopMarkDoes) {
  struct Case {
    const char* what;
    int length;  // characters before the first NUL
  } cases[] = {{"empty", 0}, {"no end mark", 2}, {"the whole buffer", kScrollerTextSize}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetScroller();
    std::memset(ledScroller.text, 'B', static_cast<size_t>(c.length));
    // The NUL (or the buffer's end) is taken after the last character; it
    // reaches the left slot 12 takes later, a take being 6 frames.
    const int expected = 1 + 6 * (c.length + 12);
    EXPECT_EQ(FramesOfPass(expected + 10), expected);
    EXPECT_EQ(ledScroller.stopped, 1);
    EXPECT_EQ(ledScroller.passRunning, 0);
    EXPECT_EQ(StepScroller(), 0);
  }
}

TEST_F(Scroller, ScrollerOptionOffDrawsNothing) {
  ResetScroller();
  ComposeScrollerText(0);
  StepScroller();
  SetCrapsOption(kCfgScroller, 0);
  EXPECT_EQ(StepScroller(), 0);
  EXPECT_EQ(ledScroller.passRunning, 0);
}

TEST_F(Scroller, FontAndCaptions) {
  const char* a[9] = {"00000", "01110", "10001", "10001", "11111",
                      "10001", "10001", "10001", "00000"};
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 5; ++c) EXPECT_EQ(ScrollerFontCell(1, r, c), a[r][c] - '0');
    EXPECT_EQ(ScrollerFontCell(1, r, 5), 0);
  }
  EXPECT_EQ(ScrollerFontCell(29, 0, 2), 1);  // "$" uses all nine rows
  EXPECT_STREQ(ScrollerBetCaption(0), "PASSLINE ");
  EXPECT_STREQ(ScrollerBetCaption(29), "DON'T COME POINT 10 ODDS ");
  EXPECT_STREQ(ScrollerBetCaption(66), "ANY CRAPS ");
  EXPECT_EQ(ScrollerBetCaption(67), nullptr);
  EXPECT_EQ(ScrollerBetCaption(-1), nullptr);
}

}  // namespace
}  // namespace craps_test
