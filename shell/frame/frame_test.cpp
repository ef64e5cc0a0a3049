// The frame's pacing and the main-client check, on a clock the test
// controls, with an in-process window standing in for the main client.
#include "shell/frame/frame.h"

#include <gtest/gtest.h>

#include "shell/frame/app_setup.h"
#include "shell/frame/frame_test_support.h"

namespace {

using namespace frame_test;
using FrameTest = FrameFixture;

TEST_F(FrameTest, FirstTickPingsAndRunsAFrame) {
  IdleTick();
  EXPECT_EQ(pings, 1);
  EXPECT_EQ(clientSteps, 1);
  EXPECT_EQ(serverSteps, 1);
  EXPECT_EQ(lastFrameTime, fakeNow);
}

TEST_F(FrameTest, PingsOncePerInterval) {
  IdleTick();
  fakeNow += 2999;
  IdleTick();
  EXPECT_EQ(pings, 1);
  fakeNow += 1;
  IdleTick();
  EXPECT_EQ(pings, 2);
}

TEST_F(FrameTest, PacingCarriesLatenessUpTo40Ms) {
  struct Case {
    DWORD sinceLastFrame;
    bool cutTo40;
    bool frameRuns;
    DWORD nextLastFrameBeforeNow;  // now - lastFrameTime after the tick
  };
  const Case cases[] = {
      {10, false, false, 10},  // too early: nothing changes
      {20, false, true, 0},
      {30, false, true, 10},   // 10 ms late: next deadline 10 ms after now
      {60, false, true, 40},   // 40 ms late: all of it carried
      {70, false, true, 0},    // 50 ms late: dropped, a fresh period
      {70, true, true, 40},    // 50 ms late: cut to 40, the next tick runs a frame at once
  };
  for (const Case& c : cases) {
    game.frame.lateFrames = c.cutTo40 ? LateFrames::kCutTo40 : LateFrames::kDropped;
    IdleTick();  // settle the ping
    clientSteps = 0;
    lastFrameTime = fakeNow - c.sinceLastFrame;
    IdleTick();
    EXPECT_EQ(clientSteps, c.frameRuns ? 1 : 0) << c.sinceLastFrame;
    EXPECT_EQ(fakeNow - lastFrameTime, c.nextLastFrameBeforeNow) << c.sinceLastFrame;
  }
}

TEST_F(FrameTest, PacingSurvivesClockWrap) {
  fakeNow = 5;  // the millisecond counter wrapped since the last frame
  lastPingTime = fakeNow;
  lastFrameTime = 0xFFFFFFFFu - 14;  // 20 ms before now
  IdleTick();
  EXPECT_EQ(clientSteps, 1);
  EXPECT_EQ(lastFrameTime, fakeNow);
}

TEST_F(FrameTest, WrongPingAnswerEndsTheGameAfterTheBox) {
  for (LRESULT answer : {LRESULT{0}, LRESULT{1}, LRESULT{-2}}) {
    running = 1;
    lastPingTime = 0;
    platform::ClearRecordedBoxes();
    pingAnswer = answer;
    clientSteps = 0;
    IdleTick();
    EXPECT_EQ(running, 0) << answer;
    ASSERT_EQ(platform::RecordedBoxes().size(), 1u);
    EXPECT_EQ(platform::RecordedBoxes()[0].text, "Connection with mainclient is lost");
    EXPECT_EQ(platform::RecordedBoxes()[0].title, "FATAL ERROR");
    EXPECT_EQ(clientSteps, 0) << "no protocol step once the connection is lost";
  }
}

TEST_F(FrameTest, InactiveApplicationNeitherPingsNorRunsFrames) {
  appActive = 0;
  PostMessage(mainWindow, WM_USER, 0, 0);
  PostQuitMessage(7);
  EXPECT_EQ(MainLoop(), 7);
  EXPECT_EQ(pings, 0);
  EXPECT_EQ(clientSteps, 0);
}

TEST_F(FrameTest, LostMainClientEndsTheLoopAtOnce) {
  pingAnswer = 0;
  EXPECT_EQ(MainLoop(), 0);
  EXPECT_EQ(running, 0);
}

int loopStarts = 0;
int frameSteps = 0;
int serverResult = 0;

TEST_F(FrameTest, AMachinesOwnPiecesRunAtTheLoopStartAndInEveryFrame) {
  game.frame.loopStart = [] { ++loopStarts; };
  game.frame.everyFrame = [] { ++frameSteps; };
  game.frame.serverFailureText = "SERVER FATAL ERROR";
  game.frame.serverFailureTitle = "INFO";
  game.serverProtocol = [](uint8_t*, CComm*, int) { return serverResult; };
  loopStarts = frameSteps = 0;
  appActive = 0;
  PostQuitMessage(0);
  MainLoop();
  EXPECT_EQ(loopStarts, 1);

  // The frame's own steps run while the game is still running and after it
  // stopped; the server's failure shows its box in every frame it reports.
  appActive = 1;
  serverResult = 0;
  IdleTick();
  EXPECT_EQ(frameSteps, 1);
  EXPECT_TRUE(platform::RecordedBoxes().empty());
  for (int frame = 0; frame < 2; ++frame) {
    serverResult = -2;
    fakeNow += 20;
    IdleTick();
  }
  EXPECT_EQ(frameSteps, 3);
  ASSERT_EQ(platform::RecordedBoxes().size(), 2u);
  EXPECT_EQ(platform::RecordedBoxes()[1].text, "SERVER FATAL ERROR");
  EXPECT_EQ(platform::RecordedBoxes()[1].title, "INFO");
  serverResult = -1;  // any other result shows nothing
  fakeNow += 20;
  IdleTick();
  running = 0;  // stopped: no protocol steps, the frame's own steps still
  fakeNow += 20;
  IdleTick();
  EXPECT_EQ(frameSteps, 5);
  EXPECT_EQ(platform::RecordedBoxes().size(), 2u);
}

int installs = 0;
int voice = 1;

TEST_F(FrameTest, TheDescriptorsShellPiecesAreFilledInBeforeTheStart) {
  FontTable font = {};
  font[0] = 13;
  font[2] = 7;
  const GameDescriptor described = {
      .title = "Described",
      .installButtons = [] { installs += 1; },
      .installKits = [] { installs += 10; },
      .statusFont = font,
      .statusLine = {.x = 9, .y = 450},
      .voice = {[] { return voice; }, [](int on) { voice = on; }},
      .help = {.page = "help/dx.htm", .helpFile = "DX.HLP"},
  };
  installs = 0;
  ApplyGameDescriptor(described);
  EXPECT_EQ(currentGame, &described);
  EXPECT_EQ(installs, 11);
  EXPECT_EQ(statusForm.x, 9);
  EXPECT_EQ(statusForm.y, 450);
  // The shell keeps its own copy, into which the set-up writes the key colour.
  EXPECT_EQ(statusForm.font, statusFontTable);
  EXPECT_EQ(statusFontTable[0], 13);
  EXPECT_EQ(statusFontTable[2], 7);
  ASSERT_NE(voiceOption.get, nullptr);
  voiceOption.set(0);
  EXPECT_EQ(voice, 0);
  EXPECT_STREQ(helpForm.page, "help/dx.htm");
  EXPECT_STREQ(helpForm.helpFile, "DX.HLP");

  // A game without a status line or voice samples leaves none behind.
  ApplyGameDescriptor(game);
  EXPECT_EQ(statusForm.font, nullptr);
  EXPECT_EQ(voiceOption.get, nullptr);
  voiceOption = VoiceOption{};
  helpForm = HelpForm{};
  statusForm = StatusLineForm{};
}

}  // namespace
