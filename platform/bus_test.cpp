// Windows, sends and posts across processes. Each test forks children that
// own windows; a child ends with _exit and never returns into the tests.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bus_frame.h"
#include "platform/platform.h"
#include "platform/platform_test_support.h"

namespace {

using Clock = std::chrono::steady_clock;

long MsSince(Clock::time_point start) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// In a child: makes a window of the class and runs its message loop; the
// child's exit code is what its procedure gives PostQuitMessage.
int ServeWindow(const char* className, WNDPROC proc) {
  WNDCLASS windowClass = {0, proc, nullptr, className};
  RegisterClass(&windowClass);
  if (CreateWindow(className, "Remote Title", 0, 0, 0, 640, 480, 0, nullptr, nullptr) == 0)
    return 90;
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return static_cast<int>(msg.wParam);
}

int ForkServer(const char* className, WNDPROC proc) {
  return platform::ForkChild([=] { return ServeWindow(className, proc); });
}

HWND WaitForWindow(const char* className) {
  for (int i = 0; i < 1000; ++i) {
    if (HWND window = FindWindow(className, nullptr)) return window;
    Sleep(5);
  }
  return 0;
}

HWND WaitForWindowTitled(HWND window, const char* title) {
  for (int i = 0; i < 1000; ++i) {
    char text[64] = "";
    const bool titled = GetWindowText(window, text, sizeof text) > 0;
    if (titled && std::strcmp(text, title) == 0) return window;
    Sleep(5);
  }
  return 0;
}

// Whether the process left a socket or a published window in the folder.
bool HasFilesOf(const std::string& dir, int pid) {
  const std::string prefix = std::to_string(pid) + ".";
  bool found = false;
  if (DIR* folder = opendir(dir.c_str())) {
    while (const dirent* entry = readdir(folder)) {
      if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0) found = true;
    }
    closedir(folder);
  }
  return found;
}

LRESULT QuitOnDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProc(window, message, wParam, lParam);
}

class BusTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = platform::UseFreshRuntimeDir(); }
  std::string dir;
};

// --- finding windows ---------------------------------------------------------

const char kCommunicationText[] = "-=! communication idstring !=-";

LRESULT RemoteProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER) return RegisterWindowMessage(kCommunicationText);
  if (message == WM_USER + 1) return SetWindowText(window, "Renamed");
  return QuitOnDestroy(window, message, wParam, lParam);
}

TEST_F(BusTest, WindowsOfAnotherProcessAreFoundWhileTheyLive) {
  const int child = ForkServer("Remote", RemoteProc);
  const HWND window = WaitForWindow("Remote");
  ASSERT_NE(window, 0u);
  EXPECT_EQ(GetWindowProcessId(window), static_cast<uint32_t>(child));
  EXPECT_EQ(FindWindow("REMOTE", "remote title"), window);
  EXPECT_EQ(FindWindow("Remote", "Other Title"), 0u);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(SendMessage(window, WM_USER, 0, 0),
            static_cast<LRESULT>(RegisterWindowMessage(kCommunicationText)));

  char title[32];
  EXPECT_EQ(GetWindowText(window, title, sizeof title), 12);
  EXPECT_STREQ(title, "Remote Title");
  EXPECT_EQ(SendMessage(window, WM_USER + 1, 0, 0), 1);
  EXPECT_EQ(FindWindow("Remote", "Renamed"), window);
  EXPECT_EQ(FindWindow("Remote", "Remote Title"), 0u);
  // Not ours to change; raising it is asked of its own process.
  EXPECT_EQ(SetFocus(window), 0u);
  EXPECT_TRUE(SetForegroundWindow(window));
  EXPECT_FALSE(DestroyWindow(window));

  EXPECT_TRUE(PostMessage(window, WM_CLOSE, 0, 0));
  EXPECT_EQ(platform::WaitChild(child, 10000), 0);
  EXPECT_EQ(FindWindow("Remote", nullptr), 0u);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(SendMessage(window, WM_USER, 0, 0), 0);
  EXPECT_FALSE(PostMessage(window, WM_USER, 0, 0));
  EXPECT_FALSE(HasFilesOf(dir, child));
}

