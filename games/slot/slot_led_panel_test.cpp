// The dot-matrix panel: the 15-row font, the texts and their stops, the
// scroller's option, and the win animations' lengths.
#include "games/slot/slot_led_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "games/slot/slot_machine_view.h"
#include "games/slot/slot_options.h"
#include "shell/ui/led_scroller.h"
#include "shell/ui/table_kit.h"

namespace slot {
namespace {

std::string GlyphRow(int glyph, int row) {
  std::string text;
  for (int c = 0; c < 6; ++c) text += SlotScrollerFontCell(glyph, row, c) ? 'X' : 'o';
  return text;
}

TEST(SlotScrollerFont, TheLetterAAndTheStarAndBlanks) {
  const char* a[15] = {"oooooo", "oXXXoo", "XoooXo", "XoooXo", "XoooXo",
                       "XoooXo", "XoooXo", "XXXXXo", "XoooXo", "XoooXo",
                       "XoooXo", "XoooXo", "XoooXo", "XoooXo", "oooooo"};
  for (int r = 0; r < 15; ++r) EXPECT_EQ(GlyphRow(GlyphIndex('A', true), r), a[r]) << r;
  EXPECT_EQ(GlyphIndex('*', true), 43);
  int starLit = 0, questionLit = 0;
  for (int r = 0; r < 15; ++r) {
    for (int c = 0; c < 6; ++c) {
      starLit += SlotScrollerFontCell(43, r, c);
      questionLit += SlotScrollerFontCell(GlyphIndex('?', true), r, c);
      EXPECT_EQ(SlotScrollerFontCell(GlyphIndex('A', true), r, 5), 0);
    }
  }
  EXPECT_GT(starLit, 0);
  EXPECT_EQ(questionLit, 0);
}

TEST(SlotScrollerTexts, TheFiveTextsEndForGood) {
  EXPECT_STREQ(SlotScrollerText(2),
               "FEELING LUCKY TODAY???            TRY YOUR LUCK! WIN $25000!#|");
  for (int n = 0; n <= 4; ++n) {
    const std::string text = SlotScrollerText(n);
    EXPECT_EQ(text.substr(text.size() - 2), "#|") << n;
  }
  EXPECT_EQ(SlotScrollerText(5), nullptr);
  EXPECT_EQ(SlotScrollerText(100), nullptr);
}

class Scroller : public ::testing::Test {
 protected:
  void SetUp() override {
    slotCfg = SlotCfg{};
    ASSERT_TRUE(CreateSlotWorkDibs());
    view = MachineSlotView();
  }
  void TearDown() override {
    view.composeScrollerText(100);
    FreeSlotWorkDibs();
    slotCfg = SlotCfg{};
  }
  int FramesToEnd() {
    for (int frames = 1; frames < 5000; ++frames) {
      if (view.stepScroller()) return frames;
    }
    return -1;
  }
  SlotView view{};
};

TEST_F(Scroller, ATextScrollsThroughOnceThenTheScrollerStaysStopped) {
  view.composeScrollerText(4);  // "PLEASE INSERT COIN!#|"
  EXPECT_EQ(view.scrollerStopped(), 0);
  // Its 19 characters of 6 columns, then the panel's 72 columns empty out.
  EXPECT_EQ(FramesToEnd(), 19 * 6 + 72);
  EXPECT_EQ(view.scrollerStopped(), 1);
  EXPECT_EQ(view.stepScroller(), 1);
}

TEST_F(Scroller, NumberHundredStopsAtOnceAnEmptyTextRunsABlankPass) {
  view.composeScrollerText(0);
  view.composeScrollerText(100);
  EXPECT_EQ(view.scrollerStopped(), 1);
  EXPECT_EQ(view.stepScroller(), 1);
  // Text 5 of the attract cycle, and any other number, is an empty text that
  // runs: the panel's 72 columns pass blank, then the scroller stops.
  for (int number : {5, 50, 101}) {
    view.composeScrollerText(0);
    view.composeScrollerText(number);
    EXPECT_EQ(view.scrollerStopped(), 0) << number;
    EXPECT_EQ(std::string(SlotScrollerState().text), "") << number;
    EXPECT_EQ(FramesToEnd(), 72) << number;
    EXPECT_EQ(view.scrollerStopped(), 1) << number;
  }
}

TEST_F(Scroller, ANewTextReplacesTheOneThatRuns) {
  view.composeScrollerText(0);
  for (int i = 0; i < 40; ++i) view.stepScroller();
  view.composeScrollerText(3);
  EXPECT_EQ(std::string(SlotScrollerState().text), SlotScrollerText(3));
}

TEST_F(Scroller, WithTheScrollerOffNothingRuns) {
  slotCfg.showScroller = 0;
  view.composeScrollerText(4);
  for (int i = 0; i < 500; ++i) ASSERT_EQ(view.stepScroller(), 0);
  EXPECT_EQ(SlotScrollerState().passRunning, 0);
}

int RunFrames(int (*step)()) {
  for (int calls = 1; calls < 1000; ++calls) {
    if (step()) return calls;
  }
  return -1;
}

TEST_F(Scroller, TheWinAnimationsDrawEveryFewCallsAndEndAfterTheirFrames) {
  EXPECT_EQ(RunFrames(view.winAnimationA), 42 * 3);
  EXPECT_EQ(RunFrames(view.winAnimationB), 16 * 4);
  EXPECT_EQ(RunFrames(view.jackpotAnimation), 37 * 2);
  // A completed run starts again from its first frame; its gate was not
  // reset by the last frame, so that frame is drawn at the first call.
  EXPECT_EQ(RunFrames(view.winAnimationB), 1 + 15 * 4);
}

TEST(SlotDotAnimations, TheFirstFrameOfAShowsFiveFiguresInRowsFiveToNine) {
  const DotAnimation& a = WinAnimationAFrames();
  int figures = 0;
  for (int r = 0; r < kDotRows; ++r) {
    bool lit = false;
    for (int c = 0; c < kDotColumns; ++c) lit = lit || a.data[r * kDotColumns + c];
    EXPECT_EQ(lit, r >= 5 && r <= 9) << r;
  }
  // Five separate runs of lit dots along the middle row.
  bool in = false;
  for (int c = 0; c < kDotColumns; ++c) {
    const bool lit = a.data[7 * kDotColumns + c] != 0;
    if (lit && !in) ++figures;
    in = lit;
  }
  EXPECT_EQ(figures, 5);
}

}  // namespace
}  // namespace slot
