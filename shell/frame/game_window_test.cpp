// The shell duties of every game's window procedure and the default game
// window procedure a game's own procedure falls back to.
#include "shell/frame/game_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/mci_test_support.h"
#include "platform/platform.h"
#include "platform/shell_execute.h"
#include "shell/account/account.h"
#include "shell/account/player_record.h"
#include "shell/audio/midi_player.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/frame_test_support.h"
#include "shell/frame/online_help.h"
#include "shell/frame/options.h"
#include "shell/ui/button_table.h"

namespace {

using namespace frame_test;
using GameWindowTest = FrameFixture;

// SendMessage returns only after the window procedure has answered, so the block on this stack and
// the caller's data stay valid while they are read. The return value is that procedure's answer.
LRESULT SendCopyData(uint64_t kind, const void* data, uint32_t size) {
  COPYDATASTRUCT block = {kind, size, data};
  return SendMessage(ProgramFrame().mainWindow, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block));
}

TEST_F(GameWindowTest, CopyDataGoesToItsChannelAndAHeldChannelRefuses) {
  const char first[] = "command=BEGINPLAY";
  const char second[] = "command=ENDPLAY";
  // The size counts the terminating zero of the text. This message stays unread in the client
  // channel, so the next one for the same channel is answered 0, while the server channel still
  // takes it.
  EXPECT_EQ(SendCopyData(COPYDATA_CLIENT, first, sizeof first), 1);
  EXPECT_EQ(SendCopyData(COPYDATA_CLIENT, second, sizeof second), 0);
  EXPECT_EQ(SendCopyData(COPYDATA_SERVER, second, sizeof second), 1);
  // Reading starts only now. Finding BEGINPLAY shows that the refused ENDPLAY did not overwrite
  // the message already held.
  clientComm.StartReading();
  EXPECT_TRUE(clientComm.IsCommand("BEGINPLAY"));
  serverComm.StartReading();
  EXPECT_TRUE(serverComm.IsCommand("ENDPLAY"));
}

TEST_F(GameWindowTest, PlayerRecordSetsTheBalanceAndAShortBlockIsIgnored) {
  CPlayerRecord record;
  record.SetName("Anna");
  record.SetStatus("ONLINE");
  record.SetBalance(1234.5);
  uint8_t bytes[kPlayerRecordSize];
  record.ToBytes(bytes);
  // A balance unlike the record's 1234.5, so a short block that was applied after all would show.
  accountBalance = 3000.0;
  EXPECT_EQ(SendCopyData(COPYDATA_PLAYER_RECORD, bytes, kPlayerRecordSize - 1), 0);
  EXPECT_EQ(accountBalance, 3000.0);
  EXPECT_EQ(SendCopyData(COPYDATA_PLAYER_RECORD, bytes, kPlayerRecordSize), 1);
  EXPECT_EQ(accountBalance, 1234.5);
  EXPECT_STREQ(playerRecord.GetName(), "Anna");
}

struct MouseCall {
  int x, y, message, keys;
};
// The two lambdas below capture nothing, so what they record and what they answer is kept at
// namespace scope.
std::vector<MouseCall> mouseCalls;
int blocked = 0;

TEST_F(GameWindowTest, AButtonTablesWindowHandsTheMouseOnUnlessAReplayBlocksIt) {
  buttonForm = ButtonTableForm{};
  buttonForm.inputHandler = [](int x, int y, int message, int keys, int) {
    mouseCalls.push_back({x, y, message, keys});
  };
  buttonForm.inputBlocked = [] { return blocked; };
  mouseCalls.clear();
  LRESULT result = -1;
  // A mouse lParam holds y in the high word and x in the low word. Here -3 becomes 0xFFFD and 250
  // is 0x00FA, which gives 0xFFFD00FA; the high word must be read back as signed, or y would come
  // out as 65533.
  const LPARAM point = (static_cast<LPARAM>(static_cast<uint16_t>(-3)) << 16) | 250;
  EXPECT_EQ(HandleButtonTableWindow(WM_LBUTTONDOWN, MK_LBUTTON, point, &result), 1);
  EXPECT_EQ(result, 0);
  // A blocked message still counts as handled and returns 1, but it never reaches the input
  // handler. That is why one call is expected after two messages.
  blocked = 1;
  EXPECT_EQ(HandleButtonTableWindow(WM_LBUTTONUP, 0, point, &result), 1);
  blocked = 0;
  ASSERT_EQ(mouseCalls.size(), 1u);
  EXPECT_EQ(mouseCalls[0].x, 250);
  EXPECT_EQ(mouseCalls[0].y, -3);
  EXPECT_EQ(mouseCalls[0].message, WM_LBUTTONDOWN);
  EXPECT_EQ(mouseCalls[0].keys, MK_LBUTTON);

  MINMAXINFO info = {};
  EXPECT_EQ(HandleButtonTableWindow(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info), &result),
            1);
  EXPECT_EQ(info.ptMinTrackSize.x, 650);
  EXPECT_EQ(info.ptMinTrackSize.y, 510);
  // The cursor message is answered 1 through result, unlike the mouse messages, which are answered
  // 0. WM_CHAR is not one of the shared messages, so the return value 0 leaves it to the game.
  EXPECT_EQ(HandleButtonTableWindow(WM_SETCURSOR, 0, 0, &result), 1);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(HandleButtonTableWindow(WM_CHAR, 'a', 0, &result), 0);
  // The form is shared by the whole program, so these handlers are taken out before another test
  // runs.
  buttonForm = ButtonTableForm{};
}

