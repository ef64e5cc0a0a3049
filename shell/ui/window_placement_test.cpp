// The placement a closing game window leaves in the shared options.
#include "shell/ui/window_placement.h"

#include <gtest/gtest.h>

#include "platform/platform_test_support.h"
#include "shell/frame/options.h"

namespace {

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

// Minimising and hiding are tried with the option at 0 and at 1, since one value alone could not
// tell a word left as it was from one written with the same value.
TEST(WindowPlacement, MaximisedOrNormalIsKeptAndAMinimisedOrHiddenWindowLeavesIt) {
  platform::UseFreshRuntimeDir();
  WNDCLASS windowClass = {};
  windowClass.lpfnWndProc = PlainProc;
  windowClass.lpszClassName = "PlacementTest";
  ASSERT_TRUE(RegisterClass(&windowClass));
  const HWND window =
      CreateWindow("PlacementTest", "Placement", 0, 0, 0, 640, 480, 0, nullptr, nullptr);
  ASSERT_NE(window, 0u);
  struct Case {
    int show;
    uint16_t before, after;
  };
  for (const Case c : {Case{SW_MAXIMIZE, 0, 1}, Case{SW_SHOWNORMAL, 1, 0}, Case{SW_MINIMIZE, 1, 1},
                       Case{SW_MINIMIZE, 0, 0}, Case{SW_HIDE, 1, 1}, Case{SW_HIDE, 0, 0}}) {
    SCOPED_TRACE(c.show);
    // Each case starts from the normal state, so it does not inherit the minimised or hidden
    // window of the case before.
    ShowWindow(window, SW_SHOWNORMAL);
    ShowWindow(window, c.show);
    casinoCfg.maximised = c.before;
    RememberWindowPlacement(window);
    EXPECT_EQ(casinoCfg.maximised, c.after);
  }
  DestroyWindow(window);
  // The options are a global, so defaults are put back for the tests that follow.
  casinoCfg = CasinoCfg{};
  platform::ResetForTest();
}

}  // namespace
