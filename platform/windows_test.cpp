// Windows, the queue and sends inside one process.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/platform.h"
#include "platform/platform_test_support.h"

namespace {

// One call of a window procedure, as the tests compare it afterwards.
struct Call {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  uint32_t sender;
};

// Shared by all tests in this process and emptied by SetUp. A forked child has its own copy, so
// calls made there do not show up here.
std::vector<Call> calls;
// What WM_CREATE answers, and what the procedure does on WM_USER.
LRESULT createAnswer = 0;

// Records the call before acting on it, so nested calls appear after the call that caused them.
// WM_USER answers ten times wParam, which lets a test tell a real answer from the 0 of an
// undelivered send.
LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  calls.push_back({window, message, wParam, lParam, GetMessageSenderProcessId()});
  if (message == WM_CREATE) return createAnswer;
  if (message == WM_USER) return static_cast<LRESULT>(wParam) * 10;
  // Sends to itself one level deeper each time, down to 0.
  if (message == WM_USER + 1) {
    return wParam == 0 ? 1 : 1 + SendMessage(window, WM_USER + 1, wParam - 1, 0);
  }
  // DestroyWindow sends WM_DESTROY with wParam 0, so this runs on each destroy. The window is
  // already marked as being destroyed, so the inner call returns at once.
  if (message == WM_DESTROY && wParam == 0) DestroyWindow(window);  // must not recurse
  return DefWindowProc(window, message, wParam, lParam);
}

std::vector<UINT> MessagesOf(HWND window) {
  std::vector<UINT> list;
  for (const Call& call : calls) {
    if (call.window == window) list.push_back(call.message);
  }
  return list;
}

class WindowsTest : public ::testing::Test {
 protected:
  // The reset inside UseFreshRuntimeDir drops all classes and restarts window numbers at 1. That
  // is why the class is registered again for each test and why tests can predict handles.
  void SetUp() override {
    platform::UseFreshRuntimeDir();
    calls.clear();
    createAnswer = 0;
    WNDCLASS windowClass = {0, RecordingProc, nullptr, "Recording"};
    ASSERT_TRUE(RegisterClass(&windowClass));
  }
  // Style 0 lacks WS_VISIBLE, so creation does not show the window and WM_CREATE is the only call
  // recorded.
  HWND Make(const char* title = "title", HWND parent = 0, void* param = nullptr) {
    return CreateWindow("Recording", title, 0, 0, 0, 640, 480, parent, nullptr, param);
  }
};

TEST_F(WindowsTest, ClassesAreRegisteredOnceAndNeeded) {
  // Differs from the class made in SetUp only in case, so it counts as the same name.
  WNDCLASS again = {0, RecordingProc, nullptr, "RECORDING"};
  EXPECT_FALSE(RegisterClass(&again));
  WNDCLASS unnamed = {0, RecordingProc, nullptr, ""};
  EXPECT_FALSE(RegisterClass(&unnamed));
  WNDCLASS noProc = {0, nullptr, nullptr, "NoProc"};
  EXPECT_FALSE(RegisterClass(&noProc));
  EXPECT_FALSE(RegisterClass(nullptr));
  EXPECT_EQ(CreateWindow("Unknown", "t", 0, 0, 0, 1, 1, 0, nullptr, nullptr), 0u);
  EXPECT_EQ(CreateWindow(nullptr, "t", 0, 0, 0, 1, 1, 0, nullptr, nullptr), 0u);
}

TEST_F(WindowsTest, CreateSendsCreateWithTheParamBeforeReturning) {
  int param = 0;
  const HWND first = Make("t", 0, &param);
  ASSERT_NE(first, 0u);
  EXPECT_EQ(GetWindowProcessId(first), GetCurrentProcessId());
  // The lower half of the handle is the window number, and this is the first window since the
  // reset.
  EXPECT_EQ(static_cast<uint32_t>(first), 1u);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].message, static_cast<UINT>(WM_CREATE));
  EXPECT_EQ(calls[0].lParam, reinterpret_cast<LPARAM>(&param));
  EXPECT_EQ(calls[0].sender, GetCurrentProcessId());
  const HWND second = Make();
  EXPECT_EQ(static_cast<uint32_t>(second), 2u);
  EXPECT_TRUE(IsWindow(first));
  EXPECT_TRUE(IsWindow(second));
}