LRESULT IdleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return QuitOnDestroy(window, message, wParam, lParam);
}

TEST_F(BusTest, EntryLeftByAKilledProcessIsNotFound) {
  const int first = ForkServer("Single", IdleProc);
  const HWND stale = WaitForWindow("Single");
  ASSERT_NE(stale, 0u);
  platform::KillProcess(first);
  EXPECT_EQ(platform::WaitChild(first, 10000), 128 + SIGKILL);
  ASSERT_TRUE(HasFilesOf(dir, first));  // SIGKILL leaves them behind

  EXPECT_EQ(FindWindow("Single", nullptr), 0u);
  EXPECT_FALSE(HasFilesOf(dir, first));
  EXPECT_FALSE(IsWindow(stale));

  // A new instance is found, not shadowed by the old entry.
  const int second = ForkServer("Single", IdleProc);
  const HWND fresh = WaitForWindow("Single");
  EXPECT_EQ(GetWindowProcessId(fresh), static_cast<uint32_t>(second));
  PostMessage(fresh, WM_CLOSE, 0, 0);
  EXPECT_EQ(platform::WaitChild(second, 10000), 0);
}

// --- WM_COPYDATA and sender identity -------------------------------------------

// Child side: checks what arrives and answers with its size.
LRESULT CopyReceiverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static int copies = 0;
  if (message == WM_COPYDATA) {
    ++copies;
    const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (GetMessageSenderProcessId() != static_cast<uint32_t>(getppid())) return -1;
    const std::string bytes(static_cast<const char*>(block->lpData), block->cbData);
    if (block->dwData == 1) {
      if (bytes != std::string("hello", 6)) return -2;
      // Answer with a text of our own to the window named in wParam.
      const char reply[] = {'r', 'e', 'p', 'l', 'y'};
      COPYDATASTRUCT back{7, sizeof reply, reply};
      if (SendMessage(static_cast<HWND>(wParam), WM_COPYDATA, window,
                      reinterpret_cast<LPARAM>(&back)) != 1) {
        return -3;
      }
    }
    if (block->dwData == 2 && bytes != std::string(block->cbData, 'm')) return -4;
    return block->cbData;
  }
  if (message == WM_USER) return copies;
  if (message == WM_USER + 2) {
    // Handles and other numbers travel as full 64-bit values.
    return wParam == 0xFFFFFFFF00000001ull ? lParam : 0;
  }
  return QuitOnDestroy(window, message, wParam, lParam);
}

struct ParentSeen {
  uint32_t sender = 0;
  WPARAM wParam = 0;
  uint64_t dwData = 0;
  std::string bytes;
} parentSeen;

LRESULT ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    parentSeen = {GetMessageSenderProcessId(), wParam, block->dwData,
                  std::string(static_cast<const char*>(block->lpData), block->cbData)};
    return 1;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(BusTest, CopyDataArrivesWithItsExactSizeAndItsSender) {
  WNDCLASS parentClass = {0, ParentProc, nullptr, "Parent"};
  ASSERT_TRUE(RegisterClass(&parentClass));
  const HWND parent = CreateWindow("Parent", "p", 0, 0, 0, 1, 1, 0, nullptr, nullptr);
  const int child = ForkServer("Receiver", CopyReceiverProc);
  const HWND receiver = WaitForWindow("Receiver");
  ASSERT_NE(receiver, 0u);

  COPYDATASTRUCT block{1, 6, "hello"};
  EXPECT_EQ(SendMessage(receiver, WM_COPYDATA, parent, reinterpret_cast<LPARAM>(&block)), 6);
  EXPECT_EQ(parentSeen.sender, static_cast<uint32_t>(child));
  EXPECT_EQ(parentSeen.wParam, receiver);
  EXPECT_EQ(parentSeen.dwData, 7u);
  EXPECT_EQ(parentSeen.bytes, "reply");
  EXPECT_EQ(GetMessageSenderProcessId(), 0u);

  std::string big(1u << 20, 'm');
  block = {2, static_cast<uint32_t>(big.size()), big.data()};
  EXPECT_EQ(SendMessage(receiver, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block)), 1 << 20);
  big.push_back('m');
  block.cbData = static_cast<uint32_t>(big.size());
  EXPECT_EQ(SendMessage(receiver, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block)), 0);
  block = {3, 0, nullptr};
  EXPECT_EQ(SendMessage(receiver, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block)), 0);
  EXPECT_EQ(SendMessage(receiver, WM_USER, 0, 0), 3);  // the oversized one never arrived

  EXPECT_EQ(SendMessage(receiver, WM_USER + 2, 0xFFFFFFFF00000001ull, INT64_MIN + 5),
            INT64_MIN + 5);

  PostMessage(receiver, WM_CLOSE, 0, 0);
  EXPECT_EQ(platform::WaitChild(child, 10000), 0);
}

