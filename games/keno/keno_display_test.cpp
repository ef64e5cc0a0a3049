// The Keno display: the pay panel, the text fields, the board cells, the ball
// draw with and without animations, the rows of a multi-round play with their
// win flash, and the sparkle over the hit numbers.
#include "games/keno/keno_display.h"

#include <gtest/gtest.h>

#include "games/keno/keno_display_test_support.h"
#include "shell/graphics/font_text_width.h"

namespace keno_test {
namespace {

using namespace keno;

// Each test starts from the table that DisplayTable sets up: sprites painted in one colour each,
// glyphs 4 pixels wide, and a new client record. Pixels are told apart by those colours.
class Display : public DisplayTable {};

TEST_F(Display, ThePayPanelShowsThePaidHitsAndTheirReturnForTheBet) {
  struct Row {
    int hits, amount;  // glyphs of each text
  };
  // Amounts are checked by their number of glyphs, not by their digits: 100000 counts as 6.
  s->spots = 10;
  s->bet = 5;
  DrawPayPanel(s);
  // 10 -> 100000, 9 -> 25000, 8 -> 5000, 7 -> 1000, 6 -> 100, 5 -> 25.
  const Row want[6] = {{2, 6}, {1, 5}, {1, 4}, {1, 4}, {1, 3}, {1, 2}};
  for (int k = 0; k < 6; ++k) {
    const int y = layout::kPayRowY[k];
    EXPECT_EQ(GlyphsAt(layout::kPayHitsX, y, layout::kPayAmountX - layout::kPayHitsX), want[k].hits)
        << k;
    EXPECT_EQ(GlyphsAt(layout::kPayAmountX, y, 50), want[k].amount) << k;
  }
  // No bet, or fewer than three numbers: an empty panel.
  for (auto [spots, bet] : {std::pair{10, 0}, std::pair{2, 5}}) {
    // The panel still holds the six rows from above, so the first pass also proves that they are
    // wiped.
    s->spots = spots;
    s->bet = bet;
    DrawPayPanel(s);
    EXPECT_EQ(ColumnsOf(kGlyph, layout::kPayPanel.x, layout::kPayRowY[0] + 2, layout::kPayPanel.w),
              0);
  }
  // Three numbers pay two lines.
  s->spots = 3;
  s->bet = 1;
  DrawPayPanel(s);
  EXPECT_EQ(GlyphsAt(layout::kPayAmountX, layout::kPayRowY[0], 50), 2);  // 3 -> 50
  EXPECT_EQ(GlyphsAt(layout::kPayAmountX, layout::kPayRowY[1], 50), 1);  // 2 -> 2
  EXPECT_EQ(GlyphsAt(layout::kPayAmountX, layout::kPayRowY[2], 50), 0);
}

// Every prompt of the status line shows whole in its width.
TEST(StatusLine, EveryPromptFitsTheLine) {
  for (const char* text : {"Mark one to ten numbers and then press Play",
                           "Press New Game to continue or space to replay the last numbers",
                           "Press any key, or space to replay the last numbers"}) {
    // Measured with the layout's own font table, since the block font of the display tests has the
    // same width for every glyph.
    EXPECT_LE(FontTextWidth(layout::kFontTable.data(), text), layout::kStatusLine.w) << text;
  }
}

TEST_F(Display, TextFields) {
  // Spaces paint nothing, so the nine characters of this text count as 8 glyphs.
  ShowNumberCount(7);  // "Numbers 7"
  EXPECT_EQ(GlyphsAt(7, 8, 132), 8);
  // A zero must wipe the text of the call before.
  ShowNumberCount(0);
  EXPECT_EQ(GlyphsAt(7, 8, 132), 0);
  ShowKenoBet(5, 0);  // "Bet $5"
  EXPECT_EQ(GlyphsAt(7, 20, 132), 5);
  ShowKenoBet(5, 10);  // "Total bet $50"
  EXPECT_EQ(GlyphsAt(7, 20, 132), 11);
  ShowKenoBet(0, 10);
  EXPECT_EQ(GlyphsAt(7, 20, 132), 0);
  ShowPlayerWin(250);  // "Player wins $250"
  EXPECT_EQ(GlyphsAt(7, 31, 132), 14);
  ShowBalance(1234.5);  // "$1234.50"
  EXPECT_EQ(GlyphsAt(15, 440, 80), 8);
}

TEST_F(Display, CellsTakeTheirMarkedLookAndTheTableBack) {
  // The ends of the board and the two numbers at the middle of the range.
  for (int n : {1, 40, 41, 80}) {
    const layout::Rect cell = layout::CellRect(n);
    DrawMarkedCell(n);
    EXPECT_EQ(Shown(cell.x, cell.y), kMarked) << n;
    EXPECT_EQ(Shown(cell.x + cell.w - 1, cell.y + cell.h - 1), kMarked) << n;
    // The pixel diagonally past the lower right corner must keep the table's colour.
    EXPECT_EQ(Shown(cell.x + cell.w, cell.y + cell.h), kTable) << "only the cell";
    DrawDrawnCell(n);
    EXPECT_EQ(BallAt(n), kBall);
    ClearNumberCell(n);
    EXPECT_EQ(Shown(cell.x, cell.y), kTable);
    EXPECT_EQ(BallAt(n), kTable);
  }
  // Numbers off the board draw nothing.
  for (int n : {0, 81, -1}) {
    DrawMarkedCell(n);
    DrawDrawnCell(n);
    ClearNumberCell(n);
  }
  EXPECT_EQ(ColumnsOf(kMarked, 0, 150, 640), 0);
}

// Every marked number of the draw rings the hit sound once; with animations
// each number takes its 16 ball frames, without them 20 frames of rest.
TEST_F(Display, TheOneRoundDrawShowsEachNumberAndRingsTheHits) {
  for (const bool animations : {true, false}) {
    SCOPED_TRACE(animations ? "animations" : "no animations");
    Animations(animations);
    platform::ClearRecordedSounds();
    // The first pass leaves its balls on the board, and the second must start without them. The
    // step's own counters are not reset here: a finished draw has to leave them ready for the
    // next.
    ClearBoardPanel();
    std::fill(std::begin(s->marked), std::end(s->marked), 0);
    // Number 5 is marked but not drawn, as Row fills up with 80 and downwards; 17 and 42 are the
    // two hits that ring.
    for (int n : {5, 17, 42}) s->marked[n] = n;
    s->currentRow = 0;
    Row(0, {17, 3, 42});
    int frames = 0;
    bool ballMoved = false;
    for (; frames < 1000; ++frames) {
      const int done = StepKenoDraw(s);
      // Read before EndFrame, which drops the frame's sprites.
      const uint8_t shown = BallAt(17, true);
      // Ball frame k is painted kBall + k. Frame 0 looks like the resting ball, so a higher colour
      // is needed to show that it turned.
      ballMoved |= shown > kBall && shown < kBall + 16;
      EndFrame();
      if (done) break;
    }
    // 20 numbers take 16 or 20 calls each. The loop breaks before counting its last call, hence
    // the added 1.
    EXPECT_EQ(frames + 1, animations ? 320 : 400);
    EXPECT_EQ(ballMoved, animations) << "the ball turns as a sprite";
    EXPECT_EQ(TimesPlayed("ke_hit.wav"), 2);
    for (int n : s->drawn[0]) EXPECT_EQ(BallAt(n), kBall) << n;
    EXPECT_EQ(BallAt(5), kTable);
  }
}

TEST_F(Display, RowsOfFiveRoundsStand16ApartAndOfTen14) {
  Animations(true);
  for (const int rounds : {5, 10}) {
    SCOPED_TRACE(rounds);
    // The rows of five rounds would otherwise remain under those of ten.
    ClearResultsPanel();
    s->rounds = rounds;
    s->multiRound = 1;
    const int height = rounds == 5 ? 16 : 14;
    for (int r = 0; r < 2; ++r) {
      Row(r, {1 + r});
      s->hits[r] = r;
      s->roundIndex = r;
      // One call for each of the 20 drawn numbers.
      EXPECT_EQ(FramesUntilDone([&] { return StepRoundRow(s); }), 20);
      const int y = (r + 1) * height + 181;
      EXPECT_EQ(GlyphsAt(layout::kRoundColumnX - 10, y, 20), 1) << "round " << r + 1;
      EXPECT_EQ(GlyphsAt(layout::kHitsColumnX - 10, y, 20), 1) << "its hits";
      // The row above must still show its number after this one is drawn; above the first there is
      // none.
      EXPECT_EQ(GlyphsAt(layout::kRoundColumnX - 10, y - height, 20), r == 0 ? 0 : 1);
      for (int n : s->drawn[r]) EXPECT_EQ(BallAt(n), kBall);
    }
  }
}

TEST_F(Display, AWinningRowFlashesItsMarkerAndAQuietOneWaits) {
  Animations(true);
  s->rounds = 10;
  s->multiRound = 1;
  for (int n : {5, 17, 42}) s->marked[n] = n;
  Row(0, {5, 17});
  // Two of the marked numbers are drawn, yet a win of 0 is enough to make the row a quiet one.
  s->win[0] = 0;
  s->roundIndex = 1;  // the protocol counted the row
  EXPECT_EQ(FramesUntilDone([&] { return StepRoundWinFlash(s); }), 32);
  const int y = 14 + 174;
  EXPECT_EQ(Shown(layout::kWinMarkerX + 5, y + 5), kTable);

  // The same row is stepped again as a winner, which also shows that the quiet wait left its frame
  // counter at 0.
  s->win[0] = 2;
  EXPECT_EQ(TimesPlayed("ke_win.wav"), 0);
  bool flashed = false;
  const int frames = FramesUntilDone([&] {
    const int done = StepRoundWinFlash(s);
    // Looked at inside the step, while the sprite is still in the frame. The second look sits one
    // pixel lower, hence y + 6.
    flashed |= InFrame(layout::kWinMarkerX + 5, y + 6) == kMarker + 1;
    return done;
  });
  EXPECT_EQ(frames, 128);
  EXPECT_TRUE(flashed) << "the marker's second look";
  EXPECT_EQ(TimesPlayed("ke_win.wav"), 1);
  // The frame's sprites are gone by now, so the marker must be in the background.
  EXPECT_EQ(Shown(layout::kWinMarkerX + 5, y + 5), kMarker) << "the marker stays";
  for (int n : {5, 17}) EXPECT_EQ(BallAt(n), kBall) << "the hits end with their balls";
}

TEST_F(Display, TheSparkleTurnsTheHitCellsOverEvery32Frames) {
  // With animations off the balls go into the background, where Shown and BallAt can see them.
  Animations(false);
  // The 99s stand behind the end mark and must not be reached.
  const int32_t hits[11] = {5, 17, -1, 99, 99, 99, 99, 99, 99, 99, 99};
  StepSparkle(nullptr);
  const layout::Rect cell = layout::CellRect(5);
  DrawMarkedCell(5);
  StepSparkle(hits);  // phase 0: the table's cell, the ball on it
  EXPECT_EQ(Shown(cell.x, cell.y), kTable);
  EXPECT_EQ(BallAt(5), kBall);
  // With the call above this makes 32 calls, phases 0 to 31, and the cell must not have changed
  // yet.
  for (int i = 1; i < 32; ++i) StepSparkle(hits);
  EXPECT_EQ(Shown(cell.x, cell.y), kTable);
  StepSparkle(hits);  // phase 32: the marked look again
  EXPECT_EQ(Shown(cell.x, cell.y), kMarked);
  // The mark was drawn over the whole cell, so the ball must have been drawn again after it.
  EXPECT_EQ(BallAt(5), kBall);
  EXPECT_EQ(Shown(layout::CellRect(80).x, layout::CellRect(80).y), kTable) << "the list ends at -1";
}

TEST_F(Display, AOneRoundResultShowsTheHitsAndAWinsMarker) {
  s->currentHits = 3;
  // Hits without a return: the count is shown, but no marker and no sound.
  s->currentWin = 0;
  ShowRoundResult(kRoundNumber, s);
  EXPECT_EQ(GlyphsAt(layout::kRoundColumnX - 10, layout::kOneRoundY, 20), 1);
  ShowRoundResult(kRoundHits, s);
  EXPECT_EQ(GlyphsAt(layout::kHitsColumnX - 10, layout::kOneRoundY, 20), 1);
  EXPECT_EQ(Shown(layout::kWinMarkerX + 5, 189 + 5), kTable);
  EXPECT_EQ(TimesPlayed("ke_win.wav"), 0);
  s->currentWin = 50;
  ShowRoundResult(kRoundHits, s);
  EXPECT_EQ(Shown(layout::kWinMarkerX + 5, 189 + 5), kMarker);
  EXPECT_EQ(TimesPlayed("ke_win.wav"), 1);
}

}  // namespace
}  // namespace keno_test