TEST_F(WindowsTest, CreateRefusedByTheProcedureGivesNoWindow) {
  createAnswer = -1;
  EXPECT_EQ(Make(), 0u);
  // Make returned 0, so the handle is rebuilt from this process's id and the number 1 that the
  // refused window had used.
  EXPECT_EQ(MessagesOf((static_cast<HWND>(GetCurrentProcessId()) << 32) | 1),
            (std::vector<UINT>{WM_CREATE, WM_DESTROY}));
  EXPECT_EQ(FindWindow("Recording", nullptr), 0u);
}

TEST_F(WindowsTest, DestroyedWindowIsForgotten) {
  const HWND parent = Make("parent");
  const HWND child = Make("child", parent);
  ASSERT_NE(child, 0u);
  // Posted before the destroy so that a message for a vanished window is left in the queue.
  ASSERT_TRUE(PostMessage(parent, WM_USER, 1, 0));
  calls.clear();
  // Only the parent is destroyed explicitly; the child must go with it.
  EXPECT_TRUE(DestroyWindow(parent));
  // WM_DESTROY to the window itself first, then to its children.
  EXPECT_EQ(MessagesOf(parent), (std::vector<UINT>{WM_DESTROY}));
  EXPECT_EQ(MessagesOf(child), (std::vector<UINT>{WM_DESTROY}));
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(DestroyWindow(parent));
  // WM_USER with 1 would answer 10 if the procedure were still reached.
  EXPECT_EQ(SendMessage(parent, WM_USER, 1, 0), 0);
  EXPECT_FALSE(PostMessage(parent, WM_USER, 1, 0));
  // The message posted before the destroy is still taken, but dispatching
  // it reaches nobody.
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  calls.clear();
  EXPECT_EQ(DispatchMessage(&msg), 0);
  EXPECT_TRUE(calls.empty());
}

TEST_F(WindowsTest, CloseThroughTheDefaultProcedureDestroys) {
  const HWND window = Make();
  // RecordingProc passes WM_CLOSE on to DefWindowProc, which destroys the window while the send is
  // still in progress.
  EXPECT_EQ(SendMessage(window, WM_CLOSE, 0, 0), 0);
  EXPECT_FALSE(IsWindow(window));
  // The default procedure answers 0 to messages it does not handle, even for a window that is
  // gone.
  EXPECT_EQ(DefWindowProc(window, WM_USER + 7, 1, 2), 0);
}

TEST_F(WindowsTest, LocalSendsNestAndNameThisProcess) {
  const HWND window = Make();
  // Outside any procedure call the sender is 0; the check after the sends shows that the nested
  // calls restored it.
  EXPECT_EQ(GetMessageSenderProcessId(), 0u);
  EXPECT_EQ(SendMessage(window, WM_USER, 4, 0), 40);
  // The call with wParam 0 answers 1 and each of the 20 levels above it adds 1, giving 21.
  EXPECT_EQ(SendMessage(window, WM_USER + 1, 20, 0), 21);
  for (const Call& call : calls) EXPECT_EQ(call.sender, GetCurrentProcessId());
  EXPECT_EQ(GetMessageSenderProcessId(), 0u);
  EXPECT_EQ(SendMessage(0, WM_USER, 4, 0), 0);
}