// --- re-entrant sends ----------------------------------------------------------

LRESULT NestingChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 20) {
    // While the parent waits for this answer, ask it something.
    return 1000 + SendMessage(static_cast<HWND>(wParam), WM_USER + 10, window, 0);
  }
  if (message == WM_USER + 11)
    return GetMessageSenderProcessId() == static_cast<uint32_t>(getppid()) ? 7 : -1;
  return QuitOnDestroy(window, message, wParam, lParam);
}

LRESULT NestingParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 10) {
    // ... and while the child waits for us, ask it again.
    return 100 + SendMessage(static_cast<HWND>(wParam), WM_USER + 11, 0, 0);
  }
  return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(BusTest, NestedSendsWorkInBothDirections) {
  WNDCLASS parentClass = {0, NestingParentProc, nullptr, "NestingParent"};
  ASSERT_TRUE(RegisterClass(&parentClass));
  const HWND parent = CreateWindow("NestingParent", "p", 0, 0, 0, 1, 1, 0, nullptr, nullptr);
  const int child = ForkServer("NestingChild", NestingChildProc);
  const HWND remote = WaitForWindow("NestingChild");
  ASSERT_NE(remote, 0u);
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(SendMessage(remote, WM_USER + 20, parent, 0), 1107);
  }
  PostMessage(remote, WM_CLOSE, 0, 0);
  EXPECT_EQ(platform::WaitChild(child, 10000), 0);
}

// --- posts ---------------------------------------------------------------------

constexpr int kPosts = 2000;

LRESULT OrderCheckingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static int expected = 0;
  static bool wrong = false;
  if (message == WM_USER) {
    if (wParam != static_cast<WPARAM>(expected) ||
        GetMessageSenderProcessId() != static_cast<uint32_t>(getppid())) {
      wrong = true;
    }
    ++expected;
    return 0;
  }
  if (message == WM_USER + 1) PostQuitMessage(wrong ? 1 : expected == kPosts ? 0 : 2);
  return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(BusTest, PostsArriveInTheOrderTheyWereMade) {
  const int child = ForkServer("Ordered", OrderCheckingProc);
  const HWND remote = WaitForWindow("Ordered");
  ASSERT_NE(remote, 0u);
  for (int i = 0; i < kPosts; ++i) ASSERT_TRUE(PostMessage(remote, WM_USER, i, 0)) << i;
  EXPECT_TRUE(PostMessage(remote, WM_USER + 1, 0, 0));
  EXPECT_EQ(platform::WaitChild(child, 10000), 0);
}

