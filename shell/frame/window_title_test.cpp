// The window title: the length rule, the suffix behind two blanks, and the
// stored title that the suffix is written behind again.
#include "shell/frame/window_title.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/platform_test_support.h"

namespace {

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

class WindowTitleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseFreshRuntimeDir();
    WNDCLASS windowClass = {0, PlainProc, nullptr, "TitleTest"};
    RegisterClass(&windowClass);
    window = CreateWindow("TitleTest", "", 0, 0, 0, 640, 480, 0, nullptr, nullptr);
    ASSERT_NE(window, 0u);
    SetTitleSuffix(window, "");
  }
  std::string Text() const {
    char text[1024];
    GetWindowText(window, text, sizeof text);
    return text;
  }
  HWND window = 0;
};

TEST_F(WindowTitleTest, ATitleOfMoreThan250CharactersIsRefused) {
  const std::string longest(250, 'a');
  SetWindowTitle(window, "%s", longest.c_str());
  EXPECT_EQ(Text(), longest + "  ");
  SetWindowTitle(window, "%s", (longest + "b").c_str());
  EXPECT_EQ(Text(), "ERROR: STRING TO LONG!!");
  SetWindowTitle(window, "%s", std::string(5000, 'c').c_str());
  EXPECT_EQ(Text(), "ERROR: STRING TO LONG!!");
  // A refused text is not kept: the stored title is still the last good one.
  EXPECT_EQ(StoredWindowTitle(), longest);
}

TEST_F(WindowTitleTest, TheSuffixStandsBehindTheStoredTitleUntilItIsEmptiedAgain) {
  SetWindowTitle(window, "%s", "Pai Gow Poker");
  EXPECT_EQ(Text(), "Pai Gow Poker  ");
  SetTitleSuffix(window, "%s", "[...   ]");
  EXPECT_EQ(Text(), "Pai Gow Poker  [...   ]");
  EXPECT_EQ(StoredWindowTitle(), std::string("Pai Gow Poker"));
  SetWindowTitle(window, "%s %d", "Table", 2);  // a new title keeps the suffix
  EXPECT_EQ(Text(), "Table 2  [...   ]");
  SetTitleSuffix(window, "");
  EXPECT_EQ(Text(), "Table 2  ");
}

TEST_F(WindowTitleTest, ASuffixOfMoreThan250CharactersBecomesEmpty) {
  SetWindowTitle(window, "%s", "Black Jack");
  const std::string longest(250, 's');
  SetTitleSuffix(window, "%s", longest.c_str());
  EXPECT_EQ(Text(), "Black Jack  " + longest);
  SetTitleSuffix(window, "%s", (longest + "t").c_str());
  EXPECT_EQ(Text(), "Black Jack  ");
  EXPECT_STREQ(TitleSuffix(), "");
  // The longest title and the longest suffix together fit the window text.
  const std::string title(250, 'x');
  SetWindowTitle(window, "%s", title.c_str());
  SetTitleSuffix(window, "%s", longest.c_str());
  EXPECT_EQ(Text(), title + "  " + longest);
}

}  // namespace