TEST_F(WindowsTest, VisibilityAndText) {
  const HWND window = Make("first");
  EXPECT_FALSE(IsWindowVisible(window));
  // FALSE reports that the window was hidden before, not that showing it failed.
  EXPECT_FALSE(ShowWindow(window, SW_SHOWNORMAL));
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_TRUE(ShowWindow(window, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_TRUE(UpdateWindow(window));

  char buffer[8];
  EXPECT_TRUE(SetWindowText(window, "Craps  "));
  // Seven characters and the terminator fill the 8 bytes exactly, so the trailing spaces survive.
  EXPECT_EQ(GetWindowText(window, buffer, sizeof buffer), 7);
  EXPECT_STREQ(buffer, "Craps  ");
  EXPECT_TRUE(SetWindowText(window, "Pai Gow Poker"));
  EXPECT_EQ(GetWindowText(window, buffer, sizeof buffer), 7);  // cut to fit, terminated
  EXPECT_STREQ(buffer, "Pai Gow");
  // A size of 0 leaves no room even for the terminator, so nothing is written.
  EXPECT_EQ(GetWindowText(window, buffer, 0), 0);
  EXPECT_EQ(GetWindowText(window, nullptr, 8), 0);
}

TEST_F(WindowsTest, FindWindowSeesTopLevelWindowsOnly) {
  const HWND main = Make("Main Title");
  const HWND child = Make("Child Title", main);
  EXPECT_EQ(FindWindow("Recording", nullptr), main);
  // Both the class name and the title match in another case.
  EXPECT_EQ(FindWindow("recording", "main title"), main);
  EXPECT_EQ(FindWindow(nullptr, "Main Title"), main);
  // The child has this very title, but a window with a parent is skipped.
  EXPECT_EQ(FindWindow("Recording", "Child Title"), 0u);
  EXPECT_EQ(FindWindow("Recording", "Other"), 0u);
  EXPECT_EQ(FindWindow("Unknown", nullptr), 0u);
  DestroyWindow(child);
  DestroyWindow(main);
  EXPECT_EQ(FindWindow("Recording", nullptr), 0u);
}

TEST_F(WindowsTest, FocusAndForegroundOnlyForOwnWindows) {
  const HWND window = Make();
  const HWND other = Make();
  // Zero here means that no window had the focus yet.
  EXPECT_EQ(SetFocus(window), 0u);
  EXPECT_EQ(SetFocus(other), window);
  EXPECT_TRUE(SetForegroundWindow(window));
  // A window of another process (our parent's id) is left alone.
  const HWND foreign = (static_cast<HWND>(getppid()) << 32) | 1;
  // Zero is the refusal; had the call been accepted it would have returned other, the window with
  // the focus.
  EXPECT_EQ(SetFocus(foreign), 0u);
  EXPECT_EQ(SetFocus(0), other);  // the focus was not moved to the foreign window
  EXPECT_FALSE(SetForegroundWindow(foreign));
  EXPECT_FALSE(ShowWindow(foreign, SW_SHOW));
}

LRESULT CountActivation(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Leaves out every other message, so creating windows adds nothing to the list and the counts
  // below are activations alone. The sender is not looked up and is recorded as 0.
  if (message == WM_ACTIVATEAPP) calls.push_back({window, message, wParam, lParam, 0});
  return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(WindowsTest, FirstShownTopLevelWindowActivatesTheApplicationOnce) {
  WNDCLASS activation = {0, CountActivation, nullptr, "Activation"};
  ASSERT_TRUE(RegisterClass(&activation));
  const HWND main = CreateWindow("Activation", "main", 0, 0, 0, 1, 1, 0, nullptr, nullptr);
  const HWND second = CreateWindow("Activation", "second", 0, 0, 0, 1, 1, 0, nullptr, nullptr);
  const HWND child = CreateWindow("Activation", "child", 0, 0, 0, 1, 1, main, nullptr, nullptr);
  ShowWindow(child, SW_SHOW);  // a child does not count
  ShowWindow(main, SW_HIDE);   // nor hiding
  EXPECT_TRUE(calls.empty());
  ShowWindow(main, SW_SHOWNORMAL);
  // Showing main tells both top-level windows, including second, which is still hidden. The child
  // gets nothing.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].window, main);
  EXPECT_EQ(calls[1].window, second);
  for (const Call& call : calls) EXPECT_EQ(call.wParam, 1u);
  // The application is active by now, so neither showing another window nor maximising adds a
  // call.
  ShowWindow(second, SW_SHOW);
  ShowWindow(main, SW_MAXIMIZE);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(WindowsTest, CopyDataReachesTheProcedureAsItsOwnCopy) {
  // Static because a member function of a local class cannot use the automatic variables of the
  // function around it.
  static std::string got;
  static const void* gotPointer = nullptr;
  struct Local {
    static LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
      if (message != WM_COPYDATA) return DefWindowProc(window, message, wParam, lParam);
      const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      gotPointer = block->lpData;
      got.assign(static_cast<const char*>(block->lpData), block->cbData);
      // Combines both numbers so that one result shows that each arrived: 2 + 5 gives 7 below.
      return static_cast<LRESULT>(block->dwData + wParam);
    }
  };
  WNDCLASS copyClass = {0, Local::Proc, nullptr, "Copy"};
  ASSERT_TRUE(RegisterClass(&copyClass));
  const HWND window = CreateWindow("Copy", "c", 0, 0, 0, 1, 1, 0, nullptr, nullptr);
  const char text[] = "hello";
  COPYDATASTRUCT block{2, sizeof text, text};
  EXPECT_EQ(SendMessage(window, WM_COPYDATA, 5, reinterpret_cast<LPARAM>(&block)), 7);
  // The size counts the terminator, so all 6 bytes of "hello" must arrive, not just the 5 letters.
  EXPECT_EQ(got, std::string(text, sizeof text));
  // A different address shows that the procedure was given a copy and not the sender's buffer.
  EXPECT_NE(gotPointer, static_cast<const void*>(text));

  // One byte over the limit of 1 MiB, so the send is refused with 0. Cutting cbData to exactly 1
  // MiB lets the same block through, and the procedure answers 1 + 0.
  std::string big((1u << 20) + 1, 'x');
  block = {1, static_cast<uint32_t>(big.size()), big.data()};
  EXPECT_EQ(SendMessage(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block)), 0);
  block.cbData = 1u << 20;
  EXPECT_EQ(SendMessage(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block)), 1);
  EXPECT_EQ(got.size(), 1u << 20);
  // Claims 4 bytes without a pointer, which is refused before anything is copied.
  block = {1, 4, nullptr};
  EXPECT_EQ(SendMessage(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block)), 0);
  EXPECT_EQ(SendMessage(window, WM_COPYDATA, 0, 0), 0);
}