// A publication's name given to a FIFO (or a folder) would hold any search
// that opened it to read: it is passed over at once.
TEST_F(BusTest, APublicationThatIsNoRegularFileIsPassedOver) {
  const int child = ForkServer("Listed", IdleProc);
  const HWND window = WaitForWindow("Listed");
  ASSERT_NE(window, 0u);
  const std::string stem = dir + "/" + std::to_string(child) + ".";
  ASSERT_EQ(mkfifo((stem + "90.win").c_str(), 0600), 0);
  ASSERT_EQ(mkdir((stem + "91.win").c_str(), 0700), 0);
  EXPECT_EQ(FindWindow("Unlisted", nullptr), 0u);
  EXPECT_EQ(FindWindow("Listed", nullptr), window);
  EXPECT_TRUE(PostMessage(window, WM_CLOSE, 0, 0));
  EXPECT_EQ(platform::WaitChild(child, 10000), 0);
}

// --- input from other processes ---------------------------------------------

// Counts the input it gets; on WM_USER + 3 (the foreign sender's last post)
// it notes the count so far and says so in its title. Its exit code is
// 16 * (input before that mark) + (input in all).
int inputSeen = 0;
int inputAtMark = -1;
LRESULT InputCountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_COMMAND: ++inputSeen; return 0;
    case WM_USER + 3:
      inputAtMark = inputSeen;
      SetWindowText(window, "Marked");
      return 0;
    case WM_DESTROY: PostQuitMessage(16 * inputAtMark + inputSeen); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}

TEST_F(BusTest, InputFromAProcessThatDidNotStartTheReceiverIsDropped) {
  const int receiver = ForkServer("InputCounting", InputCountingProc);
  const HWND window = WaitForWindow("InputCounting");
  ASSERT_NE(window, 0u);
  // A sibling of the receiver: the same user, but not among its ancestors.
  const int foreign = platform::ForkChild([window] {
    const UINT posts[] = {WM_LBUTTONDOWN, WM_KEYDOWN, WM_COMMAND, WM_CLOSE, WM_QUIT};
    for (UINT message : posts) {
      if (!PostMessage(window, message, 0, 0)) return 3;
    }
    // Sent input is not taken either; the send is answered 0 at once.
    if (SendMessage(window, WM_LBUTTONDOWN, 0, 0) != 0) return 4;
    if (SendMessage(window, WM_CLOSE, 0, 0) != 0) return 5;
    // What is no input still arrives.
    return PostMessage(window, WM_USER + 3, 0, 0) ? 0 : 6;
  });
  EXPECT_EQ(platform::WaitChild(foreign, 10000), 0);
  ASSERT_NE(WaitForWindowTitled(window, "Marked"), 0u);
  // The receiver's parent (this process) is heard: its click and its close.
  EXPECT_TRUE(PostMessage(window, WM_LBUTTONDOWN, 0, 0));
  EXPECT_TRUE(PostMessage(window, WM_CLOSE, 0, 0));
  EXPECT_EQ(platform::WaitChild(receiver, 10000), 16 * 0 + 1);
}

// --- peers that go away or hang ------------------------------------------------

LRESULT DyingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER) raise(SIGKILL);
  return QuitOnDestroy(window, message, wParam, lParam);
}

TEST_F(BusTest, PeerKilledDuringASendAnswersZeroAtOnce) {
  const int child = ForkServer("Dying", DyingProc);
  const HWND remote = WaitForWindow("Dying");
  ASSERT_NE(remote, 0u);
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(SendMessage(remote, WM_USER, 0, 0), 0);
  // Well before the send timeout: the hang-up ends the wait.
  EXPECT_LT(MsSince(start), static_cast<long>(kSendTimeoutMs / 2));
  EXPECT_EQ(platform::WaitChild(child, 10000), 128 + SIGKILL);

  const Clock::time_point again = Clock::now();
  EXPECT_EQ(SendMessage(remote, WM_USER + 1, 0, 0), 0);
  EXPECT_FALSE(PostMessage(remote, WM_USER + 1, 0, 0));
  EXPECT_FALSE(IsWindow(remote));
  EXPECT_LT(MsSince(again), static_cast<long>(kSendTimeoutMs / 2));
}

