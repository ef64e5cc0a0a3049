// The Craps LED scroller: the texts it composes, the welcome's pass, the
// panel's place and the option that turns it off. The engine's frames,
// pauses and end marks are tested beside it in the shell.
#include "games/craps/craps_scroller.h"

#include <gtest/gtest.h>

#include <string>

#include "games/craps/craps_rules.h"
#include "games/craps/craps_view_test_support.h"

namespace craps_test {
namespace {

using namespace craps;

// Adds nothing to ViewTable; it only gives these tests their own suite name.
class Scroller : public ViewTable {};

TEST_F(Scroller, ScrollerTexts) {
  ComposeScrollerText(0);
  EXPECT_STREQ(ledScroller.text, "WELCOME TO VARNEL CRAPS! ENJOY THE GAME AND GOOD LUCK!#|");

  // The fields before and after are the come-out flags around the roll. The point is set for a
  // consistent table, but the call does not depend on it.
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
  // No frame is stepped in this loop, so no pass starts and each compose replaces the text before
  // it.
  for (const Case& c : cases) {
    Roll(c.d1, c.d2, c.before, c.after, c.point);
    ComposeScrollerText(2);
    EXPECT_STREQ(ledScroller.text, c.text);
  }

  // Kind 7 has no text, so it takes the blanking branch, which also stops the panel.
  ComposeScrollerText(7);
  EXPECT_EQ(ledScroller.stopped, 1);
  EXPECT_STREQ(ledScroller.text, "");
}

// Each bet stakes 5 and returns 10, so the total is 20 while each entry shows the gain of 5.
TEST_F(Scroller, WinTextListsEveryWonBet) {
  s->stake[kPassline] = 5;
  s->result[kPassline] = 10;
  s->stake[kField] = 5;
  s->result[kField] = 10;
  Roll(5, 6, 1, 1, 0);
  SettleTable();
  ComposeScrollerText(1);
  // The three spaces before $20.00 are two from the heading and one that DollarText puts before
  // the dollar sign.
  EXPECT_STREQ(ledScroller.text,
               "TOTAL WIN:   $20.00   @    PLAYER WON $5.00 ON THE PASSLINE , $5.00 ON THE "
               "FIELD #|");
}

TEST_F(Scroller, ComposingWaitsForThePassToEnd) {
  ComposeScrollerText(0);
  // It takes one step to start the pass; composing alone would leave the text replaceable.
  StepScroller();
  EXPECT_EQ(ledScroller.passRunning, 1);
  Roll(3, 4, 0, 1, 0);
  ComposeScrollerText(2);
  // Searching backwards from position 0 can match only at the start, so this is a "starts with"
  // check: the roll call was dropped.
  EXPECT_EQ(std::string(ledScroller.text).rfind("WELCOME", 0), 0u);
  ResetScroller();
  EXPECT_EQ(ledScroller.passRunning, 0);
  // The call refused earlier was not kept, so it has to be composed again after the reset.
  ComposeScrollerText(2);
  EXPECT_STREQ(ledScroller.text, "OUT SEVEN#|");
}

// Frames until the pass ends (StepScroller returns 1), at most `limit`.
int FramesOfPass(int limit) {
  for (int frame = 1; frame <= limit; ++frame) {
    if (StepScroller() == 1) return frame;
  }
  // The value -1 lies below any real frame number, so the callers' lower bounds also catch a pass
  // that never ends.
  return -1;
}

TEST_F(Scroller, WelcomeTextScrollsOnceThenThePanelStaysBlank) {
  ResetScroller();
  ComposeScrollerText(0);
  // A lit dot shows once the first character has come in.
  for (int i = 0; i < 30; ++i) StepScroller();
  bool lit = false;
  for (int x = 0; x < 145; x += 2) {
    // Dots sit on even pixels, so steps of two visit each of them once; one lit dot is enough.
    for (int y = 0; y < 17; y += 2) lit |= *scrollerDib.PixelAddress(x, y) == kLitColour;
  }
  EXPECT_TRUE(lit);
  // Counting starts after the 30 frames already stepped, so these are added back: the whole pass
  // must take 381 to 419 frames.
  const int frames = FramesOfPass(1000);
  EXPECT_GT(frames + 30, 380);
  EXPECT_LT(frames + 30, 420);
  EXPECT_EQ(ledScroller.stopped, 1);
  // The panel was already stopped before this step, so the end of the pass is not reported twice.
  EXPECT_EQ(StepScroller(), 0);
  EXPECT_EQ(ledScroller.passRunning, 0);

  // The Home key brings it back.
  ComposeScrollerText(20);
  // A positive count shows that kind 20 was accepted after the stop and that its pass also ran to
  // an end.
  EXPECT_GT(FramesOfPass(1000), 0);
}

TEST_F(Scroller, TheFrameShowsThePanelAtItsPlace) {
  ResetScroller();
  ComposeScrollerText(0);
  for (int i = 0; i < 20; ++i) {
    EndFrame();
    StepScroller();
  }
  bool lit = false;
  // The panel's left edge is 336 and its top 26. Row 4 is even and so crosses dots, and the scan
  // covers all 145 columns.
  for (int x = 336; x < 336 + 145; ++x) lit |= InFrame(x, 26 + 4) == kLitColour;
  EXPECT_TRUE(lit) << "the panel is drawn as a sprite every frame";
  EXPECT_NE(Shown(336 + 144, 26 + 4), kLitColour) << "and not into the background";
}

TEST_F(Scroller, ScrollerOptionOffDrawsNothing) {
  ResetScroller();
  ComposeScrollerText(0);
  // Starts a pass first, so that switching the option off has a running pass to cancel.
  StepScroller();
  SetCrapsOption(kCfgScroller, 0);
  EXPECT_EQ(StepScroller(), 0);
  EXPECT_EQ(ledScroller.passRunning, 0);
}

TEST_F(Scroller, BetCaptions) {
  EXPECT_STREQ(ScrollerBetCaption(0), "PASSLINE ");
  // Index 29 lies inside the table, so a caption added or lost before it would shift this one; 0
  // and 66 pin the two ends.
  EXPECT_STREQ(ScrollerBetCaption(29), "DON'T COME POINT 10 ODDS ");
  EXPECT_STREQ(ScrollerBetCaption(66), "ANY CRAPS ");
  EXPECT_EQ(ScrollerBetCaption(67), nullptr);
  EXPECT_EQ(ScrollerBetCaption(-1), nullptr);
}

}  // namespace
}  // namespace craps_test