// --- the queue -------------------------------------------------------------

TEST_F(WindowsTest, PeekFiltersByWindowAndRangeAndKeepsOrder) {
  const HWND a = Make();
  const HWND b = Make();
  PostMessage(a, WM_USER, 1, 0);
  PostMessage(b, WM_USER + 5, 2, 0);
  PostMessage(a, WM_USER + 9, 3, 0);
  MSG msg;
  // PM_NOREMOVE leaves the message queued, so the next call can return the same one.
  ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, 2u);
  // Both ends of the range count. Messages 2 and 3 fit, and the one posted earlier is returned.
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_USER + 5, WM_USER + 9, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 2u);
  // The only message for b has just been removed through a call that named no window.
  EXPECT_FALSE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
  ASSERT_TRUE(PeekMessage(&msg, a, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 1u);
  EXPECT_EQ(msg.hwnd, a);
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
}

TEST_F(WindowsTest, QuitComesAfterThePostedMessagesWithItsCode) {
  const HWND window = Make();
  PostMessage(window, WM_USER, 1, 0);
  // Posted between two messages, yet it must wait until both have been taken.
  PostQuitMessage(3);
  PostMessage(window, WM_USER, 2, 0);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.wParam, 1u);
  ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.wParam, 2u);
  // With nothing else queued, peeking shows the quit without using it up, so GetMessage still gets
  // it.
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  // FALSE is what ends a message loop; the message is still filled in, with the exit code 3 in
  // wParam.
  EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
}

