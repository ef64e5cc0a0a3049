// The frame's pacing and the main-client check, on a clock the test
// controls, with an in-process window standing in for the main client.
#include "shell/frame/frame.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "shell/frame/app_setup.h"
#include "shell/frame/frame_test_support.h"
#include "shell/frame/frame_view.h"

namespace {

using namespace frame_test;
using FrameTest = FrameFixture;

TEST_F(FrameTest, FirstTickPingsAndRunsAFrame) {
  IdleTick(ProgramFrame());
  EXPECT_EQ(pings, 1);
  EXPECT_EQ(clientSteps, 1);
  EXPECT_EQ(serverSteps, 1);
  EXPECT_EQ(ProgramFrame().lastFrameTime, fakeNow);
}

TEST_F(FrameTest, PingsOncePerInterval) {
  IdleTick(ProgramFrame());
  fakeNow += 2999;
  IdleTick(ProgramFrame());
  EXPECT_EQ(pings, 1);
  fakeNow += 1;
  IdleTick(ProgramFrame());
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
      {10, false, false, 10},                         // too early: nothing changes
      {20, false, true, 0},   {30, false, true, 10},  // 10 ms late: next deadline 10 ms after now
      {60, false, true, 40},                          // 40 ms late: all of it carried
      {70, false, true, 0},                           // 50 ms late: dropped, a fresh period
      {70, true, true, 40},  // 50 ms late: cut to 40, the next tick runs a frame at once
  };
  for (const Case& c : cases) {
    game.frame.lateFrames = c.cutTo40 ? LateFrames::kCutTo40 : LateFrames::kDropped;
    IdleTick(ProgramFrame());  // settle the ping
    clientSteps = 0;
    ProgramFrame().lastFrameTime = fakeNow - c.sinceLastFrame;
    IdleTick(ProgramFrame());
    EXPECT_EQ(clientSteps, c.frameRuns ? 1 : 0) << c.sinceLastFrame;
    EXPECT_EQ(fakeNow - ProgramFrame().lastFrameTime, c.nextLastFrameBeforeNow) << c.sinceLastFrame;
  }
}

TEST_F(FrameTest, PacingSurvivesClockWrap) {
  fakeNow = 5;  // the millisecond counter wrapped since the last frame
  ProgramFrame().lastPingTime = fakeNow;
  ProgramFrame().lastFrameTime = 0xFFFFFFFFu - 14;  // 20 ms before now
  IdleTick(ProgramFrame());
  EXPECT_EQ(clientSteps, 1);
  EXPECT_EQ(ProgramFrame().lastFrameTime, fakeNow);
}

TEST_F(FrameTest, WrongPingAnswerEndsTheGameAfterTheBox) {
  for (LRESULT answer : {LRESULT{0}, LRESULT{1}, LRESULT{-2}}) {
    ProgramFrame().running = 1;
    ProgramFrame().lastPingTime = 0;
    platform::ClearRecordedBoxes();
    pingAnswer = answer;
    clientSteps = 0;
    IdleTick(ProgramFrame());
    EXPECT_EQ(ProgramFrame().running, 0) << answer;
    ASSERT_EQ(platform::RecordedBoxes().size(), 1u);
    EXPECT_EQ(platform::RecordedBoxes()[0].text, "Connection with mainclient is lost");
    EXPECT_EQ(platform::RecordedBoxes()[0].title, "FATAL ERROR");
    EXPECT_EQ(clientSteps, 0) << "no protocol step once the connection is lost";
  }
}

TEST_F(FrameTest, InactiveApplicationNeitherPingsNorRunsFrames) {
  ProgramFrame().appActive = 0;
  PostMessage(ProgramFrame().mainWindow, WM_USER, 0, 0);
  PostQuitMessage(7);
  EXPECT_EQ(MainLoop(ProgramFrame()), 7);
  EXPECT_EQ(pings, 0);
  EXPECT_EQ(clientSteps, 0);
}

TEST_F(FrameTest, LostMainClientEndsTheLoopAtOnce) {
  pingAnswer = 0;
  EXPECT_EQ(MainLoop(ProgramFrame()), 0);
  EXPECT_EQ(ProgramFrame().running, 0);
}

