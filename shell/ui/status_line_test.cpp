// The status line over the frames, its bounds on long texts, the font's cut,
// and the latency meter's levels and bar.
#include "shell/ui/status_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/ui/button_table.h"
#include "shell/ui/ui_test_support.h"

namespace {

using namespace ui_test;

DWORD fakeNow = 0;
DWORD FakeClock() { return fakeNow; }

// Glyph columns on the status line (each glyph is 4 columns wide).
int StatusColumns() { return ColumnsOf(kGlyph, 6, 470, 580); }

class StatusLineTest : public UiSheet {
 protected:
  void SetUp() override {
    UiSheet::SetUp();
    table_.assign(4, ButtonEntry{kButtonHotSpot, 0, 0, {}, 1, 1, 0, 0, 0});
    table_[2].enabled = 1;
    buttonForm = ButtonTableForm{};
    buttonForm.table = table_.data();
    buttonForm.size = 4;
    hoverButton = 0;
    statusTimer = 0;
    statusPending = 0;
    savedStatusText[0] = '\0';
    latencyLevel = 0;
    platform::SetClockForTest(FakeClock);
  }
  void TearDown() override {
    platform::SetClockForTest(nullptr);
    UiSheet::TearDown();
  }
  // Runs frames and gives the glyph columns after each.
  std::vector<int> Frames(int count) {
    std::vector<int> shown;
    for (int i = 0; i < count; ++i) {
      StatusHoverTimeout();
      shown.push_back(StatusColumns());
    }
    return shown;
  }
  std::vector<ButtonEntry> table_;
};

TEST_F(StatusLineTest, BlanksInFrame16AndBringsTheSavedTextBackInFrame51) {
  SetStatusText("SAVEDTEXT");
  PrintStatusMsg("HELLO");
  ASSERT_EQ(StatusColumns(), 20);
  const std::vector<int> shown = Frames(60);
  for (int frame = 1; frame <= 60; ++frame) {
    const int want = frame < 16 ? 20 : frame < 51 ? 0 : 36;
    EXPECT_EQ(shown[frame - 1], want) << "frame " << frame;
  }
  // Once back, the saved text is not drawn again.
  Forget();
  Frames(5);
  EXPECT_EQ(Drawn(), 0);
}

TEST_F(StatusLineTest, AnEnabledButtonUnderThePointerRestartsTheCount) {
  SetStatusText("SAVEDTEXT");
  PrintStatusMsg("HELLO");
  Frames(10);
  hoverButton = 2;
  Frames(3);
  EXPECT_EQ(statusTimer, 0);
  hoverButton = 0;
  std::vector<int> shown = Frames(16);
  EXPECT_EQ(shown[14], 20);
  EXPECT_EQ(shown[15], 0);

  // A disabled button, or an id outside the table, lets the count run on.
  for (int id : {1, 4, -3, 1000}) {
    statusTimer = 5;
    hoverButton = id;
    Frames(1);
    EXPECT_EQ(statusTimer, 6) << id;
  }
}

TEST_F(StatusLineTest, LongTextsStayWithinTheirBuffers) {
  const std::string fits(280, 'A');
  PrintStatusMsg("%s", fits.c_str());
  EXPECT_EQ(StatusColumns(), 116 * 4);  // cut at the line's width: 116 glyphs of 5 pixels
  const std::string tooLong(281, 'A');
  PrintStatusMsg("%s", tooLong.c_str());
  // "PrintStatusMsg: String to long": 27 glyphs and 3 blanks
  EXPECT_EQ(StatusColumns(), 27 * 4);

  const std::string huge(5000, 'B');
  SetStatusText("%s%s", huge.c_str(), "tail");
  EXPECT_EQ(std::strlen(savedStatusText), 280u);
  EXPECT_EQ(std::string(savedStatusText), huge.substr(0, 280));
  EXPECT_EQ(statusPending, 1);
}

TEST_F(StatusLineTest, NoFormatDrawsTheSavedTextOnlyWhenCovered) {
  SetStatusText("AB");
  PrintStatusMsg(nullptr);
  EXPECT_EQ(StatusColumns(), 8);
  EXPECT_EQ(statusPending, 0);
  PrintStatusMsg("HELLO");
  EXPECT_EQ(statusPending, 1);
  Forget();
  statusPending = 0;
  PrintStatusMsg(nullptr);
  EXPECT_EQ(Drawn(), 0);
  EXPECT_EQ(StatusColumns(), 20);
}

// A text shown at once is taken as it stands: a "%" in it is no format.
TEST_F(StatusLineTest, AShownTextIsSavedAndDrawnAtOnce) {
  PrintStatusMsg("HELLO");
  ShowStatusText("A%sB");
  EXPECT_STREQ(savedStatusText, "A%sB");
  EXPECT_EQ(statusPending, 0);
  EXPECT_GT(Drawn(), 0);
  ShowStatusText("");
  EXPECT_EQ(StatusColumns(), 0);
}

TEST_F(StatusLineTest, FontTextBlanksUnknownCharactersAndCutsAtWholeGlyphs) {
  struct Case {
    const char* text;
    int width;
    int columns;
  };
  const Case cases[] = {
      {"AAAA", 14, 8},                           // 5 + 5 fit, a third would need 15
      {"AAAA", 15, 12}, {"A{A[A\x80", 100, 12},  // 91, 123 and bytes above 127 are blanks
      {"az", 100, 8},   {"", 100, 0},
  };
  for (const Case& c : cases) {
    screenBuffer.RestoreBackground(0, 100, 200, 8);
    DrawFontText(0, 100, c.width, c.text);
    EXPECT_EQ(ColumnsOf(kGlyph, 0, 103, 200), c.columns) << c.text << " in " << c.width;
  }
}

TEST_F(StatusLineTest, LatencyLevels) {
  struct Case {
    DWORD delay;
    int level;
  };
  const Case cases[] = {{0, 0},     {99, 0},    {100, 1},    {299, 1},
                        {300, 2},   {899, 2},   {2699, 3},   {8099, 4},
                        {24299, 5}, {24300, 6}, {100000, 6}, {0xFFFFFFFFu, 6}};
  for (const Case& c : cases) EXPECT_EQ(LatencyLevelFor(c.delay), c.level) << c.delay;
}

TEST_F(StatusLineTest, MeterBarGrowsBySevenPixelsAndSkipsAnUnchangedLevel) {
  auto answerAfter = [](DWORD delay) {
    fakeNow = 0xFFFFFF00u;  // the clock wraps while the answer is under way
    StampSendTime();
    fakeNow += delay;
    UpdateLatencyMeter();
  };
  answerAfter(299);
  EXPECT_EQ(latencyLevel, 1);
  EXPECT_EQ(ColumnsOf(kMeter, 0, 460, 60), 5);
  answerAfter(30000);
  EXPECT_EQ(ColumnsOf(kMeter, 0, 460, 60), 40);
  EXPECT_EQ(ColumnsOf(kMeter, 0, 458, 60), 40);
  EXPECT_EQ(ColumnsOf(kMeter, 0, 464, 60), 40);
  Forget();
  answerAfter(24300);
  EXPECT_EQ(Drawn(), 0);
  answerAfter(10);
  EXPECT_EQ(latencyLevel, 0);
  EXPECT_EQ(ColumnsOf(kMeter, 0, 460, 60), 0);
}

}  // namespace
