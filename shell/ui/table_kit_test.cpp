// The path of moving pieces, the chip jitter, the balance's chip buttons and
// the scroller glyphs.
#include "shell/ui/table_kit.h"

#include <gtest/gtest.h>

#include <vector>

#include "shell/ui/button_table.h"
#include "shell/ui/ui_test_support.h"

namespace {

using namespace ui_test;

// Step counts whose scale times the count truncates to 127, not 128.
bool ScaleIs127(int steps) { return static_cast<int>(steps * (128.0 / steps)) == 127; }

// At step 0 the weight k is 0 and only a remains; at the last step k equals K and only c remains,
// whatever the bow. The count of 127s shows that the loop really met step counts whose scale
// rounds down, where a fixed divisor of 128 would miss the end.
TEST(InterpolatePathTest, EndsAtBothPointsForEveryStepCount) {
  int counts127 = 0;
  for (int steps = 1; steps <= 400; ++steps) {
    counts127 += ScaleIs127(steps);
    for (auto [a, c] : {std::pair{0, 600}, {450, -30}, {100, 100}}) {
      EXPECT_EQ(InterpolatePath(a, 0, c, 0, 0, steps), a) << steps;
      EXPECT_EQ(InterpolatePath(a, 0, c, 0, steps, steps), c) << steps;
      EXPECT_EQ(InterpolatePath(a, 1.5f, c, 2.0f, steps, steps), c) << steps;
    }
  }
  EXPECT_TRUE(ScaleIs127(49));  // the counts the test above must cover
  EXPECT_TRUE(ScaleIs127(98));
  EXPECT_GT(counts127, 0);
}

TEST(InterpolatePathTest, StraightLinesAndBows) {
  for (int step = 0; step <= 128; ++step) {
    EXPECT_EQ(InterpolatePath(0, 0, 128, 0, step, 128), step);
  }
  EXPECT_EQ(InterpolatePath(100, 1, 100, 1, 64, 128), 164);
  EXPECT_EQ(InterpolatePath(100, 1, 100, 1, 0, 128), 100);
  EXPECT_EQ(InterpolatePath(100, 1, 100, 1, 128, 128), 100);
  EXPECT_EQ(InterpolatePath(0, 0, 200, 0, 10, 20), 100);
  // 49 steps: K is 127; step 1 gives k = 2, so 2 * 127 / 127 of the way from 0 to 127.
  EXPECT_EQ(InterpolatePath(0, 0, 127, 0, 1, 49), 2);
  EXPECT_EQ(InterpolatePath(-50, 0, 50, 0, 1, 2), 0);  // truncated toward zero
  // Halfway to -3 is -1.5, which the cast turns into -1; rounding down would give -2.
  EXPECT_EQ(InterpolatePath(0, 0, -3, 0, 1, 2), -1);
}

TEST(InterpolatePathTest, ZeroStepsGiveTheEndPoint) {
  EXPECT_EQ(InterpolatePath(10, 1, 90, 1, 0, 0), 90);
  EXPECT_EQ(InterpolatePath(10, 1, 90, 1, 5, 0), 90);
}

// Seeding twice with the same number lets the expected values be drawn first. The one extra draw
// kept in next shows that the fill takes exactly twenty values and leaves the generator where
// later users expect it.
TEST(FillRandomOffsetsTest, TwentyDrawsOfTheSharedGenerator) {
  CrtSrand(1234);
  std::vector<int> want;
  for (int i = 0; i < 20; ++i) want.push_back(CrtRand() % 3 - 1);
  const int next = CrtRand();
  CrtSrand(1234);
  FillRandomOffsets();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(chipOffsets[i], want[i]) << i;
  EXPECT_EQ(Random(), next);
}

// The bettingOpen hook is a plain function pointer, so its lambda cannot capture and reads this
// variable instead.
int open = 1;

class ShowBalanceTest : public UiSheet {
 protected:
  void SetUp() override {
    UiSheet::SetUp();
    // Ids 0 to 11 surround the chip buttons 5 to 9, so a neighbour changed by mistake can be seen.
    // The form keeps a pointer into this vector, which must not be resized while the form is in
    // use.
    table_.assign(12, ButtonEntry{kButtonHotSpot, 0, 0, {}, 1, 1, 0, 0, 0});
    buttonForm = ButtonTableForm{};
    buttonForm.table = table_.data();
    buttonForm.size = 12;
    balanceForm = BalanceForm{};
    balanceForm.bettingOpen = [] { return open; };
  }
  std::vector<int> Chips() const {
    std::vector<int> on;
    for (int id = 5; id <= 9; ++id) on.push_back(table_[id].enabled);
    return on;
  }
  std::vector<ButtonEntry> table_;
};

// Balances one cent below a chip's value pin the comparison as "at least", and an answer of 2
// shows that only 1 opens the betting. The column count at the end measures the text left by the
// last case: eight glyphs, 4 pixels wide each, make 32.
TEST_F(ShowBalanceTest, EnablesTheChipsTheBalanceCovers) {
  struct Case {
    double balance;
    int open;
    std::vector<int> chips;
  };
  const Case cases[] = {
      {24.99, 1, {1, 1, 0, 0, 0}}, {500, 1, {1, 1, 1, 1, 1}}, {499.99, 1, {1, 1, 1, 1, 0}},
      {0.99, 1, {0, 0, 0, 0, 0}},  {500, 0, {0, 0, 0, 0, 0}}, {1000, 2, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Every button starts enabled, so a chip found at 0 was switched off by the call, and ids 4
    // and 10 show that the others are left alone.
    for (ButtonEntry& b : table_) b.enabled = 1;
    open = c.open;
    ShowBalance(c.balance);
    EXPECT_EQ(Chips(), c.chips) << c.balance << " open " << c.open;
    EXPECT_EQ(table_[4].enabled, 1);
    EXPECT_EQ(table_[10].enabled, 1);
  }
  // "$1000.00": 7 glyphs and the dollar sign, drawn at (18, 434)
  EXPECT_EQ(ColumnsOf(kGlyph, 18, 437, 80), 32);
}

// '@' and '[' stand directly before 'A' and after 'Z', and '\xff' is negative where char is
// signed, yet has to end at glyph 0.
TEST(GlyphIndexTest, Table) {
  struct Case {
    char c;
    int glyph;
  };
  const Case cases[] = {{' ', 0},  {'A', 1},  {'Z', 26}, {'!', 27},   {':', 28}, {'$', 29},
                        {'.', 30}, {',', 31}, {'1', 32}, {'9', 40},   {'0', 41}, {'\'', 42},
                        {'a', 0},  {'*', 0},  {'@', 0},  {'\xff', 0}, {'[', 0}};
  for (const Case& c : cases) EXPECT_EQ(GlyphIndex(c.c), c.glyph) << c.c;
  EXPECT_EQ(GlyphIndex('*', true), 43);
  EXPECT_EQ(GlyphIndex('Z', true), 26);
}

}  // namespace