LRESULT SlowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER) {
    Sleep(kSendTimeoutMs + 800);
    return 42;
  }
  if (message == WM_USER + 1) return 7;
  return QuitOnDestroy(window, message, wParam, lParam);
}

TEST_F(BusTest, PeerThatDoesNotAnswerInTimeGivesZeroAndItsLateAnswerIsDropped) {
  const int child = ForkServer("Slow", SlowProc);
  const HWND remote = WaitForWindow("Slow");
  ASSERT_NE(remote, 0u);
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(SendMessage(remote, WM_USER, 0, 0), 0);
  const long waited = MsSince(start);
  EXPECT_GE(waited, static_cast<long>(kSendTimeoutMs) - 50);
  EXPECT_LT(waited, static_cast<long>(kSendTimeoutMs) + 800);
  // The 42 comes first on the connection; it belongs to the abandoned send.
  EXPECT_EQ(SendMessage(remote, WM_USER + 1, 0, 0), 7);
  PostMessage(remote, WM_CLOSE, 0, 0);
  EXPECT_EQ(platform::WaitChild(child, 10000), 0);
}

// --- input that does not come from a well-behaved peer -----------------------------

struct ParentCall {
  UINT message;
  uint32_t sender;
};
std::vector<ParentCall> parentCalls;

LRESULT RecordingParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  parentCalls.push_back({message, GetMessageSenderProcessId()});
  return DefWindowProc(window, message, wParam, lParam);
}

platform::bus::Frame PostFrame(HWND window, UINT message) {
  platform::bus::Frame frame;
  frame.kind = platform::bus::FrameKind::Post;
  frame.window = window;
  frame.message = message;
  return frame;
}

// Takes posted messages (dispatching them) until `last` is dispatched.
bool DispatchUntil(UINT last) {
  const std::vector<UINT> taken = platform::DispatchPostsUntil(last, 10000);
  return !taken.empty() && taken.back() == last;
}

TEST_F(BusTest, MalformedAndPointerCarryingMessagesAreRefused) {
  WNDCLASS parentClass = {0, RecordingParentProc, nullptr, "Guarded"};
  ASSERT_TRUE(RegisterClass(&parentClass));
  const HWND parent = CreateWindow("Guarded", "g", 0, 0, 0, 1, 1, 0, nullptr, nullptr);
  parentCalls.clear();
  const std::string socketPath = dir + "/" + std::to_string(getpid()) + ".sock";
  const int child = platform::ForkChild([&] {
    const int garbage = platform::ConnectToSocket(socketPath);
    if (garbage < 0) return 3;
    const uint32_t hugeLength = 0xFFFFFFFFu;
    if (write(garbage, &hugeLength, sizeof hugeLength) != sizeof hugeLength) return 4;
    const int good = platform::ConnectToSocket(socketPath);
    if (good < 0) return 5;
    platform::bus::Frame create;
    create.kind = platform::bus::FrameKind::Send;
    create.seq = 1;
    create.window = parent;
    create.message = WM_CREATE;
    create.lParam = 0x1234;  // would be read as a pointer
    if (!platform::WriteBusFrame(good, create)) return 6;
    char answer[4 + platform::bus::kFrameHeaderSize];
    size_t got = 0;
    while (got < sizeof answer) {
      const ssize_t n = read(good, answer + got, sizeof answer - got);
      if (n <= 0) return 7;
      got += static_cast<size_t>(n);
    }
    platform::bus::Frame decoded;
    size_t used = 0;
    if (platform::bus::DecodeFrame(answer, got, &decoded, &used) != platform::bus::Decoded::Ok ||
        decoded.kind != platform::bus::FrameKind::Answer || decoded.lParam != 0) {
      return 8;
    }
    return platform::WriteBusFrame(good, PostFrame(parent, WM_USER + 3)) ? 0 : 9;
  });
  EXPECT_TRUE(DispatchUntil(WM_USER + 3));
  EXPECT_EQ(platform::WaitChild(child, 10000), 0);
  ASSERT_EQ(parentCalls.size(), 1u);
  EXPECT_EQ(parentCalls[0].message, static_cast<UINT>(WM_USER + 3));
  EXPECT_EQ(parentCalls[0].sender, static_cast<uint32_t>(child));
}

