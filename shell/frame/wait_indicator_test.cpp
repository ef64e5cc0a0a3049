// The waiting indicator on a clock the test controls: which activity codes
// step it, the 250 ms between steps, the positions and the tick count, and
// the window title while waiting and after the answer.
#include "shell/frame/wait_indicator.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/platform_test_support.h"
#include "shell/comm/comm.h"
#include "shell/frame/frame.h"
#include "shell/frame/window_title.h"

namespace {

// Time stands still unless a test moves it, so the 250 ms limit can be met to the millisecond.
DWORD fakeNow = 0;
DWORD FakeClock() { return fakeNow; }

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

// The indicator, the title and the main window handle are globals, so the fixture resets them
// around each test.
class WaitIndicatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseFreshRuntimeDir();
    platform::SetClockForTest(FakeClock);
    // Far more than 250 ms after the fresh lastStepTime of 0, so the first step of a test is
    // accepted.
    fakeNow = 100000;
    waitIndicator = WaitIndicator{};
    WNDCLASS windowClass = {0, PlainProc, nullptr, "WaitTest"};
    RegisterClass(&windowClass);
    ProgramFrame().mainWindow =
        CreateWindow("WaitTest", "", 0, 0, 0, 640, 480, 0, nullptr, nullptr);
    SetTitleSuffix(ProgramFrame().mainWindow, "");
    SetWindowTitle(ProgramFrame().mainWindow, "%s", "Pai Gow Poker");  // as the set-up writes it
  }
  void TearDown() override {
    // The suffix is emptied while mainWindow is still set, because emptying it also rewrites that
    // window's text.
    platform::SetClockForTest(nullptr);
    SetTitleSuffix(ProgramFrame().mainWindow, "");
    ProgramFrame().mainWindow = 0;
  }
  static void Code(int code) { OnClientActivity(&clientComm, code); }
  // The longest title needs 250 + 2 + 250 characters and the terminator, 503 bytes, so 600 never
  // cut it.
  static std::string Title() {
    char text[600];
    GetWindowText(ProgramFrame().mainWindow, text, sizeof text);
    return text;
  }
  // A mismatch is reported at these lines, not at the caller's, and the test goes on.
  static void Expect(int32_t waiting, int32_t position, int32_t ticks) {
    EXPECT_EQ(waitIndicator.waiting, waiting);
    EXPECT_EQ(waitIndicator.position, position);
    EXPECT_EQ(waitIndicator.tickCount, ticks);
  }
};

TEST_F(WaitIndicatorTest, TheFrameTextsGoWithThePositions) {
  // Indexed by position, unlike the table in the code, which starts with the text for 1: position
  // 0 picks entry (0 + 5) % 6 = 5, the full one.
  const char* const texts[] = {"[......]", "[.     ]", "[..    ]",
                               "[...   ]", "[....  ]", "[..... ]"};
  for (int32_t position = 0; position <= 5; ++position) {
    EXPECT_STREQ(WaitFrameText(position), texts[position]) << position;
  }
  EXPECT_STREQ(WaitFrameText(6), "");
  EXPECT_STREQ(WaitFrameText(-1), "");
}

TEST_F(WaitIndicatorTest, ASendStartsTheWaitAndStepsAtOnceASecondSendChangesNothing) {
  Code(COMM_ACTIVITY_SENT);
  Expect(1, 2, 0);
  EXPECT_EQ(waitIndicator.lastStepTime, fakeNow);
  EXPECT_EQ(Title(), "Pai Gow Poker  ") << "an answer that comes at once leaves the title alone";
  // Long enough for a step to be accepted, so the unchanged position shows that a second send does
  // not even try one.
  fakeNow += 1000;
  Code(COMM_ACTIVITY_SENT);
  Expect(1, 2, 0);
  EXPECT_EQ(waitIndicator.lastStepTime, fakeNow - 1000);
}

TEST_F(WaitIndicatorTest, EmptyPollsStepAtMostEvery250MsAndShowTheWaitInTheTitle) {
  Code(COMM_ACTIVITY_SENT);
  // 249 ms after the step made by the send is refused; one more millisecond makes 250 and moves
  // the position from 2 to 3.
  fakeNow += 249;
  Code(COMM_ACTIVITY_NONE);
  Expect(1, 2, 0);
  EXPECT_EQ(Title(), "Pai Gow Poker  ");
  fakeNow += 1;
  Code(COMM_ACTIVITY_NONE);
  Expect(1, 3, 0);
  EXPECT_EQ(Title(), "Pai Gow Poker  [...   ]");
  Code(COMM_ACTIVITY_NONE);  // the same millisecond: nothing
  Expect(1, 3, 0);
}

