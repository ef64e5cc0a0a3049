// The main-client link's states and the messages it sends, with a window in
// this process standing in for the main client and counting what it gets.
#include "shell/comm/main_client_link.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform_test_support.h"
#include "shell/account/player_record.h"

namespace {

// Drives the link against a real window in this process that records texts and single messages and
// returns whatever answer the test has chosen. Sent messages reach its procedure during the link's
// own call, while posted wake-ups are counted only after the test pumps the queue. The fixture and
// the window procedure share one global record, which is renewed before each test. Most cases
// register the link, connect it, drop the announcement from the record and then check what one
// more call delivers.
struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  uint64_t dwData;
  std::string bytes;  // of a WM_COPYDATA block, exactly cbData of them
};

// What the stand-in main client got, and what it answers.
struct MainClientStandIn {
  std::vector<Received> received;
  LRESULT answer = 1;
  int wakeUps = 0;
  UINT singleId = 0;
  UINT wakeUpId = 0;
} standIn;

LRESULT StandInProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    // Copies the bytes out, because the sender's block is valid only while this message is being
    // handled.
    standIn.received.push_back(
        {message, wParam, lParam, block->dwData,
         std::string(static_cast<const char*>(block->lpData), block->cbData)});
    return standIn.answer;
  }
  if (message == standIn.singleId) {
    standIn.received.push_back({message, wParam, lParam, 0, ""});
    return standIn.answer;
  }
  // Wake-ups are counted apart from the received list, so the size checks on that list see only
  // sent messages.
  if (message == standIn.wakeUpId) {
    ++standIn.wakeUps;
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

LRESULT GameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

// Differs from the default class name, so the link finds this window and not a main client that
// happens to be running.
const char* kStandInClass = "LinkTestMainClient";

class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseFreshRuntimeDir();
    platform::ClearRecordedBoxes();
    setenv("CASINO_MAIN_CLIENT_CLASS", kStandInClass, 1);
    // Must come before the ids are stored, because this assignment sets them back to 0.
    standIn = MainClientStandIn();
    // Registering the link's own texts yields the ids the link will get, which lets the window
    // procedure recognise its messages.
    standIn.singleId = RegisterWindowMessage(kSingleMessageText);
    standIn.wakeUpId = RegisterWindowMessage(kWakeUpMessageText);
    WNDCLASS standInClass = {0, StandInProc, nullptr, kStandInClass};
    RegisterClass(&standInClass);
    WNDCLASS gameClass = {0, GameProc, nullptr, "LinkTestGame"};
    RegisterClass(&gameClass);
    own = CreateWindow("LinkTestGame", "game", 0, 0, 0, 640, 480, 0, nullptr, nullptr);
    ASSERT_NE(own, 0u);
  }
  void TearDown() override {
    if (mainClient) DestroyWindow(mainClient);
    DestroyWindow(own);
    unsetenv("CASINO_MAIN_CLIENT_CLASS");
  }

  // Kept out of SetUp so that a test can try to connect while no main client exists.
  void StartMainClient() {
    mainClient = CreateWindow(kStandInClass, "main", 0, 0, 0, 1, 1, 0, nullptr, nullptr);
    ASSERT_NE(mainClient, 0u);
  }
  // Delivers what was posted (the wake-ups) to the stand-in.
  static void Pump() {
    MSG message;
    while (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  }
  // A link registered in the role and connected to the stand-in.
  void Connected(CMainClientLink& link, int32_t role) {
    link.Reset();
    ASSERT_EQ(link.RegisterMessages(role), 1);
    ASSERT_EQ(link.Connect(own), nullptr);
    // Delivers anything still queued and then forgets the announcement, so a test's counts start
    // with its own messages.
    Pump();
    standIn.received.clear();
  }

  HWND own = 0;
  HWND mainClient = 0;
};