// The bytes of a record as the main client would send it.
std::string RecordBytes(const char* name, double balance) {
  CPlayerRecord record;
  record.SetName(name);
  record.SetStatus("ONLINE");
  record.SetBalance(balance);
  uint8_t bytes[kPlayerRecordSize];
  record.ToBytes(bytes);
  // The length is given explicitly because the record may contain zero bytes, at which a plain C
  // string would end.
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

TEST_F(GameWindowTest, APlayerRecordWithoutAWholeCentBalanceIsRefusedAndChangesNothing) {
  // A known name and balance, so that a refused record which changed just one of the two would be
  // noticed.
  playerRecord.SetName("Anna");
  accountBalance = 3000.0;
  // The refused values are negatives down to a single cent, not-a-number, infinity, 2.005, which
  // lies between two cents (200.5), and 1e62, which is finite and positive but refused too.
  for (const double balance : {-1.0, -0.01, std::nan(""), HUGE_VAL, 2.005, 1e62}) {
    const std::string bytes = RecordBytes("Mallory", balance);
    EXPECT_EQ(SendCopyData(COPYDATA_PLAYER_RECORD, bytes.data(), kPlayerRecordSize), 0) << balance;
    EXPECT_EQ(accountBalance, 3000.0) << balance;
    EXPECT_STREQ(playerRecord.GetName(), "Anna") << balance;
  }
  // Zero is the lowest balance accepted: the same sender's record now replaces both the name and
  // the balance.
  const std::string broke = RecordBytes("Mallory", 0);
  EXPECT_EQ(SendCopyData(COPYDATA_PLAYER_RECORD, broke.data(), kPlayerRecordSize), 1);
  EXPECT_EQ(accountBalance, 0.0);
  EXPECT_STREQ(playerRecord.GetName(), "Mallory");
}

TEST_F(GameWindowTest, TheRecordSentBackCarriesTheBalanceOnItsCent) {
  // The sum is 0.30000000000000004 as a double. The exact comparison with 0.3 below passes only if
  // the balance is rounded to its cent before it goes into the record.
  accountBalance = 0.1 + 0.2;  // summed in doubles: just above 0.30
  SendMessage(ProgramFrame().mainWindow, SingleMessageId(), SINGLE_SEND_PLAYER_RECORD, 0);
  ASSERT_EQ(lastCopyKind, static_cast<uint64_t>(COPYDATA_PLAYER_RECORD));
  CPlayerRecord sent;
  ASSERT_EQ(sent.FromBytes(lastCopyBytes.data(), lastCopyBytes.size()), 1);
  EXPECT_EQ(sent.GetBalance(), 0.3);
}

// Outside a dispatch no process is the sender, so not the main client; read
// as a block, lParam 1 would be an address the caller chose.
TEST_F(GameWindowTest, CopyDataFromAnotherSenderIsRefusedBeforeItsBlockIsRead) {
  // The call is made in a child process, so a fault from reading address 1 would end the child and
  // not the test run. The result starts at 7, which shows that the 0 was really written.
  const int child = platform::ForkChild([] {
    LRESULT result = 7;
    const int handled = ShellWindowDuties(ProgramFrame().mainWindow, WM_COPYDATA, 0, 1, &result);
    return handled == 1 && result == 0 ? 0 : 1;
  });
  EXPECT_EQ(platform::WaitChild(child, 10000), 0);
}

TEST_F(GameWindowTest, ACopyDataPostedByAnotherProcessIsDroppedUnread) {
  accountBalance = 3000.0;
  const HWND game = ProgramFrame().mainWindow;
  const int child = platform::ForkChild([game] {
    // This runs in the child, so the parent process is the test itself, whose bus receives the
    // posts. The exit codes 3, 4 and 5 tell which step failed.
    const int fd = platform::ConnectToBusOf(getppid());
    if (fd < 0) return 3;
    platform::bus::Frame post;
    post.kind = platform::bus::FrameKind::Post;
    post.window = game;
    post.message = WM_COPYDATA;
    post.lParam = 1;
    if (!platform::WriteBusFrame(fd, post)) return 4;
    // The second post is a marker. It follows on the same connection, so once it is dispatched the
    // WM_COPYDATA before it has been dealt with.
    post.message = WM_USER + 6;
    post.lParam = 0;
    return platform::WriteBusFrame(fd, post) ? 0 : 5;
  });
  // The marker is the only message dispatched, so the WM_COPYDATA was dropped before any window
  // procedure could see it. The unchanged balance and the two empty channels confirm it.
  EXPECT_EQ(platform::DispatchPostsUntil(WM_USER + 6, 10000), std::vector<UINT>{WM_USER + 6});
  EXPECT_EQ(platform::WaitChild(child, 10000), 0);
  EXPECT_EQ(accountBalance, 3000.0);
  EXPECT_EQ(clientComm.recvAllocated, RECV_EMPTY);
  EXPECT_EQ(serverComm.recvAllocated, RECV_EMPTY);
}

TEST_F(GameWindowTest, ShellDutiesWaitForTheConnection) {
  // While running is 0, both the channel message and the ping are answered 0, and the channel
  // keeps nothing. Setting it back to 1 is enough for the ping to be answered.
  ProgramFrame().running = 0;
  const char text[] = "command=BEGINPLAY";
  EXPECT_EQ(SendCopyData(COPYDATA_CLIENT, text, sizeof text), 0);
  EXPECT_EQ(clientComm.recvAllocated, RECV_EMPTY);
  EXPECT_EQ(SendMessage(ProgramFrame().mainWindow, SingleMessageId(), SINGLE_PING, 0), 0);
  ProgramFrame().running = 1;
  EXPECT_EQ(SendMessage(ProgramFrame().mainWindow, SingleMessageId(), SINGLE_PING, 0), PING_REPLY);
}

// A game's own procedure as the contract has it: its keys and its close,
// everything else to the default.
int keysSeen = 0;
// Both counters are zeroed in SetUp, since they outlive a single test.
int closesSeen = 0;
LRESULT KeysOnlyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN: ++keysSeen; return 0;
    case WM_CLOSE: ++closesSeen; return 0;  // the game decides; the window stays
    default: return DefaultGameWndProc(window, message, wParam, lParam);
  }
}

