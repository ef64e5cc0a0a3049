// The frame's pacing, the main-client check and the shell duties, on a clock
// the test controls, with an in-process window standing in for the main client.
#include "shell/frame/frame.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/test_support.h"
#include "shell/account/account.h"
#include "shell/comm/comm.h"
#include "shell/comm/main_client_link.h"
#include "shell/account/player_record.h"

namespace {

DWORD fakeNow = 0;
DWORD FakeClock() { return fakeNow; }

int pings = 0;
LRESULT pingAnswer = PING_REPLY;
int clientSteps = 0;
int serverSteps = 0;

LRESULT FakeMainClientProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == RegisterWindowMessage(kSingleMessageText)) {
    if (wParam == SINGLE_PING) {
      ++pings;
      return pingAnswer;
    }
    return 1;
  }
  if (message == WM_COPYDATA) return 1;
  return DefWindowProc(window, message, wParam, lParam);
}

LRESULT GameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ShellWindowDuties(window, message, wParam, lParam, &result)) return result;
  return DefWindowProc(window, message, wParam, lParam);
}

int ClientStep(void*, CComm*, int) {
  ++clientSteps;
  return 0;
}
int ServerStep(uint8_t*, CComm*, int) {
  ++serverSteps;
  return 0;
}

FrameForm ReferenceForm() {
  return {3000, "FATAL ERROR", MB_ICONHAND | MB_SETFOREGROUND, nullptr, false, 0, true,
          MB_SETFOREGROUND};
}

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseFreshRuntimeDir();
    platform::SetClockForTest(FakeClock);
    platform::ClearRecordedBoxes();
    fakeNow = 100000;
    pings = clientSteps = serverSteps = 0;
    pingAnswer = PING_REPLY;

    game = {"Frame Test", "FrameTestGame", "FT", {64, 0, 4, nullptr}, ReferenceForm(),
            nullptr, nullptr, ClientStep, ServerStep, GameProc, {}};
    currentGame = &game;

    WNDCLASS mainClass = {0, FakeMainClientProc, nullptr, mainClientClassName()};
    RegisterClass(&mainClass);
    mainClient = CreateWindow(mainClientClassName(), "main", 0, 0, 0, 1, 1, 0, nullptr, nullptr);
    WNDCLASS gameClass = {0, GameProc, nullptr, game.className};
    RegisterClass(&gameClass);
    mainWindow = CreateWindow(game.className, game.title, 0, 0, 0, 640, 480, 0, nullptr, nullptr);

    clientComm.Init("clientout.log", "clientin.log");
    auto* link = new CMainClientLink();
    link->Reset();
    link->RegisterMessages(1);
    clientComm.AttachLink(link);
    link->SetMainClientWindow(mainClient);
    serverComm.Init("serverout.log", "serverin.log");
    auto* serverLink = new CMainClientLink();
    serverLink->Reset();
    serverLink->RegisterMessages(2);
    serverComm.AttachLink(serverLink);
    serverLink->Attach(mainClient, mainWindow);

    running = 1;
    appActive = 1;
    lastPingTime = 0;
    lastFrameTime = 0;
  }
  void TearDown() override {
    platform::SetClockForTest(nullptr);
    running = 0;
    currentGame = nullptr;
  }

  GameEntryPoints game{};
  HWND mainClient = 0;
};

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
    game.form.cutLatenessTo40 = c.cutTo40;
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

LRESULT SendCopyData(uint64_t kind, const void* data, uint32_t size) {
  COPYDATASTRUCT block = {kind, size, data};
  return SendMessage(mainWindow, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block));
}

TEST_F(FrameTest, CopyDataGoesToItsChannelAndAHeldChannelRefuses) {
  const char first[] = "command=BEGINPLAY";
  const char second[] = "command=ENDPLAY";
  EXPECT_EQ(SendCopyData(COPYDATA_CLIENT, first, sizeof first), 1);
  EXPECT_EQ(SendCopyData(COPYDATA_CLIENT, second, sizeof second), 0);
  EXPECT_EQ(SendCopyData(COPYDATA_SERVER, second, sizeof second), 1);
  clientComm.StartReading();
  EXPECT_TRUE(clientComm.IsCommand("BEGINPLAY"));
  serverComm.StartReading();
  EXPECT_TRUE(serverComm.IsCommand("ENDPLAY"));
}

TEST_F(FrameTest, PlayerRecordSetsTheBalanceAndAShortBlockIsIgnored) {
  CPlayerRecord record;
  record.SetName("Anna");
  record.SetStatus("ONLINE");
  record.SetBalance(1234.5);
  uint8_t bytes[kPlayerRecordSize];
  record.ToBytes(bytes);
  accountBalance = 3000.0;
  EXPECT_EQ(SendCopyData(COPYDATA_PLAYER_RECORD, bytes, kPlayerRecordSize - 1), 0);
  EXPECT_EQ(accountBalance, 3000.0);
  EXPECT_EQ(SendCopyData(COPYDATA_PLAYER_RECORD, bytes, kPlayerRecordSize), 1);
  EXPECT_EQ(accountBalance, 1234.5);
  EXPECT_STREQ(playerRecord.GetName(), "Anna");
}

TEST_F(FrameTest, ShellDutiesWaitForTheConnection) {
  running = 0;
  const char text[] = "command=BEGINPLAY";
  EXPECT_EQ(SendCopyData(COPYDATA_CLIENT, text, sizeof text), 0);
  EXPECT_EQ(clientComm.recvAllocated, RECV_EMPTY);
  EXPECT_EQ(SendMessage(mainWindow, SingleMessageId(), SINGLE_PING, 0), 0);
  running = 1;
  EXPECT_EQ(SendMessage(mainWindow, SingleMessageId(), SINGLE_PING, 0), PING_REPLY);
}

}  // namespace