TEST_F(LinkTest, ConnectFindsAndAnnounces) {
  CMainClientLink link;
  link.Reset();
  EXPECT_STREQ(link.Connect(own), "Cannot find local Main Client!");
  StartMainClient();
  // Not registered: the window cannot be taken.
  EXPECT_STREQ(link.Connect(own), "Can't set main client's window handle in local client");
  EXPECT_TRUE(standIn.received.empty());

  // The two failed attempts left the state at -1, so registration still brings it to 0 and the
  // next Connect succeeds.
  ASSERT_EQ(link.RegisterMessages(1), 1);
  EXPECT_EQ(link.state, 0);
  EXPECT_EQ(link.singleMessageId, standIn.singleId);
  EXPECT_EQ(link.Connect(own), nullptr);
  EXPECT_EQ(link.state, 1);
  EXPECT_EQ(link.mainClientWindow, mainClient);
  EXPECT_EQ(link.ownWindow, own);
  ASSERT_EQ(standIn.received.size(), 1u);
  EXPECT_EQ(standIn.received[0].message, standIn.singleId);
  EXPECT_EQ(standIn.received[0].wParam, static_cast<WPARAM>(SINGLE_ANNOUNCE));
  EXPECT_EQ(standIn.received[0].lParam, static_cast<LPARAM>(own));
}

TEST_F(LinkTest, UnansweredAnnouncementFailsButKeepsTheWindow) {
  StartMainClient();
  standIn.answer = 0;
  CMainClientLink link;
  link.Reset();
  link.RegisterMessages(1);
  EXPECT_STREQ(link.Connect(own), "Can't communicate with main client");
  // The window was taken before the announcement was sent, so the link counts as connected despite
  // the error text.
  EXPECT_EQ(link.state, 1);
}

TEST_F(LinkTest, NothingIsSentBeforeTheWindowIsKnown) {
  StartMainClient();
  CMainClientLink link;
  link.Reset();
  const char text[] = "command=CLIENTINIT";
  EXPECT_EQ(link.Send(text, sizeof text), 0);  // state -1
  link.RegisterMessages(1);
  EXPECT_EQ(link.Send(text, sizeof text), 0);  // state 0
  EXPECT_EQ(link.ActivateMainClient(), 0);
  EXPECT_EQ(link.SendPlayerRecord(playerRecord), 0);
  Pump();
  EXPECT_TRUE(standIn.received.empty());
  EXPECT_EQ(standIn.wakeUps, 0);
}

TEST_F(LinkTest, TextGoesWithTheRoleAndTheOwnWindow) {
  StartMainClient();
  for (int32_t role : {1, 2}) {
    CMainClientLink link;
    Connected(link, role);
    // The first role leaves a count of 1 behind, which would spoil the check for the second.
    standIn.wakeUps = 0;
    const char text[] = "command=BEGINPLAY&BET=5";
    EXPECT_EQ(link.Send(text, sizeof text), 1);
    Pump();
    ASSERT_EQ(standIn.received.size(), 1u);
    EXPECT_EQ(standIn.received[0].message, static_cast<UINT>(WM_COPYDATA));
    EXPECT_EQ(standIn.received[0].dwData, static_cast<uint64_t>(role));
    EXPECT_EQ(standIn.received[0].wParam, static_cast<WPARAM>(own));
    // The explicit length keeps the closing NUL in the comparison: 23 characters plus the NUL make
    // 24 bytes.
    EXPECT_EQ(standIn.received[0].bytes, std::string(text, sizeof text));
    EXPECT_EQ(standIn.wakeUps, 1);

    // A refused text: 0 and no wake-up.
    standIn.answer = 0;
    EXPECT_EQ(link.Send(text, sizeof text), 0);
    Pump();
    EXPECT_EQ(standIn.wakeUps, 1);
    standIn.answer = 1;
  }
}