// The default procedure's own duties on a window of a game with music and a
// help file, with the music option on.
class DefaultWindowTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    record = folder.Path("record.txt");
    // What the shell opens is written to this file, which Record() reads back.
    platform::SetEnv("CASINO_RECORD", record.c_str());
    platform::SetEnv("CASINO_HELP_SITE", "");
    platform::SetEnv("CASINO_NO_BROWSER", "");
    platform::ResetMciDevices();
    // The options are shared by the whole program, so the copy taken here is put back in TearDown.
    savedCfg = casinoCfg;
    casinoCfg.midiMusic = 1;
    music = folder.Path("tune.mid");
    // The file must exist before a test creates its window, because the music is opened while
    // WM_CREATE is handled.
    ASSERT_TRUE(platform::test::WriteBytes(music, platform::test::OneNoteFile(3000)));
    game.frame.musicFile = music.c_str();
    game.help = {.page = "help/ft.htm", .helpFile = "..\\..\\FrameTest.hlp"};
    helpForm = game.help;
    keysSeen = closesSeen = 0;
    WNDCLASS windowClass = {0, KeysOnlyProc, nullptr, "KeysOnlyGame"};
    RegisterClass(&windowClass);
  }
  void TearDown() override {
    // The player lets go of its device before the devices are reset, and the base fixture is taken
    // down last, after the shared options and help form are restored.
    midiPlayer.Close();
    platform::ResetMciDevices();
    casinoCfg = savedCfg;
    helpForm = HelpForm{};
    platform::SetEnv("CASINO_RECORD", "");
    FrameFixture::TearDown();
  }
  // WM_CREATE is handled before CreateWindow returns, so with the option on the music is already
  // open when a test gets the handle.
  HWND Create() {
    return CreateWindow("KeysOnlyGame", "Keys Only", 0, 0, 0, 640, 480, 0, nullptr, nullptr);
  }
  std::string Record() const {
    std::string text;
    platform::ReadWholeFile(record, &text);
    return text;
  }
  // Removes messages up to and including the first WM_QUIT and discards those before it. Taking
  // the quit message out matters where a test destroys a window twice, as the second round must
  // find its own.
  static bool QuitPosted() {
    MSG message;
    while (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return true;
    }
    return false;
  }

  platform::ScopedWorkingFolder folder;
  std::string record;
  // The frame's musicFile points into this string's buffer, so it must not change while a window
  // may still use it.
  std::string music;
  CasinoCfg savedCfg;
};

