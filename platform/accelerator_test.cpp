/*
 * Checks that F1 going down is turned into the help command and other input is left alone, and
 * that cursor ids map to shared cursors. The accelerator tests use a real window whose procedure
 * records the commands and key-downs it gets, so they see what was delivered as well as the return
 * value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"
#include "platform/platform_test_support.h"

namespace {

std::vector<MSG> received;

// Records only the command and the raw key, so messages from creating the window do not disturb
// the counts; everything still goes on to DefWindowProc.
LRESULT Recorder(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND || message == WM_KEYDOWN) {
    received.push_back({window, message, wParam, lParam, 0});
  }
  return DefWindowProc(window, message, wParam, lParam);
}

class AcceleratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseFreshRuntimeDir();
    // The list is global and outlives each test, so it must be emptied before the next one counts.
    received.clear();
    WNDCLASS windowClass{0, Recorder, nullptr, "accelerated"};
    ASSERT_TRUE(RegisterClass(&windowClass));
    window_ = CreateWindow("accelerated", "A", WS_OVERLAPPED, 0, 0, 100, 100, 0, nullptr, nullptr);
    ASSERT_NE(window_, 0u);
  }
  HWND window_ = 0;
};

TEST_F(AcceleratorTest, F1KeyDownBecomesHelpCommand) {
  HACCEL table = LoadAccelerators(nullptr, 103);
  ASSERT_NE(table, nullptr);
  MSG f1{window_, WM_KEYDOWN, VK_F1, 0, 0};
  EXPECT_EQ(TranslateAccelerator(window_, table, &f1), 1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].message, static_cast<UINT>(WM_COMMAND));
  EXPECT_EQ(received[0].wParam, 104u);
  EXPECT_EQ(received[0].hwnd, window_);
  EXPECT_TRUE(DestroyAcceleratorTable(table));
}

TEST_F(AcceleratorTest, OtherMessagesPassThrough) {
  HACCEL table = LoadAccelerators(nullptr, 103);
  // Each row differs from F1 going down in message or key. In WM_CHAR the value of VK_F1 is the
  // letter p, so comparing wParam alone would open help while typing.
  const MSG cases[] = {
      {window_, WM_KEYUP, VK_F1, 0, 0},
      {window_, WM_KEYDOWN, VK_F1 + 1, 0, 0},
      {window_, WM_CHAR, VK_F1, 0, 0},
      {window_, WM_KEYDOWN, VK_ESCAPE, 0, 0},
  };
  // Copies each message, because the array is const and TranslateAccelerator takes a pointer to a
  // mutable one.
  for (MSG message : cases) {
    EXPECT_EQ(TranslateAccelerator(window_, table, &message), 0) << message.message;
  }
  MSG f1{window_, WM_KEYDOWN, VK_F1, 0, 0};
  EXPECT_EQ(TranslateAccelerator(window_, nullptr, &f1), 0);
  EXPECT_EQ(TranslateAccelerator(window_, table, nullptr), 0);
  EXPECT_TRUE(received.empty());
  DestroyAcceleratorTable(table);
}

TEST_F(AcceleratorTest, OnlyTable103Exists) {
  EXPECT_EQ(LoadAccelerators(nullptr, 104), nullptr);
  EXPECT_EQ(LoadAccelerators(nullptr, 0), nullptr);
  EXPECT_FALSE(DestroyAcceleratorTable(nullptr));
}

TEST(CursorTest, SystemAndGameCursors) {
  EXPECT_EQ(LoadCursor(nullptr, IDC_HAND), LoadCursor(nullptr, 106));
  EXPECT_EQ(LoadCursor(nullptr, IDC_HAND), LoadCursor(nullptr, 132));
  EXPECT_NE(LoadCursor(nullptr, IDC_ARROW), LoadCursor(nullptr, IDC_WAIT));
  EXPECT_EQ(LoadCursor(nullptr, 555), nullptr);

  HCURSOR first = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  EXPECT_EQ(platform::CurrentCursorId(), IDC_WAIT);
  // SetCursor returns the cursor it replaces, here the wait cursor set just above.
  EXPECT_EQ(SetCursor(LoadCursor(nullptr, 106)), LoadCursor(nullptr, IDC_WAIT));
  EXPECT_EQ(platform::CurrentCursorId(), IDC_HAND);
  SetCursor(nullptr);  // ignored
  EXPECT_EQ(platform::CurrentCursorId(), IDC_HAND);
  (void)first;
}

}  // namespace
