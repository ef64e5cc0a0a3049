/*
 * Tests MessageBox from the caller's side: which button a box answers with, how the scripted
 * answers are consumed, and what gets recorded. Answers are steered through CASINO_BOX_ANSWERS and
 * the record file is named by CASINO_RECORD, so the tests share the process environment and the
 * in-memory list of boxes. The fixture clears both around each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "platform/platform_test_support.h"

namespace {

// Environment variables outlive a test, so they are removed before and after; otherwise a leftover
// script would answer the next test's boxes.
class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("CASINO_BOX_ANSWERS");
    unsetenv("CASINO_RECORD");
    platform::ResetForTest();
    platform::ClearRecordedBoxes();
  }
  void TearDown() override {
    unsetenv("CASINO_BOX_ANSWERS");
    unsetenv("CASINO_RECORD");
  }
};

TEST_F(MessageBoxTest, DefaultButtons) {
  struct Case {
    UINT flags;
    int answer;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_ICONHAND | MB_SETFOREGROUND, IDOK},
      {MB_OKCANCEL, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO, IDYES},
      {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, IDNO},
      {MB_OK | MB_DEFBUTTON2, IDOK},  // no second button to default to
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MessageBox(0, "text", "title", c.flags), c.answer) << "flags " << c.flags;
  }
}

TEST_F(MessageBoxTest, ScriptedAnswersAreUsedInOrderThenDefaults) {
  setenv("CASINO_BOX_ANSWERS", "no, YES,cancel,,bogus,ok", 1);
  EXPECT_EQ(MessageBox(0, "t", "q", MB_YESNO), IDNO);
  // The entry is " YES": the space is dropped and the case lowered. The box defaults to No, so
  // IDYES can come only from the script.
  EXPECT_EQ(MessageBox(0, "t", "q", MB_YESNO | MB_DEFBUTTON2), IDYES);
  EXPECT_EQ(MessageBox(0, "t", "q", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(MessageBox(0, "t", "q", MB_YESNO | MB_DEFBUTTON2), IDNO);  // empty entry: default
  EXPECT_EQ(MessageBox(0, "t", "q", MB_YESNO), IDYES);                 // unknown word: default
  EXPECT_EQ(MessageBox(0, "t", "q", MB_OKCANCEL), IDOK);
  EXPECT_EQ(MessageBox(0, "t", "q", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);  // script used up
  // A button the box does not have gives its default.
  setenv("CASINO_BOX_ANSWERS", "yes", 1);
  // The new text differs from the used-up one, so reading starts over at its first entry.
  EXPECT_EQ(MessageBox(0, "t", "q", MB_OK), IDOK);
}

TEST_F(MessageBoxTest, BoxesAreRecordedInMemoryAndInTheFile) {
  const std::string dir = platform::UseFreshRuntimeDir();
  const std::string path = dir + "/record.txt";
  setenv("CASINO_RECORD", path.c_str(), 1);
  setenv("CASINO_BOX_ANSWERS", "no", 1);
  // This box uses up the single scripted entry even though it has no such button. The next box
  // therefore gets IDNO from MB_DEFBUTTON2, not from the script.
  MessageBox(0, "Error:\nFailed to setup the windows!", "ERROR", MB_SETFOREGROUND);
  MessageBox(0, "Quit?", "Craps", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
  MessageBox(0, "tab\there back\\slash", nullptr, MB_OK);
  MessageBox(0, nullptr, "empty", MB_OK);

  const auto& boxes = platform::RecordedBoxes();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].title, "ERROR");
  EXPECT_EQ(boxes[0].text, "Error:\nFailed to setup the windows!");
  EXPECT_EQ(boxes[0].flags, static_cast<UINT>(MB_SETFOREGROUND));
  EXPECT_EQ(boxes[0].answer, IDOK);  // "no" is no button of an OK box
  EXPECT_EQ(boxes[1].answer, IDNO);
  EXPECT_EQ(boxes[2].title, "");

  std::string contents;
  ASSERT_TRUE(platform::ReadWholeFile(path, &contents));
  // Each line holds the kind, title, text, flags and answer, split by tabs. Tabs, newlines and
  // backslashes inside a field are escaped so they cannot split it. The flags 292 are 4 (yes/no) +
  // 32 (question icon) + 256 (second button).
  EXPECT_EQ(contents,
            "box\tERROR\tError:\\nFailed to setup the windows!\t65536\t1\n"
            "box\tCraps\tQuit?\t292\t7\n"
            "box\t\ttab\\there back\\\\slash\t0\t1\n"
            "box\tempty\t\t0\t1\n");

  // Clearing empties the list that `boxes` refers to, so the reference must not be used for its
  // old contents after this.
  platform::ClearRecordedBoxes();
  EXPECT_TRUE(platform::RecordedBoxes().empty());
}

}  // namespace