TEST_F(LinkTest, PlayerRecordGoesWithoutAWindow) {
  StartMainClient();
  CMainClientLink link;
  Connected(link, 2);
  CPlayerRecord record;
  record.SetName("Alice");
  record.SetStatus("ONLINE");
  record.SetBalance(2875.25);
  EXPECT_EQ(link.SendPlayerRecord(record), 1);
  Pump();
  ASSERT_EQ(standIn.received.size(), 1u);
  const Received& got = standIn.received[0];
  EXPECT_EQ(got.dwData, static_cast<uint64_t>(COPYDATA_PLAYER_RECORD));
  // Unlike a text, the record does not name the sending window.
  EXPECT_EQ(got.wParam, 0u);
  ASSERT_EQ(got.bytes.size(), kPlayerRecordSize);
  CPlayerRecord back;
  ASSERT_EQ(back.FromBytes(got.bytes.data(), got.bytes.size()), 1);
  EXPECT_STREQ(back.GetName(), "Alice");
  EXPECT_STREQ(back.GetStatus(), "ONLINE");
  // The fraction .25 has an exact binary form, so the balance can be compared without a tolerance.
  EXPECT_EQ(back.GetBalance(), 2875.25);
  EXPECT_EQ(standIn.wakeUps, 1);
}

TEST_F(LinkTest, ActivationAsksUntilAnswered) {
  StartMainClient();
  CMainClientLink link;
  Connected(link, 1);
  standIn.answer = 0;
  EXPECT_EQ(link.ActivateMainClient(), 0);
  standIn.answer = 1;
  EXPECT_EQ(link.ActivateMainClient(), 1);
  Pump();
  // The refused request is recorded as well, so two requests arrive but only the answered one is
  // followed by a wake-up.
  ASSERT_EQ(standIn.received.size(), 2u);
  for (const Received& got : standIn.received) {
    EXPECT_EQ(got.message, standIn.singleId);
    EXPECT_EQ(got.wParam, static_cast<WPARAM>(SINGLE_ACTIVATE));
    EXPECT_EQ(got.lParam, kActivateLParam);
  }
  EXPECT_EQ(standIn.wakeUps, 1);
}

TEST_F(LinkTest, SecondAttachKeepsTheFirstWindow) {
  StartMainClient();
  CMainClientLink link;
  link.Reset();
  link.RegisterMessages(2);
  EXPECT_EQ(link.Attach(mainClient, own), 1);
  EXPECT_EQ(link.state, 1);
  // Passes different handles on purpose: the checks below would show it if either one replaced the
  // first pair.
  EXPECT_EQ(link.Attach(own, 0), 0);
  EXPECT_EQ(link.mainClientWindow, mainClient);
  EXPECT_EQ(link.ownWindow, own);
}

TEST_F(LinkTest, FailedWakeUpIsPostedAgainUntilItGoesThrough) {
  StartMainClient();
  CMainClientLink link;
  Connected(link, 1);
  // The post goes to a window that is gone, then the main client is back.
  const HWND gone = CreateWindow(kStandInClass, "gone", 0, 0, 0, 1, 1, 0, nullptr, nullptr);
  DestroyWindow(gone);
  // Set directly, because SetMainClientWindow refuses a new window once the state is 1.
  link.mainClientWindow = gone;
  EXPECT_EQ(link.PostWakeUp(), 0);
  EXPECT_EQ(link.wakeUpFailed, 1);
  EXPECT_EQ(link.IsWakeUpOk(), 0);
  link.mainClientWindow = mainClient;
  link.RetryWakeUp();
  link.RetryWakeUp();  // nothing pending any more
  Pump();
  EXPECT_EQ(standIn.wakeUps, 1);
  EXPECT_EQ(link.IsWakeUpOk(), 1);
}

TEST(MainClientClassName, EnvironmentOverridesWhenNotEmpty) {
  // Clears a value that may come from the environment the tests were started in.
  unsetenv("CASINO_MAIN_CLIENT_CLASS");
  EXPECT_STREQ(mainClientClassName(), "CasinoMainClient");
  // The last argument makes setenv replace an existing value; the empty string must give the
  // default, just like no variable at all.
  setenv("CASINO_MAIN_CLIENT_CLASS", "", 1);
  EXPECT_STREQ(mainClientClassName(), "CasinoMainClient");
  setenv("CASINO_MAIN_CLIENT_CLASS", "OtherMainClient", 1);
  EXPECT_STREQ(mainClientClassName(), "OtherMainClient");
  unsetenv("CASINO_MAIN_CLIENT_CLASS");
}

}  // namespace
