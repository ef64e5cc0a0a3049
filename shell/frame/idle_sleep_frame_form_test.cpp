// The frame in its idle-sleep form on a clock the test controls: the 5000 ms
// check, late frames carried up to 40 ms, the tick flag, the inactive loop,
// and the waiting indicator that the idle-sleep form hangs on the
// client channel.
#include "shell/frame/idle_sleep_frame_form.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/audio/midi_player.h"
#include "shell/frame/frame_test_support.h"
#include "shell/frame/window_title.h"

namespace {

using namespace frame_test;

class IdleSleepFrameTest : public FrameFixture {
 protected:
  void SetUp() override {
    game.frame = IdleSleepFrame("FATAL ERROR", nullptr);
    FrameFixture::SetUp();
    CMMTimer::ClearTick();
    waitIndicator = WaitIndicator{};
  }
  void TearDown() override {
    CMMTimer::ClearTick();
    clientComm.ResetHooks();
    serverComm.ResetHooks();
    SetTitleSuffix(ProgramFrame().mainWindow, "");
    FrameFixture::TearDown();
  }
};

TEST_F(IdleSleepFrameTest, TheFirstTickPingsAtOnceAndTheNextCheckComes5000MsLater) {
  IdleTick(ProgramFrame());
  EXPECT_EQ(pings, 1);
  EXPECT_EQ(clientSteps, 1);
  fakeNow += 3000;  // the reference form would check here
  IdleTick(ProgramFrame());
  fakeNow += 1999;
  IdleTick(ProgramFrame());
  EXPECT_EQ(pings, 1);
  fakeNow += 1;
  IdleTick(ProgramFrame());
  EXPECT_EQ(pings, 2);
}

TEST_F(IdleSleepFrameTest, LateFramesCarryTheirLatenessUpTo40Ms) {
  struct Case {
    DWORD sinceLastFrame;  // now - lastFrameTime before the tick
    bool frameRuns;
    DWORD behindNow;  // now - lastFrameTime after it: the lateness carried
  };
  const Case cases[] = {
      {19, false, 19},  // not due: nothing changes
      {20, true, 0},    // on time
      {50, true, 30},   // 30 ms late: the deadline moves 30 ms
      {60, true, 40},
      {90, true, 40},   // 70 ms late: 40 of it, so the next tick runs a frame at once
      {320, true, 40},  // 300 ms late: 40 ms
  };
  IdleTick(ProgramFrame());  // the first check
  for (const Case& c : cases) {
    clientSteps = 0;
    EXPECT_EQ(TickAfter(c.sinceLastFrame), c.behindNow) << c.sinceLastFrame;
    EXPECT_EQ(clientSteps, c.frameRuns ? 1 : 0) << c.sinceLastFrame;
  }
  // The reference form drops the same 300 ms instead.
  game.frame.lateFrames = LateFrames::kDropped;
  EXPECT_EQ(TickAfter(320), 0u);
}

TEST_F(IdleSleepFrameTest, TheTickFlagRunsAFrameEarlyAndSetsTheDeadlineFourMsAhead) {
  IdleTick(ProgramFrame());
  clientSteps = 0;
  CMMTimer::SetTick();
  ProgramFrame().lastFrameTime = fakeNow - 5;
  IdleTick(ProgramFrame());
  EXPECT_EQ(clientSteps, 1);
  EXPECT_EQ(ProgramFrame().lastFrameTime, fakeNow + 4);
  EXPECT_EQ(CMMTimer::GetTick(), 0);

  // The flag is cleared by every tick, also one without a frame.
  game.frame.readTickFlag = false;
  CMMTimer::SetTick();
  ProgramFrame().lastFrameTime = fakeNow - 5;
  IdleTick(ProgramFrame());
  EXPECT_EQ(clientSteps, 1);
  EXPECT_EQ(CMMTimer::GetTick(), 0);
}

TEST_F(IdleSleepFrameTest, NothingRunsWhileTheApplicationIsInactive) {
  ProgramFrame().appActive = 0;
  PostMessage(ProgramFrame().mainWindow, WM_USER, 0, 0);
  PostQuitMessage(3);
  EXPECT_EQ(MainLoop(ProgramFrame()), 3);
  EXPECT_EQ(pings, 0);
  EXPECT_EQ(clientSteps, 0);
  EXPECT_EQ(serverSteps, 0);
}

TEST_F(IdleSleepFrameTest, ALostMainClientShowsTheGamesBoxAndEndsTheLoop) {
  for (const char* title : {"FATAL ERROR", "ERROR"}) {
    game.frame = IdleSleepFrame(title, nullptr);
    platform::ClearRecordedBoxes();
    ProgramFrame().running = 1;
    ProgramFrame().lastPingTime = 0;
    pingAnswer = 0;
    EXPECT_EQ(MainLoop(ProgramFrame()), 0) << title;
    EXPECT_EQ(ProgramFrame().running, 0);
    ASSERT_EQ(platform::RecordedBoxes().size(), 1u);
    EXPECT_EQ(platform::RecordedBoxes()[0].text, "Connection with mainclient is lost");
    EXPECT_EQ(platform::RecordedBoxes()[0].title, title);
  }
}

TEST_F(IdleSleepFrameTest, TheIdleSleepStartHangsTheWaitingIndicatorOnTheClientChannel) {
  SetWindowTitle(ProgramFrame().mainWindow, "%s", "Frame Test");
  uint8_t record[64] = {};
  ProgramFrame().serverState = record;
  StartServerSide(ProgramFrame(), mainClient);
  ProgramFrame().serverState = nullptr;
  EXPECT_EQ(clientComm.activity, OnClientActivity);

  ASSERT_TRUE(clientComm.CanSend());
  clientComm.BeginMessage();
  clientComm.AddCommand("PING");
  ASSERT_EQ(clientComm.Send(), 1);
  EXPECT_EQ(waitIndicator.waiting, 1);
  fakeNow += kWaitStepInterval;
  clientComm.HasMessage();  // nothing yet: the wait shows
  char text[600];
  GetWindowText(ProgramFrame().mainWindow, text, sizeof text);
  EXPECT_STREQ(text, "Frame Test  [...   ]");

  // The answer arrives and the next poll holds it: the title is the game's again.
  const char answer[] = "command=PINGANSWER&answer=ok";
  ASSERT_EQ(clientComm.ReceiveText(answer, sizeof answer), 1);
  clientComm.HasMessage();
  EXPECT_EQ(waitIndicator.waiting, 0);
  GetWindowText(ProgramFrame().mainWindow, text, sizeof text);
  EXPECT_STREQ(text, "Frame Test  ");
}

TEST_F(IdleSleepFrameTest, TheReferenceStartLeavesTheClientChannelsActivityAlone) {
  game.frame = FrameForm{};
  uint8_t record[64] = {};
  ProgramFrame().serverState = record;
  StartServerSide(ProgramFrame(), mainClient);
  ProgramFrame().serverState = nullptr;
  EXPECT_EQ(clientComm.activity, DefaultCommActivityHook);
}

}  // namespace