// A peer's number never reaches a procedure as a pointer: WM_COPYDATA comes
// only as a send with its bytes, and posts of the pointer-carrying messages
// are dropped.
TEST_F(BusTest, PostsOfPointerCarryingMessagesFromAnotherProcessAreDropped) {
  WNDCLASS parentClass = {0, RecordingParentProc, nullptr, "Guarded"};
  ASSERT_TRUE(RegisterClass(&parentClass));
  const HWND parent = CreateWindow("Guarded", "g", 0, 0, 0, 1, 1, 0, nullptr, nullptr);
  parentCalls.clear();
  const std::string socketPath = dir + "/" + std::to_string(getpid()) + ".sock";
  const int child = platform::ForkChild([&] {
    // Our own layer does not even write such a post.
    if (PostMessage(parent, WM_COPYDATA, 0, 1)) return 3;
    const int fd = platform::ConnectToSocket(socketPath);
    if (fd < 0) return 4;
    const struct {
      UINT message;
      LPARAM lParam;
    } posts[] = {{WM_COPYDATA, 1}, {WM_COPYDATA, 8}, {WM_CREATE, 16}, {WM_GETMINMAXINFO, 1}};
    for (const auto& post : posts) {
      platform::bus::Frame frame = PostFrame(parent, post.message);
      frame.lParam = post.lParam;
      if (!platform::WriteBusFrame(fd, frame)) return 5;
      frame.window = 0;  // a message for the thread, not a window
      if (!platform::WriteBusFrame(fd, frame)) return 6;
    }
    return platform::WriteBusFrame(fd, PostFrame(parent, WM_USER + 6)) ? 0 : 7;
  });
  EXPECT_EQ(platform::DispatchPostsUntil(WM_USER + 6, 10000), std::vector<UINT>{WM_USER + 6});
  EXPECT_EQ(platform::WaitChild(child, 10000), 0);
  ASSERT_EQ(parentCalls.size(), 1u);
  EXPECT_EQ(parentCalls[0].message, static_cast<UINT>(WM_USER + 6));
}

TEST_F(BusTest, ConnectionOfAnotherUserDeliversNothing) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run a child as another user";
  WNDCLASS parentClass = {0, RecordingParentProc, nullptr, "Guarded"};
  ASSERT_TRUE(RegisterClass(&parentClass));
  const HWND parent = CreateWindow("Guarded", "g", 0, 0, 0, 1, 1, 0, nullptr, nullptr);
  parentCalls.clear();
  // Let the other user reach the socket at all, so the check that counts is ours.
  const std::string socketPath = dir + "/" + std::to_string(getpid()) + ".sock";
  ASSERT_EQ(chmod(dir.c_str(), 0711), 0);
  ASSERT_EQ(chmod(socketPath.c_str(), 0777), 0);
  const int foreign = platform::ForkChild([&] {
    if (setgid(65534) != 0 || setuid(65534) != 0) return 3;
    const int fd = platform::ConnectToSocket(socketPath);
    if (fd < 0) return 4;
    return platform::WriteBusFrame(fd, PostFrame(parent, WM_USER + 4)) ? 0 : 5;
  });
  ASSERT_EQ(platform::WaitChild(foreign, 10000), 0);
  // A process of our own user posts after it; everything before arrives first.
  const int own =
      platform::ForkChild([&] { return PostMessage(parent, WM_USER + 5, 0, 0) ? 0 : 1; });
  EXPECT_TRUE(DispatchUntil(WM_USER + 5));
  EXPECT_EQ(platform::WaitChild(own, 10000), 0);
  for (const ParentCall& call : parentCalls)
    EXPECT_NE(call.message, static_cast<UINT>(WM_USER + 4));
}

}  // namespace