TEST_F(WindowsTest, DispatchCallsTheProcedureAsThisProcess) {
  const HWND window = Make();
  PostMessage(window, WM_USER, 6, 0);
  PostMessage(0, WM_USER, 7, 0);  // a message for no window
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
  // Drops the recorded WM_CREATE so that the count covers the dispatch alone.
  calls.clear();
  EXPECT_EQ(TranslateMessage(&msg), 0);
  EXPECT_EQ(DispatchMessage(&msg), 60);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].sender, GetCurrentProcessId());
  ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.hwnd, 0u);
  // With no window there is no procedure to call, so the answer is 0 and the count stays at 1.
  EXPECT_EQ(DispatchMessage(&msg), 0);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(WindowsTest, WaitMessageTimeoutReportsWhetherSomethingIsQueued) {
  const HWND window = Make();
  EXPECT_FALSE(WaitMessageTimeout(20));
  PostMessage(window, WM_USER, 0, 0);
  // Waiting reports the message but leaves it queued; WaitMessage below returns for the same one.
  EXPECT_TRUE(WaitMessageTimeout(20));
  EXPECT_TRUE(WaitMessage());
}

// A loop waiting for messages (a game that is not active) also looks again
// when another process sent it something: a relayed text may be what it
// waits for. Messages of its own process do not end the wait.
TEST_F(WindowsTest, WaitMessageEndsWhenAnotherProcessSendsSomething) {
  const HWND window = Make();
  SendMessage(window, WM_USER, 1, 0);
  EXPECT_FALSE(WaitMessageTimeout(20)) << "a send of its own process";

  // The handle carries the parent's process id, so in the child the send goes over the bus. The
  // answer 4 * 10 must come back for the child to exit with 0.
  const int child = platform::ForkChild([window] {
    // Gives the parent time to be inside its wait when the send arrives.
    Sleep(100);
    return SendMessage(window, WM_USER, 4, 0) == 40 ? 0 : 1;
  });
  const DWORD start = GetTickCount();
  EXPECT_TRUE(WaitMessageTimeout(10000));
  // Well under the 10 seconds allowed, so it was the send that ended the wait and not the timeout.
  EXPECT_LT(GetTickCount() - start, 5000u);
  EXPECT_EQ(platform::WaitChild(child, 10000), 0);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().wParam, 4u);
  // The procedure ran in this process but must see the child as the sender.
  EXPECT_NE(calls.back().sender, GetCurrentProcessId());
  EXPECT_FALSE(WaitMessageTimeout(20)) << "the wake is used up";
}

TEST_F(WindowsTest, RegisteredIdsComeFromTheTextAlone) {
  const char* texts[] = {"-=! single message idstring !=-", "-=! communication idstring !=-",
                         "-=! wake up main client idstring !=-"};
  std::vector<UINT> ids;
  for (const char* text : texts) {
    const UINT id = RegisterWindowMessage(text);
    // The ids must lie between WM_REGISTERED_FIRST and 0xFFFF, and asking again for the same text
    // must give the same id.
    EXPECT_GE(id, static_cast<UINT>(WM_REGISTERED_FIRST));
    EXPECT_LE(id, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessage(text), id);
    // Compares with the ids gathered so far, so each pair of texts is checked once.
    for (UINT other : ids) EXPECT_NE(other, id);
    ids.push_back(id);
  }
  EXPECT_EQ(RegisterWindowMessage("-=! SINGLE Message IDSTRING !=-"), ids[0]);
  // Zero marks failure, as it lies outside the range of valid ids.
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
  EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
}

}  // namespace
