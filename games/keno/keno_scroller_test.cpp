// The Keno scroller: its texts, a play that won nothing leaving the panel
// blank, and the pause of a multi-round win.
#include "games/keno/keno_scroller.h"

#include <gtest/gtest.h>

#include "games/keno/keno_display_test_support.h"

namespace keno_test {
namespace {

using namespace keno;

class Scroller : public DisplayTable {};

TEST_F(Scroller, TextsOfTheWelcomeAndOfAPlay) {
  ComposeScrollerText(kWelcomeText, s);
  EXPECT_STREQ(kenoScroller.text, "WELCOME TO VARNEL CASINO KENO#| ");

  s->multiRound = 0;
  s->currentHits = 2;
  s->spots = 3;
  s->currentWin = 0;
  ComposeScrollerText(kPlayResultText, s);
  EXPECT_STREQ(kenoScroller.text, "NUMBERS MATCHED: 2 OUT OF TOTAL 3#| ");
  s->currentWin = 2;
  ComposeScrollerText(kPlayResultText, s);
  EXPECT_STREQ(kenoScroller.text, "NUMBERS MATCHED: 2 OUT OF TOTAL 3   TOTAL WIN:  $2#| ");

  s->multiRound = 1;
  s->rounds = 5;
  s->win[1] = 25;
  s->win[4] = 15;
  ComposeScrollerText(kPlayResultText, s);
  EXPECT_STREQ(kenoScroller.text, "TOTAL WIN: $40@ IN 5 ROUNDS#| ");
  EXPECT_EQ(kenoScroller.stopped, 0);

  // A text always replaces the one running.
  StepScroller();
  ComposeScrollerText(kWelcomeText, s);
  EXPECT_STREQ(kenoScroller.text, "WELCOME TO VARNEL CASINO KENO#| ");
}

TEST_F(Scroller, AMultiRoundPlayThatWonNothingLeavesThePanelBlank) {
  s->multiRound = 1;
  s->rounds = 10;
  ComposeScrollerText(kPlayResultText, s);
  EXPECT_STREQ(kenoScroller.text, "");
  EXPECT_EQ(kenoScroller.stopped, 1);
  EXPECT_EQ(StepScroller(), 1);
  ComposeScrollerText(7, s);
  EXPECT_EQ(kenoScroller.stopped, 1);
}

// "TOTAL WIN: $40" (14 characters) scrolls in, the panel holds 150 frames,
// " IN 5 ROUNDS" follows and the text leaves the 51 columns, then stops.
TEST_F(Scroller, AWinOverFiveRoundsPausesThenStops) {
  ClearScrollerPanel();
  s->multiRound = 1;
  s->rounds = 5;
  s->win[0] = 40;
  ComposeScrollerText(kPlayResultText, s);
  int frames = 0;
  int paused = 0;
  while (frames < 2000) {
    ++frames;
    const int ended = StepScroller();
    paused += kenoScroller.pauseFrames > 0;
    EndFrame();
    if (ended) break;
  }
  EXPECT_EQ(frames, 14 * 6 + 150 + 12 * 6 + 1 + 50);
  EXPECT_EQ(paused, 150);
  EXPECT_EQ(kenoScroller.stopped, 1);
  EXPECT_STREQ(kenoScroller.text, "TOTAL WIN: $40@ IN 5 ROUNDS#| ")
      << "the mark is skipped, not blanked";
  EXPECT_EQ(StepScroller(), 1);
}

TEST_F(Scroller, TheTextShowsOnThePanelInTheLitColour) {
  ClearScrollerPanel();
  ComposeScrollerText(kWelcomeText, s);
  for (int i = 0; i < 60; ++i) {
    EndFrame();
    StepScroller();
  }
  int lit = 0;
  for (int x = 531; x < 531 + 101; ++x) lit += InFrame(x, 426 + 4) == kLit;
  EXPECT_GT(lit, 0);
  EXPECT_EQ(ColumnsOf(kLit, 531, 426 + 4, 101), 0) << "as a sprite only";
}

}  // namespace
}  // namespace keno_test