// A fatal text stored during the run is shown at the loop's end, without an
// owner, titled with the game's title, in the box its form gives.
TEST_F(FrameTest, TheLoopsEndShowsAStoredFatalTextInTheFormsBox) {
  for (const UINT flags : {UINT{MB_ICONHAND | MB_SETFOREGROUND}, UINT{MB_ICONHAND}}) {
    platform::ClearRecordedBoxes();
    game.frame.fatalBoxFlags = flags;
    std::snprintf(ProgramFrame().fatalText, sizeof ProgramFrame().fatalText, "Error:\nno music");
    ProgramFrame().appActive = 0;
    PostQuitMessage(0);
    MainLoop(ProgramFrame());
    ASSERT_EQ(platform::RecordedBoxes().size(), 1u);
    EXPECT_EQ(platform::RecordedBoxes()[0].title, "Frame Test");
    EXPECT_EQ(platform::RecordedBoxes()[0].text, "Error:\nno music");
    EXPECT_EQ(platform::RecordedBoxes()[0].flags, flags);
  }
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
  ProgramFrame().appActive = 0;
  PostQuitMessage(0);
  MainLoop(ProgramFrame());
  EXPECT_EQ(loopStarts, 1);

  // The frame's own steps run while the game is still running and after it
  // stopped; the server's failure shows its box in every frame it reports.
  ProgramFrame().appActive = 1;
  serverResult = 0;
  IdleTick(ProgramFrame());
  EXPECT_EQ(frameSteps, 1);
  EXPECT_TRUE(platform::RecordedBoxes().empty());
  for (int frame = 0; frame < 2; ++frame) {
    serverResult = -2;
    fakeNow += 20;
    IdleTick(ProgramFrame());
  }
  EXPECT_EQ(frameSteps, 3);
  ASSERT_EQ(platform::RecordedBoxes().size(), 2u);
  EXPECT_EQ(platform::RecordedBoxes()[1].text, "SERVER FATAL ERROR");
  EXPECT_EQ(platform::RecordedBoxes()[1].title, "INFO");
  serverResult = -1;  // any other result shows nothing
  fakeNow += 20;
  IdleTick(ProgramFrame());
  ProgramFrame().running = 0;  // stopped: no protocol steps, the frame's own steps still
  fakeNow += 20;
  IdleTick(ProgramFrame());
  EXPECT_EQ(frameSteps, 5);
  EXPECT_EQ(platform::RecordedBoxes().size(), 2u);
}

int installs = 0;
int voice = 1;

// The frame state is the one the program hands over: WinMain works on it and
// binds it as the program's frame only while it runs.
TEST_F(FrameTest, WinMainWorksOnTheFrameItIsGivenAndBindsItWhileItRuns) {
  FrameState& before = ProgramFrame();
  FrameState given;
  static FrameState* seenInSetUp = nullptr;
  seenInSetUp = nullptr;
  game.installButtons = [] { seenInSetUp = &ProgramFrame(); };
  // The fixture's window of the game's class makes this start a second
  // instance, which the set-up refuses.
  EXPECT_EQ(WinMain(given, game, nullptr, "", SW_SHOWNORMAL), 0);
  EXPECT_EQ(seenInSetUp, &given);
  EXPECT_EQ(given.game, &game);
  EXPECT_EQ(given.mainWindow, 0u) << "a refused start makes no window";
  EXPECT_EQ(&ProgramFrame(), &before);
  EXPECT_EQ(ProgramFrame().game, &game) << "the fixture's frame is untouched";
}

TEST(ProgramFrameTest, ABindingLastsForItsScopeAndTheViewReadsTheBoundFrame) {
  FrameState& own = ProgramFrame();
  FrameState outer;
  outer.running = 1;
  outer.mainWindow = 77;
  outer.windowDC = reinterpret_cast<HDC>(&outer);
  {
    const ProgramFrameBinding bound(outer);
    EXPECT_EQ(&ProgramFrame(), &outer);
    EXPECT_TRUE(IsRunning());
    EXPECT_EQ(MainWindow(), 77u);
    EXPECT_EQ(WindowDC(), outer.windowDC);
    {
      FrameState inner;
      const ProgramFrameBinding nested(inner);
      EXPECT_FALSE(IsRunning());
      EXPECT_EQ(MainWindow(), 0u);
    }
    EXPECT_EQ(&ProgramFrame(), &outer);
  }
  EXPECT_EQ(&ProgramFrame(), &own);
}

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
  ApplyGameDescriptor(ProgramFrame(), described);
  EXPECT_EQ(ProgramFrame().game, &described);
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
  ApplyGameDescriptor(ProgramFrame(), game);
  EXPECT_EQ(statusForm.font, nullptr);
  EXPECT_EQ(voiceOption.get, nullptr);
  voiceOption = VoiceOption{};
  helpForm = HelpForm{};
  statusForm = StatusLineForm{};
}

}  // namespace