TEST_F(WaitIndicatorTest, ThePositionRunsToFiveThenZeroWhereTheTicksAreCounted) {
  // The old count must survive positions 3 to 5. It is cleared only when the position runs past 5
  // to 0, and from there each step adds one.
  waitIndicator.tickCount = 7;  // left over from an earlier wait
  Code(COMM_ACTIVITY_SENT);
  struct Step {
    int32_t position, ticks;
    const char* suffix;
  };
  // The send has already moved the position from 1 to 2, so the first poll gives 3.
  const Step steps[] = {{3, 7, "[...   ]"}, {4, 7, "[....  ]"}, {5, 7, "[..... ]"},
                        {0, 0, "[......]"}, {0, 1, "[......]"}, {0, 2, "[......]"}};
  for (const Step& step : steps) {
    fakeNow += kWaitStepInterval;
    Code(COMM_ACTIVITY_NONE);
    Expect(1, step.position, step.ticks);
    EXPECT_EQ(Title(), std::string("Pai Gow Poker  ") + step.suffix);
  }
}

TEST_F(WaitIndicatorTest, TheAnswerEndsTheWaitAndTheTitleIsTheGamesTitleAgain) {
  Code(COMM_ACTIVITY_SENT);
  // The five steps give 3, 4, 5, 0 and 0 again; the last one counts the first tick.
  for (int i = 0; i < 5; ++i) {
    fakeNow += kWaitStepInterval;
    Code(COMM_ACTIVITY_NONE);
  }
  Expect(1, 0, 1);
  Code(COMM_ACTIVITY_HELD);
  Expect(0, 1, 1);  // the tick count stays
  EXPECT_EQ(Title(), "Pai Gow Poker  ");

  // Idle again: polls and further holds change nothing.
  fakeNow += 1000;
  Code(COMM_ACTIVITY_NONE);
  Code(COMM_ACTIVITY_HELD);
  Expect(0, 1, 1);
  EXPECT_EQ(Title(), "Pai Gow Poker  ");

  // The next send starts again from position 1.
  Code(COMM_ACTIVITY_SENT);
  // The count is still 1, since neither the hold nor a new send clears it.
  Expect(1, 2, 1);
}

TEST_F(WaitIndicatorTest, AnAnswerBeforeTheFirstAcceptedStepLeavesThePositionWhereItWas) {
  // The send steps to 2 and the hold goes back to 1, but lastStepTime keeps the time of that send.
  // The next send, 100 ms later, is therefore refused its step and stays at 1; at 250 ms the poll
  // steps to 2.
  Code(COMM_ACTIVITY_SENT);
  Code(COMM_ACTIVITY_HELD);
  fakeNow += 100;  // within 250 ms of the last step: the new wait's first step is refused
  Code(COMM_ACTIVITY_SENT);
  Expect(1, 1, 0);
  EXPECT_EQ(Title(), "Pai Gow Poker  ");
  fakeNow += 150;
  Code(COMM_ACTIVITY_NONE);
  Expect(1, 2, 0);
  EXPECT_EQ(Title(), "Pai Gow Poker  [..    ]");
}

TEST_F(WaitIndicatorTest, OtherCodesAndAPollWhileIdleChangeNothing) {
  // Idle, even the known codes NONE and HELD must do nothing. lastStepTime staying 0 while the
  // clock moves on proves that no step was accepted. The null channel shows that the hook does not
  // use it.
  for (int code : {int{COMM_ACTIVITY_NONE}, int{COMM_ACTIVITY_HELD}, 2, -2, 99}) {
    fakeNow += 1000;
    EXPECT_EQ(OnClientActivity(nullptr, code), 0);
    Expect(0, 1, 0);
    EXPECT_EQ(waitIndicator.lastStepTime, 0u) << code;
  }
  Code(COMM_ACTIVITY_SENT);
  for (int code : {2, -2}) {
    fakeNow += 1000;
    Code(code);
    Expect(1, 2, 0);
  }
  EXPECT_EQ(Title(), "Pai Gow Poker  ");
}

TEST_F(WaitIndicatorTest, TheChannelsPollsReachTheHook) {
  // A channel of its own: an empty poll steps, the poll that finds the answer ends the wait.
  CComm channel;
  channel.Init("out.log", "in.log");
  channel.SetActivityHook(OnClientActivity);
  // Set by hand, as nothing is sent on this channel and an idle hook would ignore the poll.
  waitIndicator.waiting = 1;
  channel.HasMessage();
  Expect(1, 2, 0);
  const char text[] = "command=ANSWER";
  ASSERT_EQ(channel.ReceiveText(text, sizeof text), 1);
  // Time enough for another step, so a poll that stepped instead of ending the wait would give
  // position 3.
  fakeNow += kWaitStepInterval;
  channel.HasMessage();
  Expect(0, 1, 0);
  EXPECT_EQ(Title(), "Pai Gow Poker  ");
}

}  // namespace
