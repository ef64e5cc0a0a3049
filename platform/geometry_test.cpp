// Window places and sizes on the headless backend.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_test_support.h"

namespace {

struct Note {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// Global because the window procedure is a plain function with no way to reach the fixture. SetUp
// empties it for each test.
std::vector<Note> notes;

// Notes only moves and resizes, in the order they arrive, and hands everything on to the default
// procedure.
LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE || message == WM_MOVE) notes.push_back({message, wParam, lParam});
  return DefWindowProc(window, message, wParam, lParam);
}

class GeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An inherited setting would change the 1024x768 screen that the tests count on.
    unsetenv("CASINO_HEADLESS_SCREEN");
    platform::UseFreshRuntimeDir();
    notes.clear();
    // The class style is 0, so this class asks neither for redraw on resize nor for double clicks.
    WNDCLASS windowClass = {0, Proc, nullptr, "Geometry"};
    ASSERT_TRUE(RegisterClass(&windowClass));
  }
  // Runs even when a test stops at a failed assertion, so its screen size can't leak into the next
  // one.
  void TearDown() override { unsetenv("CASINO_HEADLESS_SCREEN"); }
  static HWND Make(DWORD style, int x, int y, int w, int h, HWND parent = 0) {
    return CreateWindow("Geometry", "g", style, x, y, w, h, parent, nullptr, nullptr);
  }
};

TEST_F(GeometryTest, TheClientAreaIsTheOuterSizeLessWhatTheStyleDrawsAround) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  const int frame = GetSystemMetrics(SM_CXFRAME);
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  // Kept alive through the loop because the child row needs a parent.
  const HWND parent = Make(WS_POPUP, 0, 0, 10, 10);
  const struct {
    const char* what;
    DWORD style;
    HWND parent;
    int width, height;
  } cases[] = {
      {"overlapped", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 640, 480},
      {"popup", WS_POPUP | WS_CLIPCHILDREN, 0, 640 + 2 * frame, 480 + caption + 2 * frame},
      {"maximised", WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, 0, 1024, 768},
      {"maximised popup", WS_POPUP | WS_MAXIMIZE, 0, 1024, 768},
      {"dialog frame", WS_VISIBLE | WS_DLGFRAME, 0, 640, 480},
      {"child", WS_CHILD | WS_VISIBLE, parent, 640 + 2 * frame, 480 + caption + 2 * frame},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row asks for the same outer size, so the expected client sizes differ by style alone: a
    // captioned frame takes its part, a bare popup or child loses nothing, and a maximised window
    // ignores the request and fills the screen.
    const HWND window =
        Make(c.style, 100, 50, 640 + 2 * frame, 480 + caption + 2 * frame, c.parent);
    ASSERT_NE(window, 0u);
    RECT client{}, outer{};
    ASSERT_TRUE(GetClientRect(window, &client));
    ASSERT_TRUE(GetWindowRect(window, &outer));
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.top, 0);
    EXPECT_EQ(client.right, c.width);
    EXPECT_EQ(client.bottom, c.height);
    EXPECT_EQ(IsZoomed(window), (c.style & WS_MAXIMIZE) ? TRUE : FALSE);
    if (!(c.style & WS_MAXIMIZE)) {
      EXPECT_EQ(outer.left, 100);
      EXPECT_EQ(outer.top, 50);
      EXPECT_EQ(outer.right - outer.left, 640 + 2 * frame);
    }
    DestroyWindow(window);
  }
  RECT gone{};
  // No window was made with this handle, so the query has to fail.
  EXPECT_FALSE(GetClientRect(parent + 99, &gone));
}

TEST_F(GeometryTest, TheHeadlessScreenSizeCanBeSet) {
  setenv("CASINO_HEADLESS_SCREEN", "800x600", 1);
  // The variable is set after SetUp has run, so this also shows that the size is read again at
  // each query.
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  EXPECT_EQ(platform::GetDisplayInfo().height, 600);
  EXPECT_EQ(platform::GetDisplayInfo().bitsPerPixel, 32);
  const HWND window = Make(WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, 0, 0, 648, 508);
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 800);
  EXPECT_EQ(client.bottom, 600);
  setenv("CASINO_HEADLESS_SCREEN", "800by600", 1);
  // Parsing stops at the "b", which is no separator, so the whole value is dropped and the default
  // width returns.
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
}

TEST_F(GeometryTest, MovesResizesAndShowCommandsTellTheProcedureWhatChanged) {
  const HWND window = Make(WS_OVERLAPPEDWINDOW, 10, 20, 648, 508);
  // Creating a window sends no move or size message.
  EXPECT_TRUE(notes.empty());
  // A move alone: the client area's new place on the screen.
  ASSERT_TRUE(SetWindowPos(window, 0, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].message, static_cast<UINT>(WM_MOVE));
  // The client corner, not the outer one: the frame adds 4 to x, and frame and caption together
  // add 24 to y.
  EXPECT_EQ(notes[0].lParam, ((40 + 24) << 16) | (30 + 4));
  notes.clear();
  ASSERT_TRUE(SetWindowPos(window, 0, 30, 40, 648, 508, SWP_NOZORDER));
  EXPECT_TRUE(notes.empty());  // nothing changed

  ShowWindow(window, SW_MAXIMIZE);
  EXPECT_TRUE(IsZoomed(window));
  // The move comes first and the size second, because the client area leaves 34,64 as well as
  // growing.
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[1].message, static_cast<UINT>(WM_SIZE));
  EXPECT_EQ(notes[1].wParam, static_cast<WPARAM>(SIZE_MAXIMIZED));
  EXPECT_EQ(notes[1].lParam, (768 << 16) | 1024);
  // Minimising and restoring comes back maximised.
  ShowWindow(window, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(window));
  ShowWindow(window, SW_RESTORE);
  EXPECT_FALSE(IsIconic(window));
  EXPECT_TRUE(IsZoomed(window));
  notes.clear();
  ShowWindow(window, SW_SHOWNORMAL);
  EXPECT_FALSE(IsZoomed(window));
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[1].wParam, static_cast<WPARAM>(SIZE_RESTORED));
  // The outer 648x508 less 8 across and 28 down.
  EXPECT_EQ(notes[1].lParam, (480 << 16) | 640);
  RECT outer{};
  GetWindowRect(window, &outer);
  // The place set by the earlier move survived both maximising and minimising.
  EXPECT_EQ(outer.left, 30);
  EXPECT_EQ(outer.top, 40);
}

}  // namespace