TEST_F(DefaultWindowTest, TheShellDutiesReachTheChannelsThroughAGamesOwnProcedure) {
  const HWND window = Create();
  ASSERT_NE(window, 0u);
  const char text[] = "command=BEGINPLAY";
  COPYDATASTRUCT block = {COPYDATA_CLIENT, sizeof text, text};
  EXPECT_EQ(SendMessage(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block)), 1);
  EXPECT_EQ(SendMessage(window, SingleMessageId(), SINGLE_PING, 0), PING_REPLY);
  clientComm.StartReading();
  EXPECT_TRUE(clientComm.IsCommand("BEGINPLAY"));
  // The key and the close stop in the game's own procedure. The close is not passed on to the
  // default, so the window still exists afterwards.
  SendMessage(window, WM_KEYDOWN, 'O', 0);
  SendMessage(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(keysSeen, 1);
  EXPECT_EQ(closesSeen, 1);
  EXPECT_TRUE(IsWindow(window)) << "the close is the game's to decide";
}

TEST_F(DefaultWindowTest, TheMusicPlaysFromCreationAndIsClosedWithTheWindow) {
  // The first round has the music option off and the second has it on. A device id of 0 means that
  // no music is open.
  for (const uint16_t on : {uint16_t{0}, uint16_t{1}}) {
    SCOPED_TRACE(on);
    casinoCfg.midiMusic = on;
    ProgramFrame().windowDC = nullptr;
    const HWND window = Create();
    ASSERT_NE(window, 0u);
    EXPECT_EQ(midiPlayer.DeviceId() != 0, on == 1);
    // The display context is taken after creation and stored where WM_DESTROY looks for it; the
    // handler must release it and clear the pointer.
    ProgramFrame().windowDC = GetDC(window);
    ASSERT_NE(ProgramFrame().windowDC, nullptr);
    DestroyWindow(window);
    EXPECT_EQ(ProgramFrame().windowDC, nullptr) << "the display context goes with the window";
    EXPECT_EQ(midiPlayer.DeviceId(), 0u);
    EXPECT_TRUE(QuitPosted());
  }
}

TEST_F(DefaultWindowTest, ActivationPausesTheMusicAndStopsTheIdleTicks) {
  const HWND window = Create();
  // Without an open device the pause checks below would prove nothing.
  ASSERT_NE(midiPlayer.DeviceId(), 0u);
  SendMessage(window, WM_ACTIVATEAPP, 0, 0);
  EXPECT_EQ(ProgramFrame().appActive, 0);
  EXPECT_TRUE(midiPlayer.Paused());
  SendMessage(window, WM_ACTIVATEAPP, 1, 0);
  EXPECT_EQ(ProgramFrame().appActive, 1);
  EXPECT_FALSE(midiPlayer.Paused());
}

TEST_F(DefaultWindowTest, SizeAndMoveCentreTheSceneInTheClientArea) {
  const HWND window = Create();
  drawOriginX = drawOriginY = -1;
  for (const UINT message : {UINT{WM_SIZE}, UINT{WM_MOVE}}) {
    // The scene's offset is half the space left over: a client area 1024 wide gives (1024 - 640) /
    // 2 = 192. The expected values come from GetClientRect, since the client area can be smaller
    // than the window.
    SetWindowPos(window, 0, 0, 0, 1024, 768, SWP_NOMOVE | SWP_NOZORDER);
    RECT client{};
    GetClientRect(window, &client);
    // Resizing may already have centred the scene, so the origin is spoiled again and only the
    // message sent next can set it.
    drawOriginX = drawOriginY = -1;
    SendMessage(window, message, 0, 0);
    EXPECT_EQ(drawOriginX, (client.right - client.left - 640) / 2) << message;
    EXPECT_EQ(drawOriginY, (client.bottom - client.top - 480) / 2) << message;
    // Back to the small size, so that the second round starts with a real change of size as well.
    SetWindowPos(window, 0, 0, 0, 640, 480, SWP_NOMOVE | SWP_NOZORDER);
  }
}

TEST_F(DefaultWindowTest, TheHelpCommandOpensTheGamesPageAndOtherCommandsDoNothing) {
  const HWND window = Create();
  playerRecord.SetStatus("ONLINE");
  const std::string opened = "open\t" + platform::FileAddress(folder.Root());
  // Command 105 is answered 0 like the help command, but nothing may be opened. It is checked
  // first, while the record cannot yet hold the page opened by 104.
  EXPECT_EQ(SendMessage(window, WM_COMMAND, 105, 0), 0);
  EXPECT_EQ(Record().find(opened), std::string::npos) << Record();
  EXPECT_EQ(SendMessage(window, WM_COMMAND, kHelpCommand, 0), 0);
  EXPECT_NE(Record().find(opened + "/help/ft.htm\n"), std::string::npos) << Record();
}

}  // namespace
